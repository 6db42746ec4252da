// Command handling of the xboard dialect.
#include "Xboard.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "AI/AiPlayer.h"
#include "Pgn/FENUtils.h"
#include "Uci.h"

namespace engine {

namespace {

// Mate scores in a thinking line: 100000 + N for a mate in N moves, -100000 - N when mated.
constexpr long kXboardMate = 100000;
// Without any clock from the GUI: the game's one second.
constexpr long kDefaultMoveMs = 1000;

// Result 1 is a win for Red and 3 a win for Black. Every other value comes out as a draw, so call
// this only once the game is over.
const char* ResultCode(int result) {
    switch (result) {
        case 1:
            return "1-0";
        case 3:
            return "0-1";
        default:
            return "1/2-1/2";
    }
}

// "5", "5:30" or "0:20" minutes[:seconds] -> milliseconds (at most kMaxClockMs); -1 when
// malformed.
long ParseBase(const std::string& text) {
    // Without a colon, substr takes the whole text as minutes, and the seconds stay 0.
    const std::size_t colon = text.find(':');
    try {
        std::size_t used = 0;
        const long minutes = std::stol(text.substr(0, colon), &used);
        // stol stops at the first character it cannot use, so the count it reports must cover the
        // whole part. "5x" is refused because only one of its two characters was read.
        if (used != (colon == std::string::npos ? text.size() : colon) || minutes < 0) return -1;
        long seconds = 0;
        if (colon != std::string::npos) {
            seconds = std::stol(text.substr(colon + 1), &used);
            if (used != text.size() - colon - 1 || seconds < 0) return -1;
        }
        // "5:30" gives 300000 + 30000 = 330000. Each part is clamped on its own, and the sum once
        // more, since two clamped parts could together pass the limit.
        return std::min(kMaxClockMs, ClampedMs(minutes, 60 * 1000) + ClampedMs(seconds, 1000));
    } catch (...) {
        // stol throws on text without digits and on numbers too large for a long. Both count as
        // malformed.
        return -1;
    }
}

// A number of seconds, fractions allowed -> milliseconds; -1 when malformed.
long ParseSeconds(const std::string& text) {
    try {
        std::size_t used = 0;
        const double seconds = std::stod(text, &used);
        if (used != text.size() || seconds < 0 || seconds > 1e7) return -1;
        // "2.5" gives 2500. What is left below a millisecond is cut off, so a tiny positive time
        // can come out as 0.
        return std::min(kMaxClockMs, static_cast<long>(seconds * 1000));
    } catch (...) {
        return -1;
    }
}

// Commands that end the engine's turn: a move still being searched is dropped.
bool EndsTheTurn(const std::string& command) {
    static const char* const kCommands[] = {"new", "force", "result", "setboard", "undo", "remove", "edit"};
    return std::find(std::begin(kCommands), std::end(kCommands), command) != std::end(kCommands);
}

}  // namespace

long XboardScore(int score) {
    const int mate = MateMoves(score);
    if (mate > 0) return kXboardMate + mate;
    // MateMoves is negative for the side being mated, so it is added, not subtracted: mated in 3
    // gives -100000 + -3 = -100003.
    if (mate < 0) return -kXboardMate + mate;
    return score;
}

// Returns 0 for anything that is not a four-character move, so callers use it both to convert a
// move and to recognise a bare one.
int ParseCoordinateMove(const std::string& text) {
    return text.size() == 4 ? pgn::FENUtils::CoordToMove(text.c_str(), text.size(), false) : 0;
}

XboardDialect::XboardDialect(EngineCore& core, Output& out) : core_(core), out_(out) {}

// Sees a line before its turn in Execute, while a search for an earlier line may still be running.
// It only touches the atomic mark and the core's requests; all other state is left to Execute.
bool XboardDialect::OnRead(const InputLine& line, bool) {
    const std::string command = CommandOf(line.text);
    // "?" is dealt with completely here. It stops the search without raising the discard mark, so
    // the move found is still played. Execute has no branch for it and would call it unknown.
    if (command == "?") {
        core_.RequestStop(line.seq);
        return false;
    }
    if (command == "quit") core_.RequestQuit();
    if (EndsTheTurn(command)) {
        uint64_t previous = discardBefore_.load();
        while (previous < line.seq && !discardBefore_.compare_exchange_weak(previous, line.seq)) {
        }
        // The stop comes after the mark is raised; the other way round, the search could end and
        // its move be played before Think could see the mark.
        core_.RequestStop(line.seq);
    }
    return true;
}

void XboardDialect::OnInputEnded() {
    core_.RequestQuit();
}

// Judged by the text alone: a move counts as work even in force mode, where Execute merely records
// it.
bool XboardDialect::StartsWork(const InputLine& line) const {
    const std::string command = CommandOf(line.text);
    return command == "go" || command == "usermove" || ParseCoordinateMove(command) != 0;
}

// Only force mode and the "sd" limit are reset. The settings from "st", "level" and "time" carry
// over into the next game.
void XboardDialect::NewGame() {
    core_.SetStartPosition();
    force_ = false;
    depthLimit_ = 0;
}

// Returns false for "quit" alone. Errors are reported to the GUI and still return true, so a bad
// line does not end the session.
bool XboardDialect::Execute(const InputLine& line) {
    if (line.TooLong()) {
        out_.Line("Error (line too long): " + Quote(line.text));
        return true;
    }
    std::istringstream args(line.text);
    std::string cmd, word;
    if (!(args >> cmd)) return true;
    if (cmd == "quit") return false;
    // Commands that are known but need no action. They are looked up after all the others, just to
    // keep them from being answered as unknown.
    static const char* const kAccepted[] = {
        "xboard", "accepted", "rejected", "hard",  "easy", "random", "computer", "name", "draw", "otim",
        "ics",    "rating",   "white",    "black", "hint", "bk",     "edit",     "exit", "."};
    if (cmd == "protover") {
        // "done=1" stands last because it tells the GUI that the feature list is complete.
        // "usermove=1" asks for prefixed moves, though bare ones are understood too.
        out_.Line("feature myname=\"ZERoduz " ZERODUZ_VERSION
                  "\" variants=\"xiangqi\" setboard=1 ping=1 usermove=1 time=1 "
                  "sigint=0 sigterm=0 colors=0 analyze=0 playother=0 reuse=1 done=1");
    } else if (cmd == "new") {
        NewGame();
    } else if (cmd == "variant") {
        args >> word;
        if (word != "xiangqi") out_.Line("Error (unsupported variant): " + Quote(word));
    } else if (cmd == "force" || cmd == "result") {
        force_ = true;
    } else if (cmd == "go") {
        force_ = false;
        Think(line.seq);
    } else if (cmd == "usermove") {
        args >> word;
        CmdUserMove(line.seq, word);
    } else if (ParseCoordinateMove(cmd) != 0) {
        CmdUserMove(line.seq, cmd);
    } else if (cmd == "ping") {
        args >> word;
        out_.Line("pong " + Quote(word));
    } else if (cmd == "setboard") {
        std::string fen;
        std::getline(args, fen);
        CmdSetBoard(fen);
    } else if (cmd == "level") {
        CmdLevel(args);
    } else if (cmd == "st") {
        args >> word;
        const long ms = ParseSeconds(word);
        // Zero is refused along with malformed text, because 0 in moveTimeMs_ means that no "st"
        // is in force.
        if (ms <= 0)
            out_.Line("Error (bad time): " + Quote(line.text));
        else
            moveTimeMs_ = ms;
    } else if (cmd == "sd") {
        long depth = 0;
        // Depths up to 1000 are accepted and then cut to the deepest the search allows, so a GUI
        // asking for too much gets the maximum and no error.
        if (args >> word && ParseNumber(word, 1, 1000, depth))
            depthLimit_ = static_cast<int>(std::min<long>(depth, ai_Chess::kMaxSearchDepth));
        else
            out_.Line("Error (bad depth): " + Quote(line.text));
    } else if (cmd == "time") {
        long cs = 0;
        if (args >> word && ParseNumber(word, -1000000000L, 1000000000L, cs)) clockCs_ = cs;
    } else if (cmd == "undo" || cmd == "remove") {
        // "remove" takes back a move of each side, so the same side is to move afterwards; "undo"
        // passes the turn.
        CmdUndo(cmd == "undo" ? 1 : 2);
    } else if (cmd == "post" || cmd == "nopost") {
        post_ = cmd == "post";
    } else if (std::find(std::begin(kAccepted), std::end(kAccepted), cmd) == std::end(kAccepted)) {
        out_.Line("Error (unknown command): " + Quote(cmd));
    }
    return true;
}

void XboardDialect::CmdLevel(std::istream& args) {
    std::string mps, base, inc;
    long sessions = 0;
    // All three words are checked before a field is written, so a bad line leaves the former time
    // control intact.
    if (!(args >> mps >> base >> inc) || !ParseNumber(mps, 0, 100000, sessions) || ParseBase(base) < 0 ||
        ParseSeconds(inc) < 0) {
        out_.Line("Error (bad time control): level " + Quote(mps + " " + base + " " + inc));
        return;
    }
    movesPerSession_ = static_cast<int>(sessions);
    incrementMs_ = ParseSeconds(inc);
    // Limits looks at the "st" time first, so it must be cleared here or the new level would have
    // no effect.
    moveTimeMs_ = 0;
    // The clock itself comes with "time" before each move; until then the base is all there is.
    clockCs_ = ParseBase(base) / 10;
}

void XboardDialect::CmdSetBoard(const std::string& fen) {
    std::istringstream fields(fen);
    std::string board, side;
    // Only the board and the side are used; further FEN fields are ignored, and a missing side
    // means Red.
    fields >> board >> side;
    std::string error;
    if (!core_.SetPosition(board, side.empty() ? "w" : side, {}, &error)) {
        out_.Line("tellusererror Illegal position: " + Quote(error));
    }
}

void XboardDialect::CmdUserMove(uint64_t seq, const std::string& text) {
    const int move = ParseCoordinateMove(text);
    if (!core_.Valid()) return out_.Line("Illegal move (no valid position): " + Quote(text));
    if (core_.State().mate) return out_.Line("Illegal move (the game is over): " + Quote(text));
    if (move == 0 || !core_.PlayMove(move)) return out_.Line("Illegal move: " + Quote(text));
    // Mate is claimed even in force mode. Otherwise force mode ends the command here, and outside
    // it the engine answers at once.
    if (ClaimIfMated() || force_) return;
    Think(seq);
}

void XboardDialect::CmdUndo(int plies) {
    if (!core_.TakeBack(plies))
        out_.Line("Error (cannot take back): " + std::string(plies == 1 ? "undo" : "remove"));
}

bool XboardDialect::ClaimIfMated() {
    const GameState& state = core_.State();
    if (!state.mate) return false;
    out_.Line(std::string(ResultCode(state.result)) + " {" + state.reason + "}");
    return true;
}

int XboardDialect::MovesMadeBySideToMove() const {
    // The side to move made every other move, starting with the first unless the other side began.
    const bool sideBegan = (core_.StartFen().back() == 'b') == (core_.Position().side == 1);
    const std::size_t plies = core_.Moves().size();
    return static_cast<int>(sideBegan ? (plies + 1) / 2 : plies / 2);
}

// A fixed time per move goes before the clock, and the clock before the default second.
SearchLimits XboardDialect::Limits() const {
    SearchLimits limits;
    limits.depth = depthLimit_ > 0 ? depthLimit_ : ai_Chess::kMaxSearchDepth;
    MoveTime time;
    if (moveTimeMs_ > 0) {
        time = BudgetPerMove(moveTimeMs_);
    } else if (clockCs_ >= 0) {
        const int made = MovesMadeBySideToMove();
        // Counts down to the next time control and never reaches 0 within sessions: with 40 moves
        // per session, 45 made leave 40 - 5 = 35, and 40 made leave a full 40. Here 0 means there
        // are no sessions.
        const int toGo = movesPerSession_ > 0 ? movesPerSession_ - made % movesPerSession_ : 0;
        time = BudgetFromClock(clockCs_ * 10, incrementMs_, toGo);
    } else {
        time = MoveTime{kDefaultMoveMs, 0};
    }
    limits.timeMs = time.thinkMs;
    limits.hardMs = time.wallMs;
    return limits;
}

void XboardDialect::Think(uint64_t seq) {
    if (!core_.Valid()) return out_.Line("Error (no valid position): go");
    // A side that is already mated gets its result claimed instead of a search.
    if (ClaimIfMated()) return;
    const int engineSide = core_.Position().side;
    const SearchResult result = core_.Search(seq, Limits(), [this](const SearchInfo& info) {
        if (!post_) return;
        std::ostringstream line;
        // The GUI expects depth, score, time and nodes in this order, with the time in
        // centiseconds.
        line << info.depth << " " << XboardScore(info.score) << " " << info.ms / 10 << " " << info.nodes;
        for (int mv : info.pv) line << " " << pgn::FENUtils::MoveToCoord(mv);
        out_.Line(line.str());
    });
    // The GUI took the turn back (force, new, result ...) or left: no move.
    if (discardBefore_.load() > seq || core_.Quitting()) return;
    // The move is played on our own board before it is announced, so the opponent's reply is
    // checked against the right position.
    if (result.move == 0 || !core_.PlayMove(result.move)) {
        // No legal move: the side to move has lost.
        out_.Line(engineSide == 0 ? "0-1 {Black mates}" : "1-0 {Red mates}");
        return;
    }
    out_.Line("move " + pgn::FENUtils::MoveToCoord(result.move));
    // Comes after the "move" line, so the GUI knows the mating move before it reads the claim.
    ClaimIfMated();
}

}  // namespace engine
