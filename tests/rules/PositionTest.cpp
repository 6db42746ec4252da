// Board rules, keys and position bookkeeping: the start position's facts, the
// piece rules that are easy to get wrong (horse legs, elephants at the river,
// cannon screens, pawns, facing kings), mate and stalemate, mirroring, the key
// generator and key updates, and the refusal of moves once the lists are full.
#include <gtest/gtest.h>

#include <cstring>

#include "Chess/PieceSquare.h"
#include "RulesTestUtil.h"

namespace {

using namespace rulestest;
using ChessData::MakeSquare;
using ChessData::Move;

// Square from coordinate text ("h2"): file a-i from Red's left, rank 0-9 from Red's back rank.
int Sq(const char* coord) {
    // "h2" gives file 7 + 3 = 10 and row 12 - 2 = 10, so rows count down towards Black's back rank
    // at 3. The text is not checked; callers must pass a valid square.
    return MakeSquare(coord[0] - 'a' + 3, 12 - (coord[1] - '0'));
}
int Mv(const char* coords) {
    return ParseMove(coords);
}

bool SameKey(const ChessData::ZobristStruct& a, const ChessData::ZobristStruct& b) {
    // All three words must match, since equal key words alone could come from two different
    // positions.
    return a.key == b.key && a.lock0 == b.lock0 && a.lock1 == b.lock1;
}

TEST(Position, StartPositionFacts) {
    Chess::PositionStruct pos;
    pos.Startup();
    int moves[ChessData::kMaxGenMoves];
    ASSERT_EQ(pos.GenerateMoves(moves), 44);
    // Row 9 is rank 3, so this is a3a4. The test pins the generator's order as well as its count;
    // reordering the generator breaks it even if the set of moves stays the same.
    EXPECT_EQ(moves[0], Move(MakeSquare(3, 9), MakeSquare(3, 8))) << "first: the left pawn steps forward";
    const int n = pos.GenerateMoves(moves, true);
    ASSERT_EQ(n, 2);
    // The cannon on b2 jumps its screen on b7 and lands on b9. The h-file cannon does the same,
    // and no other piece can capture yet.
    EXPECT_EQ(moves[0], Mv("b2b9")) << "left cannon takes the horse behind the black cannon";
    EXPECT_EQ(moves[1], Mv("h2h9"));
    EXPECT_EQ(pos.redValue, 888);
    EXPECT_EQ(pos.blackValue, 888);
    // The piece totals cancel, 888 - 888 = 0, so the 3 that remains does not come from them.
    EXPECT_EQ(pos.Evaluate(), 3);
    EXPECT_EQ(pos.Checked(), 0);
    EXPECT_EQ(pos.ISHasProgChess(), 1);
    EXPECT_TRUE(pos.IsConsistent());
    EXPECT_EQ(pos.reversibleCount, 1);
    EXPECT_EQ(pos.gameMoveCount, 1);
    // Entry 0 holds move 0 and no real move, which is why both counts start at 1 and stand at n +
    // 1 after n moves.
    EXPECT_EQ(pos.gameMoves[0].move, 0);
}

// A small board to exercise single pieces; LegalMove and GenerateMoves must agree.
struct MoveCase {
    const char* fen;
    const char* move;
    // This covers how the piece moves, not whether the own king is left in check; LegalMove does
    // not test that, MakeMove does.
    bool legal;
    const char* why;
};

// The kings stand on different files in every case, so they never face each other and the verdict
// rests on the piece rule alone. In "1C1P3r1" the cannon on b1 has one screen, d1, before the rook
// on h1 and may take it; a pawn added on f1 makes two screens and b1h1 is refused.
TEST(Position, PieceRules) {
    const MoveCase cases[] = {
        // Horse legs: the leg square blocks, whatever its colour.
        {"3k5/9/9/9/9/9/9/2P6/2N6/4K4 w", "c1b3", false, "own pawn on the leg"},
        {"3k5/9/9/9/9/9/9/2p6/2N6/4K4 w", "c1d3", false, "black pawn on the leg"},
        {"3k5/9/9/9/9/9/9/2p6/2N6/4K4 w", "c1e2", true, "sideways leg is free"},
        {"3k5/9/9/9/9/9/9/9/N8/4K4 w", "a1c2", true, "horse on the edge file"},
        {"3k5/9/9/9/9/9/9/9/N8/4K4 w", "a1b3", true, "horse on the edge file, forward"},
        // Elephants stay on their own half and need an empty eye.
        {"3k5/9/9/9/9/2B6/9/9/9/4K4 w", "c4a6", false, "red elephant may not cross the river"},
        {"3k5/9/9/9/9/2B6/9/9/9/4K4 w", "c4e2", true, "red elephant backwards"},
        {"3k5/9/9/9/9/2B6/3P5/9/9/4K4 w", "c4e2", false, "elephant eye blocked"},
        {"3k5/9/2b6/9/9/9/9/9/9/4K4 b", "c7e5", true, "black elephant to the river bank"},
        {"3k5/9/9/9/2b6/9/9/9/9/4K4 b", "c5e3", false, "black elephant may not cross the river"},
        {"3k5/9/9/9/2B6/9/9/9/9/4K4 w", "c5a3", true, "an elephant put across the river may go home"},
        {"3k5/9/9/9/2B6/9/9/9/9/4K4 w", "c5e7", false, "but not stay on the far half"},
        // Cannons need exactly one screen to capture; rooks take the first piece only.
        {"3k5/9/9/9/9/9/9/9/1C5r1/4K4 w", "b1h1", false, "cannon without a screen cannot capture"},
        {"3k5/9/9/9/9/9/9/9/1C1P3r1/4K4 w", "b1h1", true, "cannon over one screen"},
        {"3k5/9/9/9/9/9/9/9/1C1P1p1r1/4K4 w", "b1h1", false, "cannon over two screens"},
        {"3k5/9/9/9/9/9/9/9/1C1P1p1r1/4K4 w", "b1f1", true, "cannon takes the first piece beyond the screen"},
        {"3k5/9/9/9/9/9/9/9/1C1P3r1/4K4 w", "b1c1", true, "cannon moves up to the screen"},
        {"3k5/9/9/9/9/9/9/9/1C1P3r1/4K4 w", "b1e1", false, "cannon may not jump to an empty square"},
        {"3k5/9/9/9/9/9/9/9/1R1p3r1/4K4 w", "b1d1", true, "rook takes the first piece"},
        {"3k5/9/9/9/9/9/9/9/1R1p3r1/4K4 w", "b1h1", false, "rook cannot jump"},
        // Pawns: forward only before the river, sideways after it, never backwards.
        {"4k4/9/9/9/9/9/4P4/9/9/3K5 w", "e3d3", false, "red pawn sideways on its own half"},
        {"4k4/9/9/9/9/9/4P4/9/9/3K5 w", "e3e4", true, "red pawn forward"},
        {"4k4/9/9/9/4P4/9/9/9/9/3K5 w", "e5d5", true, "red pawn sideways across the river"},
        {"4k4/9/9/9/4P4/9/9/9/9/3K5 w", "e5e4", false, "red pawn backwards"},
        {"3k5/9/9/9/4p4/9/9/9/9/4K4 b", "e5e4", true, "black pawn crosses the river"},
        {"3k5/9/9/9/9/4p4/9/9/9/4K4 b", "e4f4", true, "black pawn sideways across the river"},
        {"3k5/9/9/9/9/4p4/9/9/9/4K4 b", "e4e5", false, "black pawn backwards"},
        // Kings and advisors stay in the palace.
        {"4k4/9/9/9/9/9/9/9/9/3K5 w", "d0c0", false, "king leaves the palace"},
        {"3k5/9/9/9/9/9/9/9/9/3AK4 w", "d0c1", false, "advisor leaves the palace"},
        {"3k5/9/9/9/9/9/9/9/9/3AK4 w", "d0e1", true, "advisor to the centre"},
        // Moves of the wrong side and onto own pieces.
        {"3k5/9/9/9/9/9/9/9/9/3AK4 b", "d0e1", false, "not black's piece"},
        {"3k5/9/9/9/9/9/9/9/9/3AK4 w", "d0e0", false, "onto an own piece"},
    };
    for (const MoveCase& c : cases) {
        Chess::PositionStruct pos;
        LoadFen(pos, c.fen);
        const int mv = Mv(c.move);
        // LegalMove refuses 0 as well, so without this guard a mistyped move would pass every case
        // that expects a refusal.
        ASSERT_NE(mv, 0) << c.move;
        EXPECT_EQ(pos.LegalMove(mv), c.legal ? 1 : 0) << c.why;
        int moves[ChessData::kMaxGenMoves];
        const int n = pos.GenerateMoves(moves);
        bool generated = false;
        // The whole list is searched because the move's place in it does not matter here.
        for (int i = 0; i < n; ++i) generated = generated || moves[i] == mv;
        EXPECT_EQ(generated, c.legal) << c.why;
    }
}

TEST(Position, LegalMoveRefusesValuesThatAreNoMove) {
    Chess::PositionStruct pos;
    pos.Startup();
    // -1, 0x10000 and 0x7FFFFFFF do not fit in the 16 bits that two squares below 256 need. The
    // others name an off-board square or the same square twice, except b7b5: a cannon could slide
    // there, but it is Black's and Red is to move.
    for (int mv : {0, -1, 0x10000, 0x7FFFFFFF, Move(0, 0), Move(Sq("a0"), 0), Move(Sq("a0"), 255),
                   Move(Sq("b2"), Sq("b2")), Mv("b7b5")}) {
        EXPECT_EQ(pos.LegalMove(mv), 0) << mv;
    }
}

TEST(Position, FacingKingsAndSelfCheckAreRefused) {
    Chess::PositionStruct pos;
    LoadFen(pos, "4k4/9/9/9/9/9/9/9/4R4/4K4 w");
    const uint32_t key = pos.zobrist->key;
    // The rook may move sideways by its own rule, so LegalMove says 1; the open file between the
    // kings only shows once the move is on the board, where MakeMove finds it and takes it back.
    EXPECT_EQ(pos.LegalMove(Mv("e1d1")), 1);
    EXPECT_EQ(pos.MakeMove(Mv("e1d1")), 0) << "the rook may not leave the file between the kings";
    // A refused move must leave no trace: key, move count and side are as before, so the caller
    // must not undo it.
    EXPECT_EQ(pos.zobrist->key, key);
    EXPECT_EQ(pos.gameMoveCount, 1);
    EXPECT_EQ(pos.side, 0);
    EXPECT_EQ(pos.MakeMove(Mv("e1e5")), 1) << "along the file is fine";

    LoadFen(pos, "3k5/9/9/9/9/9/9/9/9/4K4 w");
    // The refusal leaves the position ready for use, so the next line plays from the same board
    // without loading it again.
    EXPECT_EQ(pos.MakeMove(Mv("e0d0")), 0) << "the king may not step onto the open file of the other king";
    EXPECT_EQ(pos.MakeMove(Mv("e0f0")), 1);

    LoadFen(pos, "4k4/9/9/9/9/9/9/9/9/4K4 b");
    EXPECT_EQ(pos.Checked(), 1) << "kings facing each other count as check";
}

// The search plays hash moves without a legality test; one from an entry that
// matched another position by chance must not move an empty square or an
// opponent's piece.
TEST(Position, MakeMoveRefusesMovesWithoutAnOwnPiece) {
    Chess::PositionStruct pos;
    pos.Startup();
    const uint32_t key = pos.zobrist->key;
    // e4 is empty, while b7 and e6 hold black pieces with Red to move. The position is not reset
    // between the moves, so anything a refusal left behind would carry over to the next one.
    for (const char* mv : {"e4e5", "b7b2", "e6e5"}) {
        EXPECT_EQ(pos.MakeMove(Mv(mv)), 0) << mv;
        EXPECT_EQ(pos.zobrist->key, key) << mv;
        EXPECT_EQ(pos.gameMoveCount, 1) << mv;
        EXPECT_TRUE(pos.IsConsistent()) << mv;
    }
}

TEST(Position, CheckedWithoutKingIsZero) {
    Chess::PositionStruct pos;
    LoadFen(pos, "9/9/9/9/9/9/9/9/4r4/9 w");
    EXPECT_EQ(pos.Checked(), 0);
    // The black rook is the only piece and Red is to move, so Red has no move at all; IsMate
    // reports that without needing a king or a check.
    EXPECT_EQ(pos.IsMate(), 1) << "no pieces, no moves";
    LoadFen(pos, "9/9/9/9/9/9/9/9/4R4/9 w");
    // With no red king Checked() stays 0, so the self-check test cannot refuse the move.
    EXPECT_EQ(pos.MakeMove(Mv("e1e9")), 1);
    EXPECT_TRUE(pos.IsConsistent());
}

TEST(Position, MateAndStalemate) {
    struct {
        const char* fen;
        // The two flags are independent: mate means no legal move, with or without check. In the
        // first case the king on e9 has three steps: d9 faces the red king on d0, f9 is on the
        // rook's open file and e8 is attacked by the pawn on e7.
        int checked, mate;
    } cases[] = {
        {"4k4/9/4P4/9/9/9/9/9/9/3K1R3 b", 0, 1},  // stalemate loses in Xiangqi
        {"2r1ka3/4RR3/b5cN1/4C4/p7p/5c3/P3P2pP/4B4/4A4/2BK1A3 b", 1, 1},
        {"3a1kb2/4a4/4bP3/2R2C2p/c1P1P4/9/8P/2r6/9/4K4 b", 1, 0},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", 0, 0},
    };
    for (const auto& c : cases) {
        Chess::PositionStruct pos;
        LoadFen(pos, c.fen);
        EXPECT_EQ(pos.Checked(), c.checked) << c.fen;
        EXPECT_EQ(pos.IsMate(), c.mate) << c.fen;
        EXPECT_EQ(pgn::FENUtils::ToFEN(pos), c.fen) << "IsMate leaves the board alone";
    }
}

TEST(Position, CapturedAndInCheckReadTheGameList) {
    Chess::PositionStruct pos;
    pos.Startup();
    PlayMoves(pos, "h2h9");
    pos.SetIrrev();
    // SetIrrev has just cut the reversible list back to its first entry, yet the capture is still
    // known because it is read from the game list.
    EXPECT_EQ(pos.Captured(), 1);
    EXPECT_EQ(pos.InCheck(), 0);
    EXPECT_EQ(pos.reversibleCount, 1);
    PlayMoves(pos, "i9h9 h0g2");
    // i9h9 took back on h9, but the last move, h0g2, is quiet, and only the last move counts.
    EXPECT_EQ(pos.Captured(), 0);

    LoadFen(pos, "3k5/9/9/9/9/9/9/9/9/R3K4 w");
    PlayMoves(pos, "a0d0");
    pos.SetIrrev();
    // The rook on d0 checks along the open d-file, and the flag must survive SetIrrev just as the
    // capture did above.
    EXPECT_EQ(pos.InCheck(), 1);
    EXPECT_EQ(pos.Captured(), 0);
}

TEST(Position, KeysDependOnlyOnThePosition) {
    Chess::PositionStruct a, b, fresh;
    a.Startup();
    b.Startup();
    PlayMoves(a, "h2e2 h9g7 b0c2 b9c7");
    // The same four moves in another order reach the same board with the same side to move, so
    // keys updated move by move must agree, both with each other and with one built from text.
    PlayMoves(b, "b0c2 b9c7 h2e2 h9g7");
    LoadFen(fresh, pgn::FENUtils::ToFEN(a));
    EXPECT_TRUE(SameKey(*a.zobrist, *b.zobrist));
    EXPECT_TRUE(SameKey(*a.zobrist, *fresh.zobrist));
    EXPECT_EQ(a.redValue, fresh.redValue);
    EXPECT_EQ(a.blackValue, fresh.blackValue);

    // The key is copied by value, because a.zobrist points at the live key that the calls below
    // change.
    const ChessData::ZobristStruct before = *a.zobrist;
    a.AddPiece(Sq("e4"), 13);
    EXPECT_FALSE(SameKey(before, *a.zobrist));
    a.DelPiece(Sq("e4"), 13);
    // Removing the piece must exactly cancel adding it; make and unmake rely on this to restore
    // the key. The same holds for changing the side twice.
    EXPECT_TRUE(SameKey(before, *a.zobrist));
    a.ChangeSide();
    EXPECT_FALSE(SameKey(before, *a.zobrist));
    a.ChangeSide();
    EXPECT_TRUE(SameKey(before, *a.zobrist));
    EXPECT_TRUE(a.IsConsistent());
}

TEST(Position, KeyTablesComeFromZeroKeyRc4) {
    // The published RC4 test vector for an all-zero key starts DE 18 89 41 A3 37 5D 3A;
    // the opening book's keys only match when the tables come from this stream.
    ChessData::RC4Struct rc4;
    rc4.InitZero();
    // NextLong puts the first stream byte lowest: DE 18 89 41 becomes 0x418918DE.
    EXPECT_EQ(rc4.NextLong(), 0x418918DEu);
    EXPECT_EQ(rc4.NextLong(), 0x3A5D37A3u);
    const Chess::CChessArithmetic& t = *Chess::CChessArithmetic::ShareChessAri();
    EXPECT_EQ(t.zobrist->side.key, 0x418918DEu);
    // The side's key is drawn before any piece key, so it takes the first 12 bytes: key, lock0 and
    // lock1, four bytes each.
    EXPECT_EQ(t.zobrist->side.lock0, 0x3A5D37A3u);
    // Piece key [r][sq] takes keystream bytes 12 + (r * 256 + sq) * 12 onward.
    rc4.InitZero();
    ChessData::ZobristStruct expected;
    // Each pass overwrites expected with the next 12 bytes. Pass 0 is the side's key, so [7][100]
    // is pass 1 + 7 * 256 + 100 = 1893, bytes 22716 to 22727; the loop has to include its upper
    // bound.
    for (int i = 0; i <= 1 + 7 * 256 + 100; ++i) expected.InitRC4(rc4);
    EXPECT_TRUE(SameKey(expected, t.zobrist->pieces[7][100]));
}

TEST(Position, MirrorTwiceGivesTheSamePosition) {
    Chess::PositionStruct pos, once, twice, loaded;
    LoadFen(pos, "3ak1b2/n3a4/4b4/2pcp1P1p/P8/4P4/8P/2C2R3/4C2rN/4K4 b");
    // Mirror writes into its argument and swaps the files left to right: "3ak1b2" becomes
    // "2b1ka3". Rows and the side to move stay the same.
    pos.Mirror(once);
    EXPECT_EQ(pgn::FENUtils::ToFEN(once), "2b1ka3/4a3n/4b4/p1P1pcp2/8P/4P4/P8/3R2C2/Nr2C4/4K4 b");
    EXPECT_EQ(once.side, 1);
    LoadFen(loaded, pgn::FENUtils::ToFEN(once));
    EXPECT_TRUE(SameKey(*once.zobrist, *loaded.zobrist)) << "mirror keeps the key current";
    // This board is not symmetric, so its mirror image must have another key; a symmetric board
    // would not do for this check.
    EXPECT_FALSE(SameKey(*once.zobrist, *pos.zobrist));
    EXPECT_TRUE(once.IsConsistent());
    EXPECT_EQ(once.reversibleCount, 1);
    once.Mirror(twice);
    EXPECT_EQ(std::memcmp(twice.squares, pos.squares, sizeof pos.squares), 0);
    EXPECT_TRUE(SameKey(*twice.zobrist, *pos.zobrist));
}

TEST(Position, HasProgChessOnlyCountsAttackers) {
    Chess::PositionStruct pos;
    LoadFen(pos, "3akab2/9/4b4/9/9/9/9/4B4/4A4/3AK1B2 w");
    EXPECT_EQ(pos.ISHasProgChess(), 0);
    // The one addition is a black pawn on h0. It counts although it has reached the last rank and
    // Red is to move.
    LoadFen(pos, "3akab2/9/4b4/9/9/9/9/4B4/4A4/3AK1Bp1 w");
    EXPECT_EQ(pos.ISHasProgChess(), 1);
}

TEST(Position, FullListsRefuseMovesInsteadOfOverflowing) {
    Chess::PositionStruct pos;
    pos.Startup();
    // Two horses step out and back, so the board repeats every four plies and the game can go on
    // for as long as the lists have room. MakeMove does not refuse repetitions.
    const char* cycle[] = {"h0g2", "h9g7", "g2h0", "g7h9"};
    int made = 0;
    while (pos.MakeMove(Mv(cycle[made % 4]))) ++made;
    // One less than the list's size, because entry 0 is already taken.
    EXPECT_EQ(made, ChessData::kMaxReversibleMoves - 1);
    EXPECT_FALSE(pos.HasHistoryRoom());
    // Material is not the reason here, since the start position has plenty; the list has no room
    // for another entry.
    EXPECT_EQ(pos.NullOkay(), 0);
    EXPECT_TRUE(pos.IsConsistent());
    EXPECT_EQ(pos.reversibleCount, ChessData::kMaxReversibleMoves);

    // Restarting the reversible list lets the game go on up to the game list's size.
    for (;;) {
        // On the first pass the list is still full from the loop above and this restarts it. The
        // 200 has to stay below kMaxReversibleMoves, or the list would fill before it is cut and
        // the loop would end early.
        if (pos.reversibleCount > 200) pos.SetIrrev();
        // made grows only after a success, so the move refused at the end of the first loop is the
        // one tried first here and the cycle stays in step.
        if (!pos.MakeMove(Mv(cycle[made % 4]))) break;
        ++made;
    }
    EXPECT_EQ(made, ChessData::kMaxGameMoves - 1);
    EXPECT_EQ(pos.gameMoveCount, ChessData::kMaxGameMoves);
    EXPECT_TRUE(pos.IsConsistent());
}

TEST(Position, CopyFromTakesEverything) {
    Chess::PositionStruct pos, copy;
    pos.Startup();
    PlayMoves(pos, "h2e2 h9g7 h0g2");
    copy.CopyFrom(pos);
    EXPECT_EQ(pgn::FENUtils::ToFEN(copy), pgn::FENUtils::ToFEN(pos));
    EXPECT_TRUE(SameKey(*copy.zobrist, *pos.zobrist));
    // zobrist is a pointer, so the copy needs a key of its own; with a shared one, moves on either
    // position would change the key of the other.
    EXPECT_NE(copy.zobrist, pos.zobrist);
    EXPECT_EQ(copy.gameMoveCount, 4);
    EXPECT_TRUE(copy.IsConsistent());
    // Taking back all three moves works only if the move lists came along with the board.
    copy.UndoMakeMove();
    copy.UndoMakeMove();
    copy.UndoMakeMove();
    Chess::PositionStruct start;
    start.Startup();
    EXPECT_TRUE(SameKey(*copy.zobrist, *start.zobrist));
}

}  // namespace
