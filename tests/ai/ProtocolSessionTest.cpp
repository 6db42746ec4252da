// The engine program in the dialects other programs speak, through pipes: the
// first command chooses xboard (CECP v2) or UCCI; each session is a script of
// commands with the lines the engine must answer (and must not).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineSession.h"

namespace {

using enginetest::Close;
using enginetest::Ended;
using enginetest::HasLine;
using enginetest::LinesOf;
using enginetest::Send;
using enginetest::Step;
using enginetest::WaitFor;

// One row of a table-driven test. The steps fix the order of the dialogue, while expected and
// absent are looked up in the whole output, so they say nothing about where or how often a line
// appears. Only moves checks count and order. It has a default, so a row may end after absent.
struct Session {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> expected;  // line beginnings that must appear
    std::vector<std::string> absent;    // and that must not
    // The answers that play a move ("move ..." or "bestmove ..."), each starting with its entry.
    std::vector<std::string> moves = {};
};

// Plays the script to its end and only then judges the collected lines. movePrefix is the
// dialect's way of starting a move answer and matters only to sessions that list moves.
void Check(const Session& session, const std::string& movePrefix) {
    // All sessions of a dialect share one TEST, so without the name in the trace a failure would
    // not tell which script it came from.
    SCOPED_TRACE(session.name);
    const std::vector<std::string> lines = enginetest::Play(session.steps);
    // The full transcript goes into every failure message, so a missing prefix can be compared
    // with what the engine did say.
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    for (const std::string& prefix : session.expected)
        EXPECT_TRUE(HasLine(lines, prefix)) << prefix << "\n" << all;
    // Matching at the start of a line is what makes short prefixes usable: "move " does not hit
    // "Illegal move: h2e3", and "bestmove " does not hit "nobestmove".
    for (const std::string& prefix : session.absent)
        EXPECT_FALSE(HasLine(lines, prefix)) << prefix << "\n" << all;
    // An empty list means the move answers are not counted, not that there must be none. A session
    // that forbids moves puts the prefix in absent instead.
    if (session.moves.empty()) return;
    const std::vector<std::string> moves = LinesOf(lines, movePrefix);
    // Must be an ASSERT: the loop below indexes session.moves by the position in moves, which
    // would run past its end if the engine answered too often. It leaves only this function, so
    // the caller goes on with the next session.
    ASSERT_EQ(moves.size(), session.moves.size()) << all;
    // rfind with position 0 can match only at the start, so this is a "begins with" test:
    // "bestmove b0b9" also accepts a line with more text after the move, and a bare "move "
    // accepts any move.
    for (size_t i = 0; i < moves.size(); ++i) EXPECT_EQ(moves[i].rfind(session.moves[i], 0), 0u) << all;
}

// Red mates with b0b9; Black to move has none.
const std::string kMateInOne = "4k4/R8/9/9/9/9/9/9/9/1R1K5 w";
// This is kMateInOne after b0b9: the rook on b9 checks along the top rank and the one on a8 covers
// e8. Like the other positions here it stops after the side to move, so sessions can send it short
// or append " - - 0 1".
const std::string kMated = "1R2k4/R8/9/9/9/9/9/9/9/3K5 b";
// A middle game no book knows: the engine has to think.
const std::string kMiddleGame = "r1bakab1r/9/2n1c1n2/p1p1p3p/6p2/P1P6/4P1P1P/5C3/4A4/RNBAK1BNR w";

TEST(XboardSession, PlaysAndClaimsAsXBoardExpects) {
    // Waiting for a feature line keeps a session's own commands back until the engine has answered
    // protover.
    const std::vector<Step> hello = {Send("xboard"), Send("protover 2"), WaitFor("feature ")};
    // Takes the steps by value and copies the greeting in front, so hello stays whole for the next
    // row and each row lists only its own commands.
    auto with = [&](std::vector<Step> steps) {
        steps.insert(steps.begin(), hello.begin(), hello.end());
        return steps;
    };
    // A closing ping and pong shows that the commands before it were handled, which gives the
    // absent lines their meaning. With sd 3 the thinking lines must include "1 " and "3 " but not
    // "4 ". The limits sd 60 and st 600 are set far off so that "?", force, quit or the closed
    // pipe ends the search. In the "?" session two searches are started but exactly one move is
    // expected: the second is dropped by force.
    const Session sessions[] = {
        {"features",
         with({Send("quit"), Ended()}),
         {"feature myname=\"ZERoduz " ZERODUZ_VERSION "\" variants=\"xiangqi\" setboard=1 ping=1 usermove=1"},
         {"Error"}},
        {"the engine answers as Black after new",
         with({Send("new"), Send("variant xiangqi"), Send("level 40 0:10 0"), Send("time 1000"),
               Send("usermove h2e2"), WaitFor("move "), Send("ping 1"), WaitFor("pong 1")}),
         {"move "},
         {"Illegal", "Error"}},
        {"go plays the side to move, post shows the thinking",
         with({Send("new"), Send("force"), Send("setboard " + kMiddleGame + " - - 0 1"), Send("sd 3"),
               Send("st 5"), Send("post"), Send("go"), WaitFor("move ")}),
         {"1 ", "3 ", "move "},
         {"Illegal", "4 "}},
        {"force mode takes moves without answering; undo and remove take them back",
         with({Send("new"), Send("force"), Send("usermove h2e2"), Send("usermove h9g7"), Send("remove"),
               Send("usermove b2e2"), Send("undo"), Send("usermove c3c4"), Send("ping 2"),
               WaitFor("pong 2")}),
         {"pong 2"},
         {"move ", "Illegal", "Error"}},
        {"illegal and malformed moves change nothing",
         with({Send("new"), Send("force"), Send("usermove h2e3"), Send("usermove a0a5"), Send("zz"),
               Send("usermove h2e2"), Send("ping 3"), WaitFor("pong 3")}),
         {"Illegal move: h2e3", "Illegal move: a0a5", "Error (unknown command): zz"},
         {"Illegal move: h2e2"}},
        {"another variant is refused",
         with({Send("new"), Send("variant shogi"), Send("ping 4"), WaitFor("pong 4")}),
         {"Error (unsupported variant): shogi"},
         {}},
        {"a position no game reaches is refused",
         with({Send("new"), Send("force"), Send("setboard 4k4/9/9/9/9/9/9/9/9/3KR4 w - - 0 1"), Send("go"),
               Send("ping 5"), WaitFor("pong 5")}),
         {"tellusererror Illegal position: Black is in check but not to move",
          "Error (no valid position): go"},
         {"move "}},
        {"the engine mates and claims it",
         with({Send("new"), Send("force"), Send("setboard " + kMateInOne + " - - 0 1"), Send("sd 3"),
               Send("go"), WaitFor("1-0 {Red mates}")}),
         {"move b0b9"},
         {}},
        {"mated by the opponent's move, the engine claims instead of moving",
         with({Send("new"), Send("setboard " + kMateInOne), Send("usermove b0b9"), WaitFor("1-0 {Red mates}"),
               Send("ping 6"), WaitFor("pong 6")}),
         {},
         {"move "}},
        // XBoard judges repetitions and the no-capture limit by rules of its own
        // (its 50 moves count pawn moves too): the engine claims neither and plays on.
        {"a threefold repetition is left to XBoard",
         with({Send("new"), Send("force"), Send("usermove h0g2"), Send("usermove h9g7"),
               Send("usermove g2h0"), Send("usermove g7h9"), Send("usermove h0g2"), Send("usermove h9g7"),
               Send("usermove g2h0"), Send("usermove g7h9"), Send("sd 2"), Send("go"), WaitFor("move "),
               Send("ping 8"), WaitFor("pong 8")}),
         {"move "},
         {"1/2-1/2", "Illegal", "Error"}},
        {"set up with no move left, go claims the loss",
         with({Send("new"), Send("force"), Send("setboard " + kMated), Send("go"),
               WaitFor("1-0 {Red mates}")}),
         {},
         {"move "}},
        {"? moves now, and force during thinking drops the move",
         with({Send("new"), Send("force"), Send("setboard " + kMiddleGame), Send("sd 60"), Send("st 600"),
               Send("post"), Send("go"), WaitFor("7 "), Send("?"), WaitFor("move "), Send("force"),
               Send("usermove i9h9"), Send("go"), WaitFor("5 "), Send("force"), Send("ping 7"),
               WaitFor("pong 7")}),
         {},
         {"Illegal"},
         {"move "}},
        {"quit ends a long think at once",
         with({Send("new"), Send("force"), Send("setboard " + kMiddleGame), Send("sd 60"), Send("st 600"),
               Send("post"), Send("go"), WaitFor("6 "), Send("quit"), Ended()}),
         {},
         {}},
        {"a GUI that goes away ends the engine",
         with({Send("new"), Send("force"), Send("setboard " + kMiddleGame), Send("sd 60"), Send("st 600"),
               Send("post"), Send("go"), WaitFor("6 "), Close(), Ended()}),
         {},
         {}},
    };
    for (const Session& session : sessions) Check(session, "move ");
}

TEST(UcciSession, AnswersAsAUcciGuiExpects) {
    // The book is switched off because sessions from startpos wait for "info depth" lines, which a
    // move looked up in a book need not produce.
    const std::vector<Step> hello = {Send("ucci"), WaitFor("ucciok"), Send("setoption usebook false")};
    // The greeting comes first here too, so options a session sets itself, such as usemillisec,
    // follow the handshake.
    auto with = [&](std::vector<Step> steps) {
        steps.insert(steps.begin(), hello.begin(), hello.end());
        return steps;
    };
    // Waiting for "info depth 6" makes sure a search is running when stop, quit or ponderhit
    // arrives. In the banmoves session the second go must answer b0b9, which shows that the ban
    // has lapsed. The nobestmove session ends with a search from startpos, so the engine must
    // still answer after a refused position.
    const Session sessions[] = {
        {"handshake and quit",
         with({Send("isready"), WaitFor("readyok"), Send("quit"), WaitFor("bye"), Ended()}),
         {"id name ZERoduz", "option usemillisec", "ucciok", "readyok", "bye"},
         {}},
        {"a search by depth, with its thinking and a ponder move",
         with({Send("position startpos moves h2e2"), Send("go depth 4"), WaitFor("bestmove")}),
         {"info depth 4 score ", "bestmove "},
         {"nobestmove"}},
        {"a mate found",
         with({Send("position fen " + kMateInOne + " - - 0 1"), Send("go depth 3"), WaitFor("bestmove")}),
         {"bestmove b0b9"},
         {}},
        {"banned moves are not answered, for the next search only",
         with({Send("position fen " + kMateInOne + " - - 0 1"), Send("banmoves b0b9 a8a9"),
               Send("go depth 3"), WaitFor("bestmove"), Send("go depth 3"), WaitFor("bestmove")}),
         {},
         {"nobestmove", "bestmove a8a9"},
         {"bestmove ", "bestmove b0b9"}},
        {"no legal move, or no valid position: nobestmove",
         with({Send("position fen " + kMated), Send("go depth 3"), WaitFor("nobestmove"),
               Send("position fen 4k4/9/9/9/9/9/9/9/9/3KR4 w"), Send("go depth 3"), WaitFor("nobestmove"),
               Send("position startpos"), Send("go depth 2"), WaitFor("bestmove")}),
         {"bestmove "},
         {}},
        {"a clock in milliseconds",
         with({Send("setoption usemillisec true"), Send("position startpos"),
               Send("go time 2000 increment 0"), WaitFor("bestmove")}),
         {"bestmove "},
         {}},
        {"a ponder search answers only after ponderhit",
         with({Send("setoption usemillisec true"), Send("position fen " + kMiddleGame),
               Send("go ponder time 3000 increment 0"), WaitFor("info depth 6"), Send("isready"),
               WaitFor("readyok"), Send("ponderhit"), WaitFor("bestmove")}),
         {"bestmove "},
         {}},
        {"stop ends pondering",
         with({Send("position startpos"), Send("go ponder depth 60"), WaitFor("info depth 6"), Send("stop"),
               WaitFor("bestmove")}),
         {"bestmove "},
         {}},
        {"quit during a search says bye at once",
         with({Send("position startpos"), Send("go depth 60"), WaitFor("info depth 6"), Send("quit"),
               WaitFor("bye"), Ended()}),
         {"bye"},
         {}},
    };
    for (const Session& session : sessions) Check(session, "bestmove ");
}

}  // namespace
