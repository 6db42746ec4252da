// Composes the preview pictures from the frames the writer kept.
#include "Preview.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "BoardArt.h"
#include "PieceArt.h"
#include "Text.h"

namespace assets {

namespace {

// Start position, rank 0 at the top: letters of kPieceLetters, "." for an
// empty point; ranks 0-4 hold Black, 5-9 Red.
const char* const kStart[10] = {
    "RNBAKABNR", ".........", ".C.....C.", "P.P.P.P.P", ".........",
    ".........", "P.P.P.P.P", ".C.....C.", ".........", "RNBAKABNR",
};

// Style 0 uses the "chesspad_" prefix and the other styles carry their number: (0, 0, 'K') gives
// "chesspad_RK.png" and (2, 1, 'N') gives "ChessStyle_2_BN.png". The result must match the
// writer's frame names exactly, since it is the lookup key.
std::string PieceFrame(int style, int side, char letter) {
    std::string code = std::string(side == 0 ? "R" : "B") + letter + ".png";
    return style == 0 ? "chesspad_" + code : "ChessStyle_" + std::to_string(style) + "_" + code;
}

// Turns a centre into the top-left corner that Composite takes, rounded to whole pixels: a 72
// pixel piece centred at x = 100 starts at 64.
void Centred(Canvas& dst, const Canvas& src, float cx, float cy) {
    dst.Composite(src, int(std::lround(cx - src.Width() / 2.0f)), int(std::lround(cy - src.Height() / 2.0f)));
}

// A board image with the opening position, a selected piece and the
// markers of a last move, drawn the way the board layer places them.
Canvas BoardWithPieces(const AssetWriter& a, const std::string& boardFrame, int pieceStyle) {
    // A copy, so the pieces drawn below do not end up in the writer's own board frame.
    Canvas c = a.FrameImage(boardFrame);
    // With no board image there is nothing to draw on, and the caller gets the empty canvas back.
    if (c.Width() == 0) return c;
    for (int rank = 0; rank < 10; ++rank) {
        for (int file = 0; file < 9; ++file) {
            char letter = kStart[rank][file];
            if (letter == '.') continue;
            // kStart uses the same letters for both sides, so the colour comes from the rank
            // alone.
            int side = rank < 5 ? 1 : 0;
            // The preview shows the position after the central cannon opening.
            if (side == 0 && rank == 7 && file == 7) continue;
            Centred(c, a.FrameImage(PieceFrame(pieceStyle, side, letter)), GridX(file), GridY(rank));
        }
    }
    // The cannon left out of the loop at file 7 is drawn here on the central file, 4. The piece
    // count stays at 32.
    Centred(c, a.FrameImage(PieceFrame(pieceStyle, 0, 'C')), GridX(4), GridY(7));
    // Markers go on after the pieces and so lie over them: one on the point the cannon left, one
    // on the point it reached. The selection on file 1, rank 0 is a black horse, as if Black were
    // about to reply.
    Centred(c, a.FrameImage("chesspad_SEL_MOVE.png"), GridX(7) - 1, GridY(7) - 1);
    Centred(c, a.FrameImage("chesspad_SEL_MOVE.png"), GridX(4) - 1, GridY(7) - 1);
    Centred(c, a.FrameImage("chesspad_SELECTED.png"), GridX(1) - 1, GridY(0) - 1);
    return c;
}

// Box filter: each output pixel is the mean of a 2 x 2 block, so (3, 5) averages columns 6-7 and
// rows 10-11. An odd last row or column is dropped.
Canvas Half(const Canvas& src) {
    Canvas out(src.Width() / 2, src.Height() / 2);
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            Color s{0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                // The low bit of k picks the column and the high bit the row, which visits the
                // block's four pixels in turn.
                const Color& p = src.At(2 * x + (k & 1), 2 * y + (k >> 1));
                s.r += p.r / 4, s.g += p.g / 4, s.b += p.b / 4, s.a += p.a / 4;
            }
            out.At(x, y) = s;
        }
    }
    return out;
}

// Takes the height from the bottom edge, whereas Canvas rows count from the top. On a 960 high
// canvas, 0.92 * 960 = 883.2 becomes about 76.8 from the top.
void Place(Canvas& dst, const AssetWriter& a, const std::string& frame, float cx, float cyFromBottom) {
    Centred(dst, a.FrameImage(frame), cx, dst.Height() - cyFromBottom);
}

