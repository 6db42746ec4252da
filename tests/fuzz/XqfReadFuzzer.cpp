// Fuzzes the XQF reader with arbitrary bytes after the "XQ" mark (the seeds are
// files of every version path made by the tests' writer): nothing is read past
// the input, and what is read replays and writes as a game.
#include <string>

#include "Pgn/XqfReader.h"
#include "RecordChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || data[0] != 'X' || data[1] != 'Q') return 0;
    CheckImported(pgn::ReadXqf(data, size), data, size);
    return 0;
}
