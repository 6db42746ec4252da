// Command handling of the engine front end.
#include "Uci.h"

#include <chrono>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "Chess/Perft.h"
#include "Pgn/FENUtils.h"

namespace uci {

namespace {

constexpr int kMaxPerftDepth = 8;

const char* kPieceChars = "KABNRCP";

}  // namespace

Session::Session(std::ostream& out) : out_(out) { pos_.Startup(); }

void Session::Error(const std::string& message) { out_ << "info string " << message << std::endl; }

bool Session::Execute(const std::string& line) {
    std::istringstream args(line);
    std::string cmd;
    if (!(args >> cmd)) return true;
    if (cmd == "quit") return false;
    if (cmd == "uci") {
        out_ << "id name ZERoduz\nid author ZERoduz developers\nuciok" << std::endl;
    } else if (cmd == "isready") {
        out_ << "readyok" << std::endl;
    } else if (cmd == "ucinewgame") {
        pos_.Startup();
    } else if (cmd == "position") {
        CmdPosition(args);
    } else if (cmd == "go") {
        CmdGo(args);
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
        if (!next.LegalMove(mv) || !next.MakeMove(mv)) return Error("position: illegal move " + word);
    }
    pos_.CopyFrom(next);
}

void Session::CmdGo(std::istream& args) {
    std::string word;
    args >> word;
    if (word == "perft") {
        int depth = 0;
        if (!(args >> depth) || depth < 1 || depth > kMaxPerftDepth)
            return Error("go perft: depth must be 1.." + std::to_string(kMaxPerftDepth));
        return Perft(depth);
    }
    Error("go: unsupported mode " + word);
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
