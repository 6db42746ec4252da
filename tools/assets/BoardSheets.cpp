// Frame names of the board layer's sheets and what goes into each.
#include "BoardSheets.h"

#include <string>
#include <vector>

#include "BoardArt.h"
#include "MarkerArt.h"
#include "PieceArt.h"

namespace assets {

namespace {

// Collects named frames for two sheets and hands each finished list to the writer. A piece or
// marker frame takes its name and its picture from the same arguments, so the two stay matched.
// The second list is started only after the first sheet has been written.
std::string PieceFrameName(int style, int side, int type) {
    // Style 2, side 1, type 3 gives "ChessStyle_2_BN.png", while style 0 drops the number and uses
    // the other prefix.
    std::string code = std::string(side == 0 ? "R" : "B") + kPieceLetters[type] + ".png";
    return style == 0 ? "chesspad_" + code : "ChessStyle_" + std::to_string(style) + "_" + code;
}

void AddPieceSet(std::vector<Frame>& frames, int style, Fonts& fonts) {
    for (int side = 0; side < 2; ++side) {
        for (int type = 0; type < kPieceTypes; ++type) {
            frames.push_back({PieceFrameName(style, side, type), DrawPiece(style, side, type, fonts)});
        }
    }
}

void AddMarkers(std::vector<Frame>& frames, int boardStyle) {
    for (Marker kind : {Marker::Selected, Marker::LastMove, Marker::Destination, Marker::Capture,
                        Marker::Check, Marker::Mate}) {
        frames.push_back({MarkerFrameName(kind, boardStyle), DrawMarker(kind, boardStyle)});
    }
}

}  // namespace

bool WriteBoardSheets(AssetWriter& out, Fonts& fonts) {
    std::vector<Frame> pad;
    pad.push_back({"chesspad_BOARD.png", DrawBoard(0, fonts)});
    AddPieceSet(pad, 0, fonts);
    AddMarkers(pad, 0);
    // A failed write ends the run here, before the second set is drawn.
    if (!out.WriteSheet("gamescene/chesspad/chesspad", pad, 1024)) return false;

    std::vector<Frame> styles;
    // Style 0 is already on the first sheet, so boards and piece sets both count from 1 here.
    for (int board = 1; board < kBoardStyles; ++board) {
        styles.push_back({"BoardStyle_Board_" + std::to_string(board) + ".png", DrawBoard(board, fonts)});
        AddMarkers(styles, board);
    }
    for (int style = 1; style < kPieceStyles; ++style) AddPieceSet(styles, style, fonts);
    return out.WriteSheet("gamescene/interfacestyle/interfacestyle", styles, 2048);
}

}  // namespace assets