// The offline game screen as laid out at exactly 640 x 960.
Canvas OfflineScreen(const AssetWriter& a) {
    Canvas c(640, 960);
    c.Composite(a.FrameImage("main_bg.png"), 0, 0);
    const Canvas& strip = a.FrameImage("xiugaitop.png");
    Canvas board = BoardWithPieces(a, "chesspad_BOARD.png", 0);
    // The layout is stacked from the bottom: lower strip, board, upper strip. The fallback height
    // keeps the board in its place when the strip image is empty.
    int stripH = strip.Height() ? strip.Height() : kStripHeight;
    int lower = int(std::lround(stripH * 1.2f));
    int boardTop = 960 - lower - kBoardHeight;
    c.Composite(strip, 0, boardTop - stripH);
    c.Composite(board, 0, boardTop);
    // The lower strip is stretched 1.2 times in height at this size.
    for (int y = 0; y < lower && strip.Height(); ++y) {
        // Nearest-row sampling: for a strip 100 high, lower is 120 and the last row, 119, reads
        // source row 99. Because lower is 1.2 times the height rounded to nearest, the index stays
        // below the strip's height.
        for (int x = 0; x < strip.Width(); ++x)
            c.Blend(x, 960 - lower + y, strip.StraightAt(x, int(y / 1.2f)));
    }
    const Canvas& menu = a.FrameImage("menu.png");
    // Four buttons of the menu button's width share 640 pixels with five equal gaps. With w = 100,
    // g is 48 and the centres fall at 98, 246, 394 and 542, leaving 48 at the right edge.
    float w = float(menu.Width()), g = std::floor((640 - 4 * w) / 5);
    Place(c, a, "main_fanhui.png", 64, 0.92f * 960);
    Place(c, a, "menu.png", 0.88f * 640, 0.92f * 960);
    const char* bottom[] = {"xinju.png", "setting.png", "huiqi.png", "tishi.png"};
    for (int i = 0; i < 4; ++i) Place(c, a, bottom[i], (i + 0.5f) * w + (i + 1) * g, 0.14f * 960);
    return c;
}

// Bilinear resize, for panels the screens stretch.
Canvas Resized(const Canvas& src, int w, int h) {
    Canvas out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Maps pixel centres rather than corners, so the picture does not shift when scaled.
            // Going from 2 to 4 pixels wide, x = 0 samples at -0.25 and x = 3 at 1.25.
            float sx = (x + 0.5f) * src.Width() / w - 0.5f, sy = (y + 0.5f) * src.Height() / h - 0.5f;
            int x0 = std::max(0, int(std::floor(sx))), y0 = std::max(0, int(std::floor(sy)));
            // At the borders both neighbours become the same edge pixel, and clamping the weights
            // below keeps a position such as -0.25 from extrapolating.
            int x1 = std::min(src.Width() - 1, x0 + 1), y1 = std::min(src.Height() - 1, y0 + 1);
            float tx = Clamp01(sx - x0), ty = Clamp01(sy - y0);
            Color a = Mix(src.At(x0, y0), src.At(x1, y0), tx), b = Mix(src.At(x0, y1), src.At(x1, y1), tx);
            out.At(x, y) = Mix(a, b, ty);
        }
    }
    return out;
}

// Right-aligned label ending at x.
void RightText(Canvas& c, Fonts& fonts, int size, const std::string& text, float x, float cy,
               const Color& color) {
    // The text has to be rendered first, because its width decides where it starts.
    Canvas ink = fonts.Ink(Face::Hei, size, text);
    c.CompositeTinted(ink, int(x - ink.Width()), int(cy - ink.Height() / 2.0f), color);
}

// The title screen, and the new-game dialog, the game menu and a level list
// laid out roughly as the screens place them, with their texts in the colours
// the screens use, to judge contrast.
Canvas TitleScreen(const AssetWriter& a) {
    Canvas c = a.FrameImage("main_bg.png");
    // The height is worked out from the bottom and then flipped: 960 * 14 / 19 + 80 is about 787,
    // which puts the logo's centre about 173 from the top.
    Centred(c, a.FrameImage("logo.png"), 320, 960 - (960 * 14 / 19.0f + 80));
    Centred(c, Resized(a.FrameImage("duiyi.png"), 308, 106), 320, 480);
    return c;
}

