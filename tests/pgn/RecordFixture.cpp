// record-fixture: writes a PGN game as another program's record, for the
// scripted tests (zeroduz-pgn's and the game's own):
//   record-fixture xqf VERSION IN.pgn OUT   (10 and lower plain, 11 and higher encrypted)
//   record-fixture dhtmlxq IN.pgn OUT
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "ForeignWriter.h"

int main(int argc, char** argv) {
    const bool xqf = argc == 5 && std::strcmp(argv[1], "xqf") == 0;
    const bool dhtmlxq = argc == 4 && std::strcmp(argv[1], "dhtmlxq") == 0;
    if (!xqf && !dhtmlxq) {
        std::fprintf(stderr, "usage: record-fixture xqf VERSION IN.pgn OUT | dhtmlxq IN.pgn OUT\n");
        return 2;
    }
    pgn::PGNFile record;
    const char* in = argv[argc - 2];
    if (!record.Read(in) || !record.ReadStatus().complete) {
        std::fprintf(stderr, "record-fixture: %s: cannot read the whole game\n", in);
        return 1;
    }
    // Keys that exercise every part of the encryption.
    const pgn_test::XqfKeys keys{0x3C, 0x81, 0x42, 0x24, 0x18, 0xFE, 0x01, 0x80, 0x7F};
    const std::string bytes = xqf ? pgn_test::WriteXqf(pgn_test::XqfFromRecord(record, std::atoi(argv[2]), keys))
                                  : pgn_test::DhtmlXQFromRecord(record);
    std::ofstream out(argv[argc - 1], std::ios::binary);
    out << bytes;
    return out.good() ? 0 : 1;
}
