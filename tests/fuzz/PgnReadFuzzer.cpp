// Fuzzes the game-file reader with arbitrary bytes. Besides memory safety it
// checks that the record's position followed exactly the moves kept, and that
// the game written again (in coordinates, which any position can express) reads
// back to the same moves.
#include <cstdint>
#include <cstdlib>

#include "Pgn/FENUtils.h"
#include "Pgn/PGNFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pgn::PGNFile record;
    record.ReadText(reinterpret_cast<const char*>(data), size);
    if (record.manual.moveCount != static_cast<int>(record.manual.moves.size()) ||
        record.manual.moves.size() != record.manual.moveTexts.size())
        std::abort();

    Chess::PositionStruct replay;
    pgn::FENUtils::FromFEN(&replay, record.tag.fen.c_str());
    for (int mv : record.manual.moves) {
        if (!replay.HasHistoryRoom()) replay.SetIrrev();
        if (!replay.MakeMove(mv)) std::abort();
    }
    if (pgn::FENUtils::ToFEN(replay) != pgn::FENUtils::ToFEN(*record.position)) std::abort();

    record.ToText(pgn::MoveFormat::kChinese);
    record.ToText(pgn::MoveFormat::kWXF);
    const std::string coords = record.ToText(pgn::MoveFormat::kICCS);
    pgn::PGNFile again;
    again.ReadText(coords.data(), coords.size());
    if (!again.ReadStatus().complete || again.manual.moves != record.manual.moves) std::abort();

    if (!record.manual.moves.empty()) record.SyncUndoMakeMove();
    return 0;
}