Canvas DialogScreen(const AssetWriter& a, Fonts& fonts) {
    Canvas c = a.FrameImage("main_bg.png");
    const Canvas& panel = a.FrameImage("popupwindow.png");
    int top = 150, left = 25;
    c.Composite(Resized(panel, panel.Width(), int(panel.Height() * 0.77f * 1.2f)), left, top);
    // Converts dialog coordinates, with y growing upwards from the panel's top, to canvas ones.
    // The origin is (10, 150), so at(300, -50) is (310, 200).
    auto at = [&](float x, float y) { return std::make_pair(left - 15 + x, top - y); };
    auto p = at(300, -50);
    Centred(c, a.FrameImage("xinjuSetting.png"), p.first, p.second);
    const char* labels[] = {"红方:", "黑方:", "电脑水平:", "红方让子:"};
    const char* values[] = {"棋手", "电脑", "特级大师", "让单马"};
    for (int i = 0; i < 4; ++i) {
        // Rows are 100 apart, at canvas heights 310, 410, 510 and 610. Labels end at x = 250 and
        // values are placed at x = 440.
        auto row = at(0, -160 - 100 * i);
        if (i > 0) Centred(c, a.FrameImage("m_line.png"), at(300, 0).first, row.second + 50);
        RightText(c, fonts, 38, labels[i], at(240, 0).first, row.second, Hex(0x182115));
        // Only the last two values sit on a button, which must be drawn before its white text.
        if (i >= 2) Centred(c, Resized(a.FrameImage("btnBg.png"), 168, 58), at(430, 0).first, row.second);
        DrawText(c, fonts, Face::Hei, 38, values[i], at(430, 0).first, row.second, Hex(0xFFFFFF));
    }
    Centred(c, Resized(a.FrameImage("queding.png"), 175, 70), at(168, 0).first, at(0, -560).second);
    Centred(c, Resized(a.FrameImage("quxiao.png"), 175, 70), at(444, 0).first, at(0, -560).second);
    return c;
}

// The menu is drawn over a complete game screen, so the panel is judged against the background it
// really covers.
Canvas MenuScreen(const AssetWriter& a, Fonts& fonts) {
    Canvas c = OfflineScreen(a);
    const Canvas& panel = a.FrameImage("popupwindow.png");
    Canvas half = Resized(panel, panel.Width(), panel.Height() / 2);
    Centred(c, half, 320, 480);
    const char* icons[] = {"turn.png",     "load.png",     "save.png",      "furnish.png",
                           "check_qp.png", "func_set.png", "soft_info.png", "quit.png"};
    const char* labels[] = {"翻转棋盘", "载入对局", "保存对局", "摆设棋局",
                            "查看棋谱", "系统设置", "软件信息", "退出游戏"};
    for (int k = 0; k < 8; ++k) {
        // Two rows of four: x runs 106, 248, 390, 532, and y is 391 for the first four icons and
        // 528 for the rest, with each label 60 below its icon.
        float x = 106 + (k % 4) * 142, y = 960 - (k < 4 ? 569 : 432);
        Centred(c, a.FrameImage(icons[k]), x, y);
        DrawText(c, fonts, Face::Hei, 26, labels[k], x, y + 60, Hex(0xFFFFFF));
    }
    return c;
}

