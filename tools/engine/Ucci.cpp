// Command handling of the UCCI dialect.
#include "Ucci.h"

#include <algorithm>
#include <sstream>

#include "AI/AiPlayer.h"
#include "Pgn/FENUtils.h"
#include "Uci.h"
#include "Xboard.h"

namespace engine {

namespace {

// Turns UCCI lines into calls on the engine core and prints the answers. On the reader thread
// OnRead acts at once on "stop", "quit" and "ponderhit", through requests to the core and the
// answer gate; on the worker Execute runs the queued lines in order. A "go" is parsed by ParseGo
// both to classify the line and to run it, then Search joins its limits with the book option and
// the banned moves. The two threads share the unit flag and the ponder budget as atomics; the
// banned moves, the book flag and the refusal text belong to the worker.
constexpr long kMaxNumber = 1000000000L;

}  // namespace

UcciDialect::UcciDialect(EngineCore& core, Output& out) : core_(core), out_(out) {}

// The gate opens for a search only when the released number is above its own, so the largest
// number frees a worker held there and lets Run join it.
void UcciDialect::OnInputEnded() {
    core_.RequestQuit();
    answerGate_.Release(UINT64_MAX);
}

// The line number ties "stop" and "ponderhit" to the searches asked for before them, so a "go"
// read later is not released by them. An "isready" with no work pending is queued instead, and so
// answered after the commands ahead of it.
bool UcciDialect::OnRead(const InputLine& line, bool workPending) {
    if (line.TooLong()) return true;
    const std::string command = CommandOf(line.text);
    if (command == "stop") core_.RequestStop(line.seq);
    if (command == "quit") core_.RequestQuit();
    if (command == "stop" || command == "quit" || command == "ponderhit") answerGate_.Release(line.seq);
    if (command == "ponderhit") {
        core_.RequestDeadline(line.seq, ponderHitMs_.load());
        return false;
    }
    if (command == "isready" && workPending) {
        out_.Line("readyok");
        return false;
    }
    return true;
}

// A malformed "go" is no work, and Execute drops it by the same ParseGo test. The time unit may
// change between the two calls, but it affects only the amounts, not whether the line parses.
bool UcciDialect::StartsWork(const InputLine& line) const {
    if (line.TooLong()) return false;
    std::istringstream args(line.text);
    std::string command;
    args >> command;
    GoRequest request;
    return command == "go" && ParseGo(args, request);
}

bool UcciDialect::Execute(const InputLine& line) {
    if (line.TooLong()) {
        // Without this a later "go" would search the position set before the lost line.
        if (CommandOf(line.text) == "position") {
            refusal_ = "the position line was too long";
            core_.Invalidate();
        }
        out_.Line("info string line too long (" + std::to_string(line.length) +
                  " bytes): " + Quote(line.text));
        return true;
    }
    std::istringstream args(line.text);
    std::string cmd;
    if (!(args >> cmd)) return true;
    if (cmd == "quit") {
        out_.Line("bye");
        return false;
    }
    if (cmd == "ucci") {
        out_.Line("id name ZERoduz " ZERODUZ_VERSION
                  "\nid copyright ZERoduz developers\nid author ZERoduz developers\n"
                  "option usemillisec type check default false\noption usebook type check default true\n"
                  "option newgame type button\nucciok");
    } else if (cmd == "isready") {
        out_.Line("readyok");
    } else if (cmd == "setoption") {
        CmdSetOption(args);
    } else if (cmd == "position") {
        ReadPosition(args, core_, refusal_);
        // Bans belong to the position they were sent for, so "banmoves" has to come after
        // "position".
        banned_.clear();
    } else if (cmd == "banmoves") {
        CmdBanMoves(args);
    } else if (cmd == "go") {
        GoRequest request;
        if (ParseGo(args, request)) Search(line.seq, request);
    }
    // Anything else ("stop" with nothing running, "probe", unknown words) is ignored, as UCCI asks.
    return true;
}

void UcciDialect::CmdSetOption(std::istream& args) {
    std::string name, value;
    args >> name >> value;
    // Any value but "true", a missing one included, switches the option off.
    if (name == "usemillisec") milliseconds_.store(value == "true");
    if (name == "usebook") useBook_ = value == "true";
    if (name == "newgame") {
        core_.SetStartPosition();
        refusal_.clear();
        banned_.clear();
    }
}

void UcciDialect::CmdBanMoves(std::istream& args) {
    // Each list replaces the one before; words that give no move are skipped.
    banned_.clear();
    std::string word;
    while (args >> word) {
        if (const int mv = ParseCoordinateMove(word)) banned_.push_back(mv);
    }
}

bool UcciDialect::ParseGo(std::istream& args, GoRequest& request) const {
    SearchLimits& limits = request.limits;
    const long unitMs = milliseconds_.load() ? 1 : 1000;
    // -1 means no clock was given, so that "time 0" still gets a budget. With seconds as the unit,
    // "time 60" becomes 60000 ms; without "movestogo" or "increment" the think time is (60000 -
    // 50) / 30 = 1998 ms, and the real-time ceiling twice that, 3996 ms.
    long timeMs = -1, incrementMs = 0, movesToGo = 0, number = 0;
    std::string word, value;
    while (args >> word) {
        if (word == "ponder") {
            request.ponder = true;
        } else if (word == "draw") {
            // The opponent offers a draw: the engine plays on.
        } else if (word == "depth") {
            if (!(args >> value)) return false;
            // Leaves the depth limit at its default and goes on with the next word.
            if (value == "infinite") continue;
            if (!ParseNumber(value, 1, kMaxNumber, number)) return false;
            // A depth beyond the engine's maximum is lowered to it, not refused.
            limits.depth = static_cast<int>(std::min<long>(number, ai_Chess::kMaxSearchDepth));
        } else if (word == "nodes") {
            if (!(args >> value) || !ParseNumber(value, 1, kMaxNumber, number)) return false;
            limits.nodes = static_cast<uint64_t>(number);
        } else if (word == "time") {
            if (!(args >> value) || !ParseNumber(value, 0, kMaxNumber, number)) return false;
            timeMs = ClampedMs(number, unitMs);
        } else if (word == "movestogo") {
            if (!(args >> value) || !ParseNumber(value, 1, kMaxNumber, movesToGo)) return false;
        } else if (word == "increment") {
            if (!(args >> value) || !ParseNumber(value, 0, kMaxNumber, number)) return false;
            incrementMs = ClampedMs(number, unitMs);
        } else if (word == "opptime" || word == "oppmovestogo" || word == "oppincrement") {
            args >> value;
        } else {
            return false;
        }
    }
    if (timeMs >= 0) {
        const MoveTime budget = BudgetFromClock(timeMs, incrementMs, static_cast<int>(movesToGo));
        request.ponderHitMs = budget.thinkMs;
        // A ponder search starts without a time limit; its budget is kept apart until "ponderhit"
        // sets the deadline.
        if (!request.ponder) {
            limits.timeMs = budget.thinkMs;
            limits.hardMs = budget.wallMs;
        }
    }
    return true;
}

void UcciDialect::Search(uint64_t seq, const GoRequest& request) {
    if (!core_.Valid() || core_.State().result != 0) {
        out_.Line("nobestmove");
        return;
    }
    SearchLimits limits = request.limits;
    limits.useBook = useBook_;
    limits.banned = banned_;
    // Stored before the search starts, so a "ponderhit" read while it runs finds this budget.
    ponderHitMs_.store(request.ponderHitMs);
    const SearchResult result = core_.Search(seq, limits, [this](const SearchInfo& info) {
        std::ostringstream line;
        line << "info depth " << info.depth << " score " << info.score << " time " << info.ms << " nodes "
             << info.nodes << " pv";
        for (int mv : info.pv) line << " " << pgn::FENUtils::MoveToCoord(mv);
        out_.Line(line.str());
    });
    // Bans hold for one search only.
    banned_.clear();
    if (request.ponder) answerGate_.Wait(seq);
    if (result.move == 0) {
        out_.Line("nobestmove");
        return;
    }
    std::string answer = "bestmove " + pgn::FENUtils::MoveToCoord(result.move);
    // The second move of the line is a reply to its first, so it is offered only when that first
    // move is the one played.
    if (result.last.pv.size() > 1 && result.last.pv[0] == result.move)
        answer += " ponder " + pgn::FENUtils::MoveToCoord(result.last.pv[1]);
    out_.Line(answer);
}

}  // namespace engine
