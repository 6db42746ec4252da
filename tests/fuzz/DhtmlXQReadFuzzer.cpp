// Fuzzes the DhtmlXQ reader with arbitrary text: nothing is read past the
// input, and what is read replays and writes as a game.
#include "Pgn/DhtmlXQReader.h"
#include "RecordChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const pgn::ImportedGame game = pgn::ReadDhtmlXQ(reinterpret_cast<const char*>(data), size);
    // The record reads the text as DhtmlXQ only when it carries a DhtmlXQ tag.
    if (pgn::DetectRecordFormat(reinterpret_cast<const char*>(data), size) == pgn::RecordFormat::kDhtmlXQ)
        CheckImported(game, data, size);
    return 0;
}
