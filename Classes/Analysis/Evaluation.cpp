// Evaluation texts, the PGN eval command and the winning-chance curve.
#include "Analysis/Evaluation.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Pgn/PGNFile.h"

namespace analysis {

namespace {

// Converts analysed lines, scored from Red's side, into text for people, eval commands for a
// record and Red's chance to win, and reads those commands back. A forced mate carries a move
// count beside a score of plus or minus kMateCp, while a finished game has that score and a count
// of 0, so the text functions test the count first. Move texts come from replaying the line on a
// copy of the position.
constexpr const char* kEvalOpen = "[%eval ";

// The logistic slope per centipawn: a pawn up in a level game is about a 60 %
// chance, a horse up about 85 %.
constexpr double kChanceSlope = 0.004;

bool Decided(const AnalysisLine& line) {
    return line.scoreCp >= kMateCp || line.scoreCp <= -kMateCp;
}

std::string Pawns(int cp, bool plusSign) {
    char text[32];
    std::snprintf(text, sizeof text, plusSign && cp > 0 ? "%+.2f" : "%.2f", cp / 100.0);
    return text;
}

}  // namespace

std::string EvalText(const AnalysisLine& line) {
    if (line.mate > 0) return "红方" + std::to_string(line.mate) + "步杀";
    if (line.mate < 0) return "黑方" + std::to_string(-line.mate) + "步杀";
    if (Decided(line)) return line.scoreCp > 0 ? "红方胜" : "黑方胜";
    return Pawns(line.scoreCp, true);
}

std::string PgnEvalValue(const AnalysisLine& line) {
    if (line.mate != 0) return "#" + std::to_string(line.mate);
    if (Decided(line)) return std::string();
    return Pawns(line.scoreCp, false);
}

bool ReadPgnEval(const std::string& comment, AnalysisLine* line) {
    const size_t at = comment.find(kEvalOpen);
    if (at == std::string::npos) return false;
    const char* value = comment.c_str() + at + std::char_traits<char>::length(kEvalOpen);
    char* end = nullptr;
    AnalysisLine read;
    if (*value == '#') {
        const long moves = std::strtol(value + 1, &end, 10);
        if (end == value + 1 || moves == 0) return false;
        read.mate = static_cast<int>(moves);
        read.scoreCp = moves > 0 ? kMateCp : -kMateCp;
    } else {
        const double pawns = std::strtod(value, &end);
        if (end == value || !std::isfinite(pawns)) return false;
        // Rounding undoes binary error: "0.29" times 100 is 28.999999999999996, which a bare cast
        // would cut to 28.
        const double cp = std::round(pawns * 100);
        // Kept one short of kMateCp on both sides, so that a value given in pawns is not taken by
        // Decided for a finished game.
        read.scoreCp = static_cast<int>(std::fmax(-kMateCp + 1, std::fmin(kMateCp - 1, cp)));
    }
    if (*end != ']') return false;
    *line = read;
    return true;
}

std::string WithPgnEval(const std::string& comment, const std::string& value) {
    std::string rest = comment;
    const size_t at = rest.find(kEvalOpen);
    if (at != std::string::npos) {
        const size_t close = rest.find(']', at);
        // An unclosed command runs to the end of the comment. Spaces after a closed one go too:
        // "[%eval 0.20] good" leaves "good", ready for the new command and one space.
        size_t end = close == std::string::npos ? rest.size() : close + 1;
        while (end < rest.size() && rest[end] == ' ') ++end;
        rest.erase(at, end - at);
    }
    if (value.empty()) return rest;
    const std::string command = kEvalOpen + value + "]";
    return rest.empty() ? command : command + " " + rest;
}

double RedWinningChance(const AnalysisLine& line) {
    if (Decided(line)) return line.scoreCp > 0 ? 1.0 : 0.0;
    // A level score gives 0.5, +100 about 0.60 and -100 about 0.40.
    return 1.0 / (1.0 + std::exp(-kChanceSlope * line.scoreCp));
}

std::vector<std::string> LineTexts(const Chess::PositionStruct& pos, const std::vector<int>& line, size_t count) {
    std::vector<std::string> texts;
    const pgn::PGNFile record;
    auto play = std::make_unique<Chess::PositionStruct>();
    play->CopyFrom(pos);
    for (size_t i = 0; i < line.size() && texts.size() < count; ++i) {
        if (!play->LegalMove(line[i]) || !play->HasHistoryRoom()) break;
        // The text depends on where the pieces stand before the move, so it is made ahead of
        // MakeMove.
        const std::string text = record.ToUTF8(record.MoveText(line[i], *play));
        if (!play->MakeMove(line[i])) break;
        texts.push_back(text);
    }
    return texts;
}

bool GameOverLine(const Chess::PositionStruct& pos, AnalysisLine* line) {
    Chess::PositionStruct probe;
    probe.CopyFrom(pos);
    if (!probe.IsMate()) return false;
    *line = AnalysisLine();
    // The side to move has lost, so Red to move gives -kMateCp. The mate count stays 0, which
    // makes EvalText name the winner and PgnEvalValue return an empty value.
    line->scoreCp = pos.side == 0 ? -kMateCp : kMateCp;
    return true;
}

}  // namespace analysis
