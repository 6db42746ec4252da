// Command handling of the engine front end.
#include "Uci.h"

#include <chrono>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "AI/AiPlayer.h"
#include "Chess/Perft.h"
#include "Pgn/FENUtils.h"

namespace uci {

namespace {

constexpr int kMaxPerftDepth = 8;
constexpr int kMaxPvMoves = 32;
// "go" without a depth searches as deep as the clock allows.
constexpr int kDefaultDepth = ai_Chess::kMaxSearchDepth;
// The game's limit: one second of processor time per move.
constexpr long kDefaultTimeLimitMs = 1000;
constexpr long kClockTicksPerMs = 1000;

bool ParseInt(const std::string& text, long low, long high, long& value) {
    if (text.empty() || text.size() > 10) return false;
    std::size_t used = 0;
    try {
        value = std::stol(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size() && value >= low && value <= high;
}

const char* kPieceChars = "KABNRCP";

}  // namespace

Session::Session(std::ostream& out) : out_(out), depth_(kDefaultDepth), timeLimitMs_(kDefaultTimeLimitMs) {
    pos_.Startup();
}

void Session::Error(const std::string& message) { out_ << "info string " << message << std::endl; }

bool Session::Execute(const std::string& line) {
    std::istringstream args(line);
    std::string cmd;
    if (!(args >> cmd)) return true;
    if (cmd == "quit") return false;
    if (cmd == "uci") {
        out_ << "id name ZERoduz\nid author ZERoduz developers\n"
             << "option name Depth type spin default " << kDefaultDepth << " min 1 max " << ai_Chess::kMaxSearchDepth
             << "\noption name OwnBook type check default true\n"
             << "option name TimeLimitMs type spin default " << kDefaultTimeLimitMs << " min 0 max 3600000\nuciok"
             << std::endl;
    } else if (cmd == "isready") {
        out_ << "readyok" << std::endl;
    } else if (cmd == "ucinewgame") {
        pos_.Startup();
    } else if (cmd == "position") {
        CmdPosition(args);
    } else if (cmd == "go") {
        CmdGo(args);
    } else if (cmd == "setoption") {
        CmdSetOption(args);
    } else if (cmd == "bench") {
        std::string word;
        long depth = 0;
        if (args >> word && !ParseInt(word, 1, ai_Chess::kMaxSearchDepth, depth)) {
            Error("bench: depth must be 1.." + std::to_string(ai_Chess::kMaxSearchDepth));
        } else {
            Bench(static_cast<int>(depth));
        }
    } else if (cmd == "d") {
        CmdDisplay();
    } else {
        Error("unknown command: " + cmd);
    }
    return true;
}

void Session::Loop(std::istream& in) {
    std::string line;
    while (std::getline(in, line)) {
        if (!Execute(line)) break;
    }
}

void Session::CmdPosition(std::istream& args) {
    std::string word;
    if (!(args >> word)) return Error("position: expected startpos or fen");
    std::string fen;
    if (word == "startpos") {
        fen = pgn::FENUtils::kStartFen;
        args >> word;
    } else if (word == "fen") {
        std::vector<std::string> fields;
        while (args >> word && word != "moves") fields.push_back(word);
        if (fields.empty()) return Error("position fen: missing FEN text");
        // Move counters after the side letter are accepted and ignored.
        fen = fields[0] + (fields.size() > 1 ? " " + fields[1] : "");
        if (fields[0].find('/') == std::string::npos || fields[0].size() > 90)
            return Error("position fen: not a FEN board: " + fields[0]);
        if (fields.size() > 1 && fields[1] != "w" && fields[1] != "b" && fields[1] != "r")
            return Error("position fen: side must be w or b: " + fields[1]);
        if (fields.size() > 1 && fields[1] == "r") fen = fields[0] + " w";
    } else {
        return Error("position: expected startpos or fen, got " + word);
    }
    if (args && word != "moves") return Error("position: expected moves, got " + word);

    // Build the new position aside so a bad move leaves the current one untouched.
    Chess::PositionStruct next;
    pgn::FENUtils::FromFEN(&next, fen.c_str());
    while (args >> word) {
        const int mv = word.size() == 4 ? pgn::FENUtils::CoordToMove(word.c_str(), word.size(), false) : 0;
        if (mv == 0) return Error("position: malformed move " + word);
        if (!next.HasHistoryRoom()) return Error("position: too many moves at " + word);
        if (!next.LegalMove(mv) || !next.MakeMove(mv)) return Error("position: illegal move " + word);
        // As on the board: no repetition reaches back across a capture, and
        // restarting the list keeps long games within its capacity.
        if (next.Captured()) next.SetIrrev();
    }
    pos_.CopyFrom(next);
}

void Session::CmdGo(std::istream& args) {
    std::string word;
    if (!(args >> word)) return Search(depth_, timeLimitMs_ * kClockTicksPerMs);
    std::string value;
    args >> value;
    std::string extra;
    if (args >> extra) return Error("go: unexpected " + extra);
    long number = 0;
    if (word == "perft") {
        if (!ParseInt(value, 1, kMaxPerftDepth, number))
            return Error("go perft: depth must be 1.." + std::to_string(kMaxPerftDepth));
        return Perft(static_cast<int>(number));
    }
    if (word == "depth") {
        if (!ParseInt(value, 1, ai_Chess::kMaxSearchDepth, number))
            return Error("go depth: depth must be 1.." + std::to_string(ai_Chess::kMaxSearchDepth));
        // A fixed depth is searched to the end, whatever the clock says.
        return Search(static_cast<int>(number), 0);
    }
    Error("go: unsupported mode " + word);
}

void Session::CmdSetOption(std::istream& args) {
    std::string word, name, value;
    if (!(args >> word) || word != "name" || !(args >> name) || !(args >> word) || word != "value" ||
        !(args >> value))
        return Error("setoption: expected: setoption name <Depth|OwnBook|TimeLimitMs> value <v>");
    long number = 0;
    if (name == "Depth") {
        if (!ParseInt(value, 1, ai_Chess::kMaxSearchDepth, number))
            return Error("setoption Depth: must be 1.." + std::to_string(ai_Chess::kMaxSearchDepth));
        depth_ = static_cast<int>(number);
    } else if (name == "TimeLimitMs") {
        if (!ParseInt(value, 0, 3600000, number)) return Error("setoption TimeLimitMs: must be 0..3600000");
        timeLimitMs_ = number;
    } else if (name == "OwnBook") {
        if (value != "true" && value != "false") return Error("setoption OwnBook: must be true or false");
        ownBook_ = value == "true";
    } else {
        Error("setoption: unknown option " + name);
    }
}

void Session::Search(int depth, long timeLimitTicks) {
    ai_Chess::CAiPlayer* ai = ai_Chess::CAiPlayer::ShareAI();
    ai->SetPositionStruct(&pos_, depth);
    ai->SetTimeLimit(timeLimitTicks);
    ai->SetUseBook(ownBook_);
    ai->SetIterationReport(ReportIteration, this);
    searchStart_ = std::chrono::steady_clock::now();
    const int move = ai->SearchMain();
    ai->SetIterationReport(nullptr, nullptr);
    if (ai->LastFromBook()) out_ << "info string book move" << std::endl;
    out_ << "bestmove " << pgn::FENUtils::MoveToCoord(move) << std::endl;
}

void Session::ReportIteration(void* context, int depth, int score) {
    Session& session = *static_cast<Session*>(context);
    ai_Chess::CAiPlayer* ai = ai_Chess::CAiPlayer::ShareAI();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - session.searchStart_).count();
    const uint64_t nodes = ai->Nodes();
    int pv[kMaxPvMoves];
    const int pvLength = ai->PrincipalVariation(pv, kMaxPvMoves);
    std::ostringstream line;
    line << "info depth " << depth << " score cp " << score << " nodes " << nodes << " nps "
         << static_cast<uint64_t>(seconds > 0 ? nodes / seconds : 0) << " time "
         << static_cast<long long>(seconds * 1000) << " pv";
    for (int i = 0; i < pvLength; ++i) line << " " << pgn::FENUtils::MoveToCoord(pv[i]);
    session.out_ << line.str() << std::endl;
}

void Session::Perft(int depth) {
    const auto start = std::chrono::steady_clock::now();
    int moves[ChessData::kMaxGenMoves];
    const int n = pos_.GenerateMoves(moves);
    uint64_t total = 0;
    for (int i = 0; i < n; ++i) {
        if (!pos_.MakeMove(moves[i])) continue;
        const uint64_t count = Chess::Perft(pos_, depth - 1);
        pos_.UndoMakeMove();
        total += count;
        out_ << pgn::FENUtils::MoveToCoord(moves[i]) << ": " << count << "\n";
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out_ << "\nNodes searched: " << total << std::endl;
    out_ << "info string perft time " << static_cast<long long>(seconds * 1000) << " ms, "
         << static_cast<long long>(seconds > 0 ? total / seconds : 0) << " leaves/s" << std::endl;
}

void Session::CmdDisplay() {
    std::ostringstream board;
    for (int rank = ChessData::kRankTop; rank <= ChessData::kRankBottom; ++rank) {
        board << (ChessData::kRankBottom - rank) << "  ";
        for (int file = ChessData::kFileLeft; file <= ChessData::kFileRight; ++file) {
            const int pc = pos_.squares[ChessData::MakeSquare(file, rank)];
            char c = '.';
            if (pc != 0) c = static_cast<char>(kPieceChars[pc & 7] + (pc >= 16 ? 32 : 0));
            board << c << (file < ChessData::kFileRight ? " " : "");
        }
        board << "\n";
    }
    board << "   a b c d e f g h i\n";
    out_ << board.str() << "\nFen: " << pgn::FENUtils::ToFEN(pos_) << "\nKey: " << std::hex
         << pos_.zobrist->key << std::dec << "\nChecked: " << pos_.Checked() << std::endl;
}

}  // namespace uci
