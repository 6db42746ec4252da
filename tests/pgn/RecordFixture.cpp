// record-fixture: writes a PGN game as another program's record, for the
// scripted tests (zeroduz-pgn's and the game's own):
//   record-fixture xqf VERSION IN.pgn OUT [N]   (10 and lower plain, 11 and higher
//                                               encrypted; N alternatives to the first move)
//   record-fixture dhtmlxq IN.pgn OUT
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "ForeignWriter.h"
#include "LegalMoves.h"

namespace {

// Other first moves of the game, each as an alternative to the one played.
void AddFirstMoveAlternatives(const pgn::PGNFile& record, int count, pgn_test::XqfGame* game) {
    Chess::PositionStruct start;
    record.PositionAfter(0, &start);
    for (int mv : pgn_test::LegalMoves(&start)) {
        if (count == 0) break;
        if (mv == record.manual.moves[0]) continue;
        pgn_test::XqfNode alternative;
        alternative.from = pgn_test::TableSquare(mv & 255);
        alternative.to = pgn_test::TableSquare(mv >> 8);
        game->root.children.push_back(alternative);
        --count;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool xqf = (argc == 5 || argc == 6) && std::strcmp(argv[1], "xqf") == 0;
    const bool dhtmlxq = argc == 4 && std::strcmp(argv[1], "dhtmlxq") == 0;
    if (!xqf && !dhtmlxq) {
        std::fprintf(stderr, "usage: record-fixture xqf VERSION IN.pgn OUT [N] | dhtmlxq IN.pgn OUT\n");
        return 2;
    }
    pgn::PGNFile record;
    const char* in = argv[xqf ? 3 : 2];
    const char* outPath = argv[xqf ? 4 : 3];
    if (!record.Read(in) || !record.ReadStatus().complete) {
        std::fprintf(stderr, "record-fixture: %s: cannot read the whole game\n", in);
        return 1;
    }
    // Keys that exercise every part of the encryption.
    const pgn_test::XqfKeys keys{0x3C, 0x81, 0x42, 0x24, 0x18, 0xFE, 0x01, 0x80, 0x7F};
    std::string bytes;
    if (xqf) {
        pgn_test::XqfGame game = pgn_test::XqfFromRecord(record, std::atoi(argv[2]), keys);
        if (argc == 6 && record.manual.moveCount > 0)
            AddFirstMoveAlternatives(record, std::atoi(argv[5]), &game);
        bytes = pgn_test::WriteXqf(game);
    } else {
        bytes = pgn_test::DhtmlXQFromRecord(record);
    }
    std::ofstream out(outPath, std::ios::binary);
    out << bytes;
    return out.good() ? 0 : 1;
}
