// What the record fuzzers check once a reader has run: the record's position
// followed exactly the moves kept (so nothing was recorded that it did not
// play), and, for the XQF and DhtmlXQ readers, that the stop point lies inside
// the input and the moves kept read back the same from the PGN the record writes.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "Pgn/FENUtils.h"
#include "Pgn/ForeignRecord.h"
#include "Pgn/PGNFile.h"

inline void CheckRecordFollowsItsMoves(const pgn::PGNFile& record) {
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
}

inline void CheckImported(const pgn::ImportedGame& game, const uint8_t* data, size_t size) {
    if (game.status.offset > static_cast<long>(size)) std::abort();
    for (const pgn::ImportedMove& m : game.moves) {
        if (m.offset > static_cast<long>(size) || (m.move & 255) == 0 || (m.move >> 8) == 0) std::abort();
    }
    pgn::PGNFile record;
    record.ReadText(reinterpret_cast<const char*>(data), size);
    if (record.manual.moves.size() > game.moves.size()) std::abort();
    CheckRecordFollowsItsMoves(record);
    const std::string text = record.ToText(pgn::MoveFormat::kChinese);
    pgn::PGNFile again;
    again.ReadText(text.data(), text.size());
    if (!again.ReadStatus().complete || again.manual.moves != record.manual.moves) std::abort();
}
