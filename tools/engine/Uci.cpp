// Command handling of the UCI-style dialect.
#include "Uci.h"

#include <chrono>
#include <sstream>
#include <vector>

#include "AI/AiPlayer.h"
#include "Levels.h"
#include "Pgn/FENUtils.h"

namespace engine {

namespace {

// Turns UCI-style lines into engine calls and answers, and supplies the command and position
// parsing that other front end code uses too. On the reader thread OnRead handles what cannot
// wait; on the worker Execute runs queued lines in order. A "go" passes from ParseGo, which looks
// at the words alone, to CmdGo, which adds the options and the clock of the side to move, and then
// to Search or Perft. The time limit and the ponder budget are atomics because both threads use
// them; the other options and the refusal text stay with the worker. The gate holds back answers
// to ponder and infinite searches.
constexpr int kMaxPerftDepth = 8;
// "go" without a depth searches as deep as the clock allows.
constexpr int kDefaultDepth = ai_Chess::kMaxSearchDepth;
// The game's limit: one second of processor time per move.
constexpr long kDefaultTimeLimitMs = 1000;
// One hour, the bound for "movetime" and TimeLimitMs; the clocks of "go" are bounded by
// kMaxClockMs instead.
constexpr long kMaxTimeMs = 3600000;
constexpr long kMaxNodes = 1000000000000L;

const char* kPieceChars = "KABNRCP";

// "bench [depth]": the depth, 0 for the default.
bool ParseBench(std::istream& args, int& depth) {
    std::string word, extra;
    long number = 0;
    // With no depth given, `depth` is left as the caller set it, which is 0 at both callers.
    if (!(args >> word)) return true;
    // A second word refuses the command even when the depth itself is good.
    if (args >> extra || !ParseNumber(word, 1, ai_Chess::kMaxSearchDepth, number)) return false;
    depth = static_cast<int>(number);
    return true;
}

std::string StartBoard() {
    const std::string fen = pgn::FENUtils::kStartFen;
    // Only the board field is kept; ReadPosition supplies the side to move itself.
    return fen.substr(0, fen.find(' '));
}

}  // namespace

// Leading blanks are skipped, and a blank line gives an empty command.
std::string CommandOf(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    return command;
}

UciDialect::UciDialect(EngineCore& core, Output& out)
    : core_(core), out_(out), depth_(kDefaultDepth), timeLimitMs_(kDefaultTimeLimitMs) {}

void UciDialect::Error(const std::string& message) {
    out_.Line("info string " + message);
}

bool UciDialect::OnRead(const InputLine& line, bool workPending) {
    if (line.TooLong()) return true;
    const std::string command = CommandOf(line.text);
    // The line number limits the stop to searches asked for before this line, so a "go" that
    // follows at once is not meant by it.
    if (command == "stop") core_.RequestStop(line.seq);
    if (command == "quit") core_.RequestQuit();
    if (command == "go") {
        // Known before the worker begins: a "ponderhit" may follow at once.
        std::istringstream args(line.text.substr(2));
        // Parsed here only for the ponder budget; the worker parses the line again, and CmdGo is
        // what reports its errors.
        const GoRequest request = ParseGo(args);
        if (request.ponder) {
            // Whose clock is ours is known to the worker only: the smaller one is safe.
            const long* clock = request.clockMs;
            // A negative clock means not given. Clocks of 60000 and 45000 choose side 1; if only
            // one clock was sent, that one is chosen, and with none side 0 stands and has no
            // clock.
            const int side = clock[1] >= 0 && (clock[0] < 0 || clock[1] < clock[0]) ? 1 : 0;
            const MoveTime budget = request.Budget(side);
            // The budget is 0 only when neither a clock nor "movetime" was given, as a computed
            // one is at least 10 ms; the TimeLimitMs option then takes its place.
            ponderHitMs_.store(budget.thinkMs > 0 ? budget.thinkMs : timeLimitMs_.load());
        }
    }
    // A search waiting at the gate may answer once a later line releases it, so this must carry
    // the number of the line just read.
    if (command == "stop" || command == "quit" || command == "ponderhit") answerGate_.Release(line.seq);
    if (command == "ponderhit") {
        core_.RequestDeadline(line.seq, ponderHitMs_.load());
        return false;
    }
    // Queued, this answer would come only after the search. With no work pending the line is
    // queued, so that "readyok" follows the commands sent before it.
    if (command == "isready" && workPending) {
        out_.Line("readyok");
        return false;
    }
    return true;
}

// Called when a line is queued and again when it is run, and the two answers must agree. They do
// because they rest on the text alone, not on options or the position. A "go" without a valid
// position counts as work too, since it may have to wait at the gate.
bool UciDialect::StartsWork(const InputLine& line) const {
    if (line.TooLong()) return false;
    std::istringstream args(line.text);
    std::string command;
    args >> command;
    int depth = 0;
    // Every "go" searches (or counts perft) but a perft that cannot be read.
    return (command == "bench" && ParseBench(args, depth)) ||
           (command == "go" && ParseGo(args).perftDepth >= 0);
}

bool UciDialect::Execute(const InputLine& line) {
    std::istringstream args(line.text);
    std::string cmd;
    if (line.TooLong()) {
        args >> cmd;
        if (cmd == "position") {
            // Kept for CmdGo, which quotes it when a "go" finds no valid position.
            refusal_ = "the position line was too long";
            core_.Invalidate();
        }
        Error("line too long (" + std::to_string(line.length) + " bytes): " + Quote(line.text));
        return true;
    }
    if (!(args >> cmd)) return true;
    // Ends the worker's loop; the reader has already asked the core to quit.
    if (cmd == "quit") return false;
    if (cmd == "uci") {
        std::ostringstream text;
        text << "id name ZERoduz " ZERODUZ_VERSION "\nid author ZERoduz developers\n"
             << "option name Depth type spin default " << kDefaultDepth << " min 1 max "
             << ai_Chess::kMaxSearchDepth << "\noption name OwnBook type check default true\n"
             << "option name ReportTimes type check default false\n"
             << "option name Style type combo default classic var classic var strong\n"
             << "option name Level type spin default 0 min 0 max " << kCustomLevel << "\n"
             << "option name TimeLimitMs type spin default " << kDefaultTimeLimitMs << " min 0 max "
             << kMaxTimeMs << "\nuciok";
        out_.Line(text.str());
    } else if (cmd == "isready") {
        out_.Line("readyok");
    } else if (cmd == "ucinewgame") {
        core_.SetStartPosition();
        core_.NewGame();
        // The old reason no longer applies once the start position is set.
        refusal_.clear();
    } else if (cmd == "position") {
        CmdPosition(args);
    } else if (cmd == "go") {
        CmdGo(line.seq, ParseGo(args));
    } else if (cmd == "stop" || cmd == "ponderhit") {
        // Nothing is running: a running search was stopped (or timed) as the line was read.
    } else if (cmd == "setoption") {
        CmdSetOption(args);
    } else if (cmd == "bench") {
        int depth = 0;
        if (ParseBench(args, depth))
            core_.Bench(depth, out_);
        else
            Error("bench: depth must be 1.." + std::to_string(ai_Chess::kMaxSearchDepth));
    } else if (cmd == "d") {
        CmdDisplay();
    } else {
        Error("unknown command: " + Quote(cmd));
    }
    return true;
}

// Reads "startpos" or "fen ..." with an optional move list. A failure at any step goes through
// `refuse`, which stores the reason and invalidates the core's position, so a later "go" cannot
// search the previous one by mistake. On success the reason is cleared.
bool ReadPosition(std::istream& args, EngineCore& core, std::string& refusal) {
    auto refuse = [&](const std::string& reason) {
        refusal = reason;
        core.Invalidate();
        return false;
    };
    std::string word;
    if (!(args >> word)) return refuse("expected startpos or fen");
    std::string board, side = "w";
    if (word == "startpos") {
        board = StartBoard();
        args >> word;
    } else if (word == "fen") {
        std::vector<std::string> fields;
        while (args >> word && word != "moves") fields.push_back(word);
        if (fields.empty()) return refuse("missing FEN text");
        // Move counters after the side letter are accepted and ignored.
        board = fields[0];
        // With the side letter left out, "w" stands.
        if (fields.size() > 1) side = fields[1];
    } else {
        return refuse("expected startpos or fen, got " + Quote(word));
    }
    // The stream is tested first because a failed read leaves `word` as it was: after a bare
    // "startpos" it still holds "startpos", which would otherwise be refused as a wrong word.
    if (args && word != "moves") return refuse("expected moves, got " + Quote(word));

    std::vector<int> moves;
    while (args >> word) {
        // 0 stands for no move, so a word of the wrong length and one that cannot be converted are
        // refused alike. The moves are collected first and reach the core together, so a malformed
        // one means none is played.
        const int mv = word.size() == 4 ? pgn::FENUtils::CoordToMove(word.c_str(), word.size(), false) : 0;
        if (mv == 0) return refuse("malformed move " + Quote(word));
        moves.push_back(mv);
    }
    std::string error;
    if (!core.SetPosition(board, side, moves, &error)) return refuse(error);
    refusal.clear();
    return true;
}

void UciDialect::CmdPosition(std::istream& args) {
    if (!ReadPosition(args, core_, refusal_)) Error("position refused: " + refusal_);
}

namespace {

// Reads the number after a word of "go" within [low, high]; names the word in `error` when it cannot.
bool GoNumber(std::istream& args, const std::string& word, long low, long high, long& value,
              std::string& error) {
    // The word after the name is consumed even when it is no valid number, so it is not read again
    // as a keyword of its own.
    std::string text;
    if (args >> text && ParseNumber(text, low, high, value)) return true;
    // Complaints gather in one message: "go depth x foo" gives "go: ignored depth x (must be ...),
    // foo". The first one brings the opening words, later ones a comma.
    error += (error.empty() ? "go: ignored " : ", ") + word + (text.empty() ? "" : " " + Quote(text)) +
             " (must be " + std::to_string(low) + ".." + std::to_string(high) + ")";
    return false;
}

}  // namespace

// Takes the shorter of the clock's share and the fixed time, with 0 standing for no limit. A clock
// of 60000 ms without increment or "movestogo" gives 1998 ms of thinking; "movetime 1000" gives
// 950, so 950 is used for both thinking and real time. With neither given, both fields stay 0.
MoveTime GoRequest::Budget(int side) const {
    MoveTime budget;
    if (clockMs[side] >= 0) budget = BudgetFromClock(clockMs[side], incrementMs[side], movesToGo);
    if (moveTimeMs > 0) {
        const MoveTime fixed = BudgetPerMove(moveTimeMs);
        if (budget.thinkMs == 0 || fixed.thinkMs < budget.thinkMs) budget = fixed;
    }
    return budget;
}

GoRequest UciDialect::ParseGo(std::istream& args) {
    GoRequest request;
    SearchLimits& limits = request.limits;
    std::string& error = request.error;
    // Set only by a limit that was read well, so "go depth x" falls back on the game's own limits
    // and does not run without any.
    bool limited = false;
    std::string word;
    long number = 0;
    while (args >> word) {
        // Index 0 is for "wtime" and "winc", 1 for "btime" and "binc"; for other words the value
        // goes unused.
        const int side = word[0] == 'b' ? 1 : 0;
        if (word == "perft") {
            // -1 marks a refused perft and 0 no perft at all; CmdGo and StartsWork rely on the
            // difference.
            request.perftDepth =
                GoNumber(args, word, 1, kMaxPerftDepth, number, error) ? static_cast<int>(number) : -1;
        } else if (word == "depth") {
            // A fixed depth alone is searched to the end, whatever the clock says.
            if (GoNumber(args, word, 1, ai_Chess::kMaxSearchDepth, number, error)) {
                limits.depth = static_cast<int>(number);
                limited = true;
            }
        } else if (word == "nodes") {
            if (GoNumber(args, word, 1, kMaxNodes, number, error)) {
                limits.nodes = static_cast<uint64_t>(number);
                limited = true;
            }
        } else if (word == "movetime") {
            if (GoNumber(args, word, 1, kMaxTimeMs, number, error)) {
                request.moveTimeMs = number;
                limited = true;
            }
        } else if (word == "wtime" || word == "btime") {
            if (GoNumber(args, word, 0, kMaxClockMs, number, error)) {
                request.clockMs[side] = number;
                limited = true;
            }
        } else if (word == "winc" || word == "binc") {
            // An increment alone is no limit: "go winc 100" still uses the Depth and TimeLimitMs
            // options.
            if (GoNumber(args, word, 0, kMaxClockMs, number, error)) request.incrementMs[side] = number;
        } else if (word == "movestogo") {
            if (GoNumber(args, word, 1, 100000, number, error)) request.movesToGo = static_cast<int>(number);
        } else if (word == "ponder") {
            request.ponder = true;
        } else if (word == "infinite") {
            // Counts as a limit so that the game's own time limit is not put on a search meant to
            // run until it is stopped.
            request.infinite = limited = true;
        } else {
            error += (error.empty() ? "go: ignored " : ", ") + Quote(word);
        }
    }
    // Perft is no search a GUI waits for: anything amiss refuses it whole.
    if (request.perftDepth != 0 && !error.empty()) request.perftDepth = -1;
    // A ponder search is kept off the game's limits as well: its time starts at "ponderhit", with
    // the budget OnRead stored.
    request.gameLimits = !limited && !request.ponder;
    return request;
}

void UciDialect::CmdGo(uint64_t seq, const GoRequest& request) {
    // Reported first, and for a search only as a notice: it still runs with the words that could
    // be read.
    if (!request.error.empty()) Error(request.error);
    // A refused perft (-1) ends here without another message, as its error has just been printed.
    if (request.perftDepth != 0) {
        if (request.perftDepth > 0 && core_.Valid()) return Perft(seq, request.perftDepth);
        if (request.perftDepth > 0) Error("go: no position to search (" + refusal_ + ")");
        return;
    }
    if (!core_.Valid()) {
        Error("go: no position to search (" + refusal_ + ")");
        // Even without a position the "go" gets its "bestmove", and for ponder or infinite it must
        // be held until released, just as after a real search.
        if (request.ponder || request.infinite) answerGate_.Wait(seq);
        out_.Line("bestmove 0000");
        return;
    }
    SearchLimits limits = request.limits;
    limits.useBook = ownBook_;
    if (request.gameLimits) {
        limits.depth = depth_;
        limits.timeMs = timeLimitMs_.load();
    } else if (!request.ponder) {
        // Only here is the side to move known, as earlier lines of the queue have been run by now.
        // For "go depth 6" both times come out as 0.
        const MoveTime budget = request.Budget(core_.Position().side);
        limits.timeMs = budget.thinkMs;
        limits.hardMs = budget.wallMs;
    }
    Search(seq, request, limits);
}

void UciDialect::CmdSetOption(std::istream& args) {
    std::string word, name, value;
    // `word` is read twice, first for "name" and then for "value". Names and values are single
    // words, and anything after the value is ignored.
    if (!(args >> word) || word != "name" || !(args >> name) || !(args >> word) || word != "value" ||
        !(args >> value))
        return Error("setoption: expected: setoption name <Depth|OwnBook|TimeLimitMs|ReportTimes|Style|Level> value <v>");
    long number = 0;
    if (name == "Depth") {
        if (!ParseNumber(value, 1, ai_Chess::kMaxSearchDepth, number))
            return Error("setoption Depth: must be 1.." + std::to_string(ai_Chess::kMaxSearchDepth));
        depth_ = static_cast<int>(number);
    } else if (name == "TimeLimitMs") {
        if (!ParseNumber(value, 0, kMaxTimeMs, number))
            return Error("setoption TimeLimitMs: must be 0.." + std::to_string(kMaxTimeMs));
        timeLimitMs_.store(number);
    } else if (name == "Level") {
        LevelPlan plan;
        // Nothing is set until the plan is complete, so a level that is out of range or lacks its
        // depth in the levels file leaves the options as they were.
        if (!ParseNumber(value, 1, kCustomLevel, number) ||
            !PlanOfLevel(static_cast<int>(number), ReadLevelsFile(), plan))
            return Error("setoption Level: must be 1.." + std::to_string(kTopLevel) + " (a level of the game's " +
                         "levels file) or " + std::to_string(kCustomLevel) + " (the custom level)");
        depth_ = plan.depth;
        // The custom level has no time of its own (0), so the TimeLimitMs set before stays in
        // force. A Depth, TimeLimitMs or Style sent after the level replaces its part of the plan.
        if (plan.timeMs > 0) timeLimitMs_.store(plan.timeMs);
        core_.SetStyle(plan.style);
    } else if (name == "Style") {
        if (value != "classic" && value != "strong") return Error("setoption Style: must be classic or strong");
        core_.SetStyle(value == "strong" ? ai_Chess::SearchStyle::kStrong : ai_Chess::SearchStyle::kClassic);
    } else if (name == "OwnBook" || name == "ReportTimes") {
        if (value != "true" && value != "false")
            return Error("setoption " + name + ": must be true or false");
        (name == "OwnBook" ? ownBook_ : reportTimes_) = value == "true";
    } else {
        Error("setoption: unknown option " + Quote(name));
    }
}

void UciDialect::Search(uint64_t seq, const GoRequest& request, const SearchLimits& limits) {
    const SearchResult result = core_.Search(seq, limits, [this](const SearchInfo& info) {
        std::ostringstream line;
        // 0 means the score is no mate and is printed as "cp"; any other value is printed as the
        // mate distance.
        const int mate = MateMoves(info.score);
        // The rate is nodes * 1000 / ms, so 500000 nodes in 250 ms give 2000000; a time of 0 ms
        // prints 0 and avoids a division by zero.
        line << "info depth " << info.depth << " score " << (mate != 0 ? "mate " : "cp ")
             << (mate != 0 ? mate : info.score) << " nodes " << info.nodes << " nps "
             << (info.ms > 0 ? info.nodes * 1000 / info.ms : 0) << " time " << info.ms << " pv";
        for (int mv : info.pv) line << " " << pgn::FENUtils::MoveToCoord(mv);
        out_.Line(line.str());
    });
    // A ponder or infinite search that ended by itself still waits for the GUI's word.
    if (request.ponder || request.infinite) answerGate_.Wait(seq);
    if (result.fromBook) out_.Line("info string book move");
    if (reportTimes_)
        out_.Line("info string search time " + std::to_string(result.cpuMs) + " ms processor, " +
                  std::to_string(result.last.ms) + " ms real");
    // Comes last, after the notes on book and times, because it closes the answer to "go".
    out_.Line("bestmove " + pgn::FENUtils::MoveToCoord(result.move));
}

// Prints a count for each root move as the core reports it and adds them up for the total, which
// is therefore known only at the end.
void UciDialect::Perft(uint64_t seq, int depth) {
    const auto start = std::chrono::steady_clock::now();
    uint64_t total = 0;
    const bool complete = core_.Perft(seq, depth, [&](int move, uint64_t count) {
        total += count;
        out_.Line(pgn::FENUtils::MoveToCoord(move) + ": " + std::to_string(count));
    });
    // A stopped count has printed only some of its moves, so no total is given.
    if (!complete) return Error("perft stopped");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ostringstream text;
    text << "\nNodes searched: " << total << "\ninfo string perft time "
         << static_cast<long long>(seconds * 1000) << " ms, "
         << static_cast<long long>(seconds > 0 ? total / seconds : 0) << " leaves/s";
    out_.Line(text.str());
}

void UciDialect::CmdDisplay() {
    const Chess::PositionStruct& pos = core_.Position();
    std::ostringstream board;
    for (int rank = ChessData::kRankTop; rank <= ChessData::kRankBottom; ++rank) {
        // Rows are numbered from the bottom, which gets 0, to match the coordinates of moves.
        board << (ChessData::kRankBottom - rank) << "  ";
        for (int file = ChessData::kFileLeft; file <= ChessData::kFileRight; ++file) {
            const int pc = pos.squares[ChessData::MakeSquare(file, rank)];
            char c = '.';
            // The low three bits choose the letter, and codes from 16 up are shifted to lower case
            // by 32: 17 has low bits 1, which gives 'A' and then 'a'. An empty square is 0 and
            // keeps its dot.
            if (pc != 0) c = static_cast<char>(kPieceChars[pc & 7] + (pc >= 16 ? 32 : 0));
            board << c << (file < ChessData::kFileRight ? " " : "");
        }
        board << "\n";
    }
    // The stream is set back to decimal after the key, as the hexadecimal setting would otherwise
    // stay on for what follows.
    board << "   a b c d e f g h i\n\nFen: " << pgn::FENUtils::ToFEN(pos) << "\nKey: " << std::hex
          << pos.zobrist->key << std::dec << "\nChecked: " << pos.Checked();
    out_.Line(board.str());
}

}  // namespace engine
