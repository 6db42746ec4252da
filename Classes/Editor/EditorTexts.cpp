// Texts of the position editor.
#include "Editor/EditorTexts.h"

#include "Chess/ChessData.h"

// Refresh puts entry 2 or 3 on the one side button, depending on who moves first, so those two
// captions share a button and must stay next to each other.
const char* const pChrFurnishButtons[6] = {"清空", "初始局面", "先走：红方", "先走：黑方", "完成", "保存"};
const char* const pChrFurnishTitle = "摆设棋局";
const char* const pChrFurnishHint = "选下方棋子后点棋盘摆放，点棋盘上的棋子取回";
const char* const pChrPieceNames[2][7] = {{"帅", "仕", "相", "马", "车", "炮", "兵"},
                                          {"将", "士", "象", "马", "车", "炮", "卒"}};

namespace editor {

namespace {

const char* SideName(int side) {
    return side == 0 ? "红方" : "黑方";
}

// A type outside 0 to 6 falls back to entry 0, the king, so the table is never read past its end.
// A side other than 0 counts as Black.
std::string Name(int side, int type) {
    return pChrPieceNames[side != 0 ? 1 : 0][type >= 0 && type < 7 ? type : 0];
}

}  // namespace

// The piece is named as the faulty side calls it: side 1 and type 6 give 卒, side 0 gives 兵.
// sideToMove matters only for kOpponentInCheck, whose sentence names both the side to move and the
// side in check.
std::string SetupFaultText(const Chess::SetupFault& fault, int sideToMove) {
    using Chess::SetupRule;
    const int side = fault.side;
    switch (fault.rule) {
        case SetupRule::kLegal:
            return "";
        case SetupRule::kKingMissing:
            return std::string(SideName(side)) + "缺少" + Name(side, ChessData::KING);
        case SetupRule::kTooManyKings:
            return std::string(SideName(side)) + "只能有一个" + Name(side, ChessData::KING);
        case SetupRule::kKingOutsidePalace:
            return Name(side, ChessData::KING) + "必须在九宫之内";
        case SetupRule::kKingsFacing:
            return "将帅不能在同一直线上照面";
        case SetupRule::kTooManyPieces:
            return std::string(SideName(side)) + "最多只能有" +
                   std::to_string(Chess::kSetupPieceLimits[fault.type]) + "个" + Name(side, fault.type);
        case SetupRule::kAdvisorOffPoint:
            return Name(side, ChessData::ADVISOR) + "只能摆在九宫的斜线上";
        case SetupRule::kElephantOffPoint:
            return Name(side, ChessData::BISHOP) + "只能摆在本方的七个" + Name(side, ChessData::BISHOP) +
                   "位上";
        case SetupRule::kPawnOffPoint:
            return "未过河的" + Name(side, ChessData::PAWN) + "只能在原位或前进一步";
        case SetupRule::kOpponentInCheck:
            return std::string("轮到") + SideName(sideToMove) + "走时，" + SideName(side) + "不能被将军";
    }
    // Reached only by a rule value that has no case above; it reads like a legal set-up, with an
    // empty text.
    return "";
}

std::string NoMoveText(int sideToMove) {
    return std::string(SideName(sideToMove)) + "已无棋可走，不能开始对局";
}

// Splits a piece code into side and type: 22 is at least 16, so Black, and 22 & 7 is 6, which
// gives 黑方的卒已经摆完了.
std::string NoneLeftText(int code) {
    const int side = code >= 16 ? 1 : 0;
    return std::string(SideName(side)) + "的" + Name(side, code & 7) + "已经摆完了";
}

}  // namespace editor
