// Fairy-Stockfish dialogue and the replay of its solution in our rules core.
#include "Analyse.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "Chess/Position.h"
#include "Pgn/FENUtils.h"

namespace puzzles {
namespace {

constexpr long kScanNodes = 50000;
constexpr long kProofNodes = 3000000;

struct Line {
    bool seen = false;
    bool mate = false;
    int score = 0;  // mate distance in moves (negative: being mated) or centipawns
    long nodes = 0;
    long firstMateNodes = 0;  // nodes when this line first showed its final mate distance
    std::vector<std::string> pv;
};

// Fairy-Stockfish numbers ranks 1-10; our coordinates use 0-9 ("e10f10" -> "e9f9").
std::string FairyToOurs(const std::string& move) {
    std::string out;
    size_t i = 0;
    for (int part = 0; part < 2 && i < move.size(); ++part) {
        out += move[i++];
        size_t digits = i;
        while (digits < move.size() && std::isdigit(static_cast<unsigned char>(move[digits]))) ++digits;
        const int rank = std::atoi(move.substr(i, digits - i).c_str());
        out += static_cast<char>('0' + rank - 1);
        i = digits;
    }
    return out;
}

// Reads the search output up to "bestmove"; keeps the last report of each line.
bool Search(UciProcess& fairy, const std::string& fen, const std::string& go, int multipv, Line lines[2]) {
    fairy.Send("ucinewgame");
    fairy.Send("setoption name MultiPV value " + std::to_string(multipv));
    fairy.Send("position fen " + fen + " - - 0 1");
    fairy.Send(go);
    std::vector<std::string> output;
    if (!fairy.ReadUntil("bestmove", output)) return false;
    for (const std::string& text : output) {
        std::istringstream in(text);
        std::string word;
        in >> word;
        if (word != "info") continue;
        int index = 1;
        Line report;
        bool hasScore = false;
        while (in >> word) {
            if (word == "multipv") {
                in >> index;
            } else if (word == "score") {
                std::string kind;
                in >> kind >> report.score;
                report.mate = kind == "mate";
                hasScore = true;
            } else if (word == "nodes") {
                in >> report.nodes;
            } else if (word == "pv") {
                while (in >> word) report.pv.push_back(FairyToOurs(word));
            }
        }
        if (!hasScore || index < 1 || index > 2 || text.find("bound") != std::string::npos) continue;
        Line& line = lines[index - 1];
        const bool sameMate = line.seen && line.mate && report.mate && line.score == report.score;
        report.firstMateNodes = sameMate ? line.firstMateNodes : report.nodes;
        report.seen = true;
        line = report;
    }
    return true;
}

int ToMove(const std::string& text) {
    return pgn::FENUtils::CoordToMove(text.c_str(), text.size(), false);
}

// Plays the solution in our rules core: every move legal, Black mated at the end.
bool ReplayMates(const std::string& fen, const std::vector<std::string>& pv, int length, Analysis& analysis) {
    if (static_cast<int>(pv.size()) != 2 * length - 1) return false;
    Chess::PositionStruct position;
    pgn::FENUtils::FromFEN(&position, fen.c_str());
    bool allChecks = true;
    for (size_t i = 0; i < pv.size(); ++i) {
        const int move = ToMove(pv[i]);
        if (move == 0 || !position.LegalMove(move) || !position.MakeMove(move)) return false;
        if (i % 2 == 0 && !position.InCheck()) allChecks = false;
        if (i == 0) {
            analysis.firstIsCheck = position.InCheck() != 0;
            analysis.firstIsCapture = position.Captured() != 0;
        }
    }
    analysis.allChecks = allChecks;
    return position.side == 1 && position.IsMate();
}

}  // namespace

int ReplayedMateLength(const std::string& fen, const std::vector<std::string>& pv) {
    const int length = static_cast<int>(pv.size() + 1) / 2;
    Analysis replay;
    return length > 0 && ReplayMates(fen, pv, length, replay) ? length : 0;
}

namespace {

int PieceWorth(int piece) {
    switch (piece & 7) {
        case ChessData::ROOK:
            return 9;
        case ChessData::CANNON:
            return 5;
        case ChessData::KNIGHT:
            return 4;
        case ChessData::PAWN:
            return 1;
        case ChessData::ADVISOR:
        case ChessData::BISHOP:
            return 2;
        default:
            return 0;
    }
}

// The first move puts a rook, horse or cannon where Black may take it at once, for less in return.
bool IsSacrifice(const std::string& fen, const std::string& first) {
    Chess::PositionStruct position;
    pgn::FENUtils::FromFEN(&position, fen.c_str());
    const int move = ToMove(first);
    const int moved = position.squares[ChessData::Src(move)];
    const int taken = position.squares[ChessData::Dst(move)];
    const int type = moved & 7;
    if (type != ChessData::ROOK && type != ChessData::KNIGHT && type != ChessData::CANNON) return false;
    if (PieceWorth(taken) >= PieceWorth(moved)) return false;
    if (!position.MakeMove(move)) return false;
    int replies[ChessData::kMaxGenMoves];
    const int n = position.GenerateMoves(replies, true);
    for (int i = 0; i < n; ++i) {
        if (ChessData::Dst(replies[i]) != ChessData::Dst(move)) continue;
        if (position.MakeMove(replies[i])) return true;
    }
    return false;
}

}  // namespace

bool StartFairy(UciProcess& fairy, const std::string& program) {
    if (!fairy.Start(program)) return false;
    std::vector<std::string> output;
    fairy.Send("uci");
    if (!fairy.ReadUntil("uciok", output)) return false;
    fairy.Send("setoption name UCI_Variant value xiangqi");
    fairy.Send("setoption name Threads value 1");
    fairy.Send("setoption name Hash value 32");
    fairy.Send("isready");
    return fairy.ReadUntil("readyok", output);
}

Analysis Analyse(UciProcess& fairy, const Board& board, int maxLength) {
    Analysis result;
    const std::string fen = BoardToFen(board);
    Line scan[2];
    if (!Search(fairy, fen, "go depth 10 nodes " + std::to_string(kScanNodes), 1, scan)) {
        result.why = "engine failed";
        return result;
    }
    if (!scan[0].mate || scan[0].score <= 0 || scan[0].score > maxLength) {
        result.why = "no short forced mate";
        return result;
    }
    // Deeper, two lines: the shortest mate and whether a second first move also mates.
    Line deep[2];
    const int depth = std::min(2 * scan[0].score + 8, 40);
    Search(fairy, fen, "go depth " + std::to_string(depth) + " nodes " + std::to_string(kProofNodes), 2,
           deep);
    if (!deep[0].mate || deep[0].score <= 0) {
        result.why = "mate not confirmed";
        return result;
    }
    result.forcedMate = true;
    result.length = deep[0].score;
    // Any second first move that mates is a second solution, however long: the game
    // counts every mate as solved.
    result.unique = !(deep[1].seen && deep[1].mate && deep[1].score > 0);
    if (!result.unique) {
        result.why = "two winning first moves";
        return result;
    }
    // From a cleared engine and one line, so the count depends on the position alone.
    Line proof[2];
    Search(fairy, fen, "go mate " + std::to_string(result.length) + " nodes " + std::to_string(kProofNodes),
           1, proof);
    result.proofNodes = proof[0].firstMateNodes;
    if (!proof[0].mate || proof[0].score != result.length) {
        result.why = "go mate disagrees";
        return result;
    }
    if (proof[0].pv.empty() || deep[0].pv.empty() || proof[0].pv[0] != deep[0].pv[0]) {
        result.why = "first moves disagree";
        return result;
    }
    for (const auto* pv : {&proof[0].pv, &deep[0].pv}) {
        Analysis replay;
        if (ReplayMates(fen, *pv, result.length, replay)) {
            result.verified = true;
            result.pv = *pv;
            result.firstIsCheck = replay.firstIsCheck;
            result.firstIsCapture = replay.firstIsCapture;
            result.allChecks = replay.allChecks;
            break;
        }
    }
    if (!result.verified) {
        result.why = "solution does not replay to mate";
        return result;
    }
    result.firstIsSacrifice = IsSacrifice(fen, result.pv[0]);
    result.failingChecks = CountOtherChecks(fen, result.pv[0]);
    return result;
}

namespace {

// The score of the last completed iteration (side to move's view; none when the
// engine answered without searching) and the move of a fixed-depth search.
struct EngineAnswer {
    bool hasScore;
    int score;
    std::string best;
};

EngineAnswer SearchOurs(ai_Chess::CAiPlayer& engine, const std::string& fen, const std::string& firstMove,
                        int depth) {
    Chess::PositionStruct pos;
    pgn::FENUtils::FromFEN(&pos, fen.c_str());
    if (!firstMove.empty() && !pos.MakeMove(pgn::FENUtils::CoordToMove(firstMove.c_str(), 4, false)))
        return EngineAnswer{false, 0, ""};
    ai_Chess::SearchLimits limits;
    limits.depth = depth;
    limits.useBook = false;
    const ai_Chess::SearchResult result = engine.SearchMain(pos, limits);
    return EngineAnswer{result.last.depth > 0, result.last.score, pgn::FENUtils::MoveToCoord(result.move)};
}

}  // namespace

// Our engine needs one ply more than the mate's length to see the mate at its last move.
// A decisive score (beyond 9800) counts: it also covers wins by the ban on perpetual check.
// With a single legal move the engine answers without a search; then the reply is searched.
bool OurEngineFindsMate(ai_Chess::CAiPlayer& engine, const std::string& fen, const std::vector<std::string>& pv) {
    const int length = static_cast<int>(pv.size() + 1) / 2;
    const EngineAnswer first = SearchOurs(engine, fen, "", 2 * length);
    if (first.best != pv[0]) return false;
    if (first.hasScore) return first.score > ai_Chess::WIN_VALUE;
    if (length == 1) return true;
    const EngineAnswer reply = SearchOurs(engine, fen, pv[0], 2 * length - 1);
    return reply.hasScore && reply.score < -ai_Chess::WIN_VALUE;
}

}  // namespace puzzles
