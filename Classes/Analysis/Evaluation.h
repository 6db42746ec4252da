// How an analysis reads to a person and to a record: the evaluation text
// ("+1.35", "红方3步杀"), the PGN comment "[%eval 1.35]" / "[%eval #-3]", and
// the winning chances behind the game review's move classes.
#pragma once

#include <string>
#include <vector>

#include "Analysis/AnalysisSource.h"
#include "Chess/Position.h"

namespace analysis {

// The evaluation from Red's side in UTF-8: pawns with a sign ("+1.35",
// "-0.40", "0.00"), "红方N步杀"/"黑方N步杀" for a forced mate, "红方胜"/"黑方胜"
// for a position already lost by the side to move.
std::string EvalText(const AnalysisLine& line);

// The value of a PGN comment's eval command: "1.35", "-0.40", "#5", "#-5";
// empty for a position already decided (no move left to play).
std::string PgnEvalValue(const AnalysisLine& line);
// Reads "[%eval V]" out of a comment; false when the comment holds none.
bool ReadPgnEval(const std::string& comment, AnalysisLine* line);
// The comment with its eval command replaced by "[%eval V]" (removed for an
// empty value); the rest of the comment is kept.
std::string WithPgnEval(const std::string& comment, const std::string& value);

// Red's chance to win, 0..1, on a logistic curve of the score: a pawn matters
// in a level game and hardly at all in a game already won or lost.
double RedWinningChance(const AnalysisLine& line);

// The Chinese texts (UTF-8) of the first `count` moves of `line` played from
// `pos`; they stop at a move the position cannot play.
std::vector<std::string> LineTexts(const Chess::PositionStruct& pos, const std::vector<int>& line, size_t count);

// True, with the line of the side to move having lost, when `pos` has no
// legal move left (in Xiangqi whether checked or not).
bool GameOverLine(const Chess::PositionStruct& pos, AnalysisLine* line);

}  // namespace analysis
