// Composes the preview pictures from the frames the writer kept.
#include "Preview.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "BoardArt.h"
#include "PieceArt.h"

namespace assets {

namespace {

// Start position, rank 0 at the top (Black), as letters of kPieceLetters
// with the side: 'b'/'r' prefix per entry, "." for empty.
const char* const kStart[10] = {
    "RNBAKABNR", ".........", ".C.....C.", "P.P.P.P.P", ".........",
    ".........", "P.P.P.P.P", ".C.....C.", ".........", "RNBAKABNR",
};

std::string PieceFrame(int style, int side, char letter) {
    std::string code = std::string(side == 0 ? "R" : "B") + letter + ".png";
    return style == 0 ? "chesspad_" + code : "ChessStyle_" + std::to_string(style) + "_" + code;
}

void Centred(Canvas& dst, const Canvas& src, float cx, float cy) {
    dst.Composite(src, int(std::lround(cx - src.Width() / 2.0f)), int(std::lround(cy - src.Height() / 2.0f)));
}

// A board image with the opening position, a selected piece and the
// markers of a last move, drawn the way the board layer places them.
Canvas BoardWithPieces(const AssetWriter& a, const std::string& boardFrame, int pieceStyle) {
    Canvas c = a.FrameImage(boardFrame);
    if (c.Width() == 0) return c;
    for (int rank = 0; rank < 10; ++rank) {
        for (int file = 0; file < 9; ++file) {
            char letter = kStart[rank][file];
            if (letter == '.') continue;
            int side = rank < 5 ? 1 : 0;
            // The preview shows the position after the central cannon opening.
            if (side == 0 && rank == 7 && file == 7) continue;
            Centred(c, a.FrameImage(PieceFrame(pieceStyle, side, letter)), GridX(file), GridY(rank));
        }
    }
    Centred(c, a.FrameImage(PieceFrame(pieceStyle, 0, 'C')), GridX(4), GridY(7));
    Centred(c, a.FrameImage("chesspad_SEL_MOVE.png"), GridX(7) - 1, GridY(7) - 1);
    Centred(c, a.FrameImage("chesspad_SEL_MOVE.png"), GridX(4) - 1, GridY(7) - 1);
    Centred(c, a.FrameImage("chesspad_SELECTED.png"), GridX(1) - 1, GridY(0) - 1);
    return c;
}

Canvas Half(const Canvas& src) {
    Canvas out(src.Width() / 2, src.Height() / 2);
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            Color s{0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const Color& p = src.At(2 * x + (k & 1), 2 * y + (k >> 1));
                s.r += p.r / 4, s.g += p.g / 4, s.b += p.b / 4, s.a += p.a / 4;
            }
            out.At(x, y) = s;
        }
    }
    return out;
}

void Place(Canvas& dst, const AssetWriter& a, const std::string& frame, float cx, float cyFromBottom) {
    Centred(dst, a.FrameImage(frame), cx, dst.Height() - cyFromBottom);
}

// The offline game screen as laid out at exactly 640 x 960.
Canvas OfflineScreen(const AssetWriter& a) {
    Canvas c(640, 960);
    c.Composite(a.FrameImage("main_bg.png"), 0, 0);
    const Canvas& strip = a.FrameImage("xiugaitop.png");
    Canvas board = BoardWithPieces(a, "chesspad_BOARD.png", 0);
    int stripH = strip.Height() ? strip.Height() : kStripHeight;
    int lower = int(std::lround(stripH * 1.2f));
    int boardTop = 960 - lower - kBoardHeight;
    c.Composite(strip, 0, boardTop - stripH);
    c.Composite(board, 0, boardTop);
    // The lower strip is stretched 1.2 times in height at this size.
    for (int y = 0; y < lower && strip.Height(); ++y) {
        for (int x = 0; x < strip.Width(); ++x) c.Blend(x, 960 - lower + y, strip.StraightAt(x, int(y / 1.2f)));
    }
    const Canvas& menu = a.FrameImage("menu.png");
    float w = float(menu.Width()), g = std::floor((640 - 4 * w) / 5);
    Place(c, a, "main_fanhui.png", 64, 0.92f * 960);
    Place(c, a, "menu.png", 0.88f * 640, 0.92f * 960);
    const char* bottom[] = {"xinju.png", "setting.png", "huiqi.png", "tishi.png"};
    for (int i = 0; i < 4; ++i) Place(c, a, bottom[i], (i + 0.5f) * w + (i + 1) * g, 0.14f * 960);
    return c;
}

}  // namespace

bool WritePreviews(const AssetWriter& a, const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool ok = OfflineScreen(a).SavePng(folder + "/asset-preview.png");

    const char* boards[kBoardStyles] = {"chesspad_BOARD.png", "BoardStyle_Board_1.png", "BoardStyle_Board_2.png",
                                        "BoardStyle_Board_3.png"};
    Canvas styles(kBoardWidth / 2 * 4, kBoardHeight / 2 * 2);
    for (int row = 0; row < 2; ++row) {
        for (int b = 0; b < kBoardStyles; ++b) {
            int pieceStyle = row == 0 ? b : (b == 0 ? 4 : (b + 2) % kPieceStyles);
            styles.Composite(Half(BoardWithPieces(a, boards[b], pieceStyle)), b * kBoardWidth / 2,
                             row * kBoardHeight / 2);
        }
    }
    ok = styles.SavePng(folder + "/asset-preview-styles.png") && ok;

    // Every piece of every set at full size, for a close look at the glyphs.
    Canvas pieces(kPieceSize * 14, kPieceSize * kPieceStyles);
    pieces.FillSdf([](float, float) { return -1.0f; }, Hex(0xB08850));
    for (int s = 0; s < kPieceStyles; ++s) {
        for (int i = 0; i < 14; ++i) {
            pieces.Composite(a.FrameImage(PieceFrame(s, i / 7, kPieceLetters[i % 7])), i * kPieceSize, s * kPieceSize);
        }
    }
    return pieces.SavePng(folder + "/asset-preview-pieces.png") && ok;
}

}  // namespace assets