Canvas ListScreen(const AssetWriter& a, Fonts& fonts) {
    Canvas c = a.FrameImage("main_bg.png");
    c.Composite(a.FrameImage("popupwindow.png"), 15, 120);
    Centred(c, a.FrameImage("doc_icon.png"), 70, 170);
    Centred(c, a.FrameImage("shafadaquantitle.png"), 300, 170);
    DrawText(c, fonts, Face::Hei, 32, "挑战成功: 3/120", 320, 225, Hex(0xFBFB00));
    const char* titles[] = {"双车错杀", "马后炮", "闷宫杀", "铁门栓", "天地炮", "卧槽马"};
    for (int i = 0; i < 6; ++i) {
        // Everything in a row is placed from its bottom edge, rowTop + 80. Row 0 ends at 330,
        // where its separator line is centred.
        float rowTop = 250 + 80 * i;
        // The highlight bar marks the fourth row, the first one without a pass mark, and goes down
        // before the row's text so as not to cover it.
        if (i == 3) Centred(c, Resized(a.FrameImage("m_line.png"), 462, 64), 80 + 188, rowTop + 80 - 39);
        Canvas ink = fonts.Ink(Face::Hei, 32, std::to_string(i + 1) + ".");
        // Subtracting the ink's height puts the bottom of number and title alike 22 above the
        // row's edge, whatever their heights.
        c.CompositeTinted(ink, 83, int(rowTop + 80 - 22 - ink.Height()), Hex(0x482E12));
        ink = fonts.Ink(Face::Hei, 32, titles[i]);
        c.CompositeTinted(ink, 170, int(rowTop + 80 - 22 - ink.Height()), Hex(0x482E12));
        // Three pass marks, to agree with the 3/120 in the heading.
        if (i < 3) Centred(c, a.FrameImage("pass.png"), 80 + 380, rowTop + 80 - 20);
        Centred(c, a.FrameImage("line.png"), 320, rowTop + 80);
    }
    const char* buttons[] = {"tiaoguan.png", "resetting.png", "fanhui.png"};
    for (int i = 0; i < 3; ++i) Centred(c, a.FrameImage(buttons[i]), 140 + 180 * i, 740);
    DrawText(c, fonts, Face::Hei, 36, "电脑提示:", 200, 830, Hex(0xFFFFFF));
    return c;
}

}  // namespace

bool WritePreviews(const AssetWriter& a, Fonts& fonts, const std::string& folder) {
    std::error_code ec;
    // The error_code overload reports failure without throwing. The code is not read; the
    // function's result comes from the SavePng calls alone.
    std::filesystem::create_directories(folder, ec);
    bool ok = OfflineScreen(a).SavePng(folder + "/asset-preview.png");
    Canvas screens(640 * 4, 960);
    screens.Composite(TitleScreen(a), 0, 0);
    screens.Composite(DialogScreen(a, fonts), 640, 0);
    screens.Composite(MenuScreen(a, fonts), 1280, 0);
    screens.Composite(ListScreen(a, fonts), 1920, 0);
    // SavePng stands before "&& ok" so that short-circuiting cannot skip it: a failed picture
    // makes the result false, but the later ones are still written.
    ok = Half(screens).SavePng(folder + "/asset-preview-screens.png") && ok;

    const char* boards[kBoardStyles] = {"chesspad_BOARD.png", "BoardStyle_Board_1.png",
                                        "BoardStyle_Board_2.png", "BoardStyle_Board_3.png"};
    Canvas styles(kBoardWidth / 2 * 4, kBoardHeight / 2 * 2);
    for (int row = 0; row < 2; ++row) {
        for (int b = 0; b < kBoardStyles; ++b) {
            // The top row pairs board b with piece set b, 0 to 3. The bottom row uses sets 4, 3, 4
            // and 0, so the fifth set appears too and every board is seen with two different sets.
            int pieceStyle = row == 0 ? b : (b == 0 ? 4 : (b + 2) % kPieceStyles);
            styles.Composite(Half(BoardWithPieces(a, boards[b], pieceStyle)), b * kBoardWidth / 2,
                             row * kBoardHeight / 2);
        }
    }
    ok = styles.SavePng(folder + "/asset-preview-styles.png") && ok;

    // Every piece of every set at full size, for a close look at the glyphs.
    Canvas pieces(kPieceSize * 14, kPieceSize * kPieceStyles);
    // A constant negative distance counts every pixel as inside the shape, which fills the whole
    // sheet with the background colour.
    pieces.FillSdf([](float, float) { return -1.0f; }, Hex(0xB08850));
    for (int s = 0; s < kPieceStyles; ++s) {
        for (int i = 0; i < 14; ++i) {
            // Columns 0-6 are red and 7-13 black: i = 9 gives side 1 and type 2, the black
            // elephant.
            pieces.Composite(a.FrameImage(PieceFrame(s, i / 7, kPieceLetters[i % 7])), i * kPieceSize,
                             s * kPieceSize);
        }
    }
    return pieces.SavePng(folder + "/asset-preview-pieces.png") && ok;
}

}  // namespace assets
