// Board backgrounds: a material, the grid with its river, palaces and
// position marks cut into it, the river text, and a bevelled edge.
#include "BoardArt.h"

#include <cmath>
#include <vector>

#include "Noise.h"
#include "Textures.h"

namespace assets {

namespace {

constexpr float kFrameGap = 36;  // the frame's distance outside the outer grid lines
constexpr float kBevel = 3.5f;   // the rounded edge of the slab
constexpr int kRiverTextSize = 36;

struct BoardLook {
    std::function<Color(float, float)> surface;
    Color line;       // the cut grid lines
    Color lineLight;  // the lit lower edge of each cut
    Color text;       // river text
    bool seal;        // a red name seal in the bottom margin
};

BoardLook Look(int style) {
    switch (style) {
        case 1: {  // dark walnut, gilded lines
            WoodTone tone{Hex(0x8E5B34), Hex(0x5C3318), 23.0f};
            return {[tone](float x, float y) { return Wood(x, y, tone, 202); }, Hex(0xF0D9A0, 0.95f),
                    Hex(0x2A1608, 0.55f), Hex(0xF3D58E), false};
        }
        case 2: {  // green slate, chalk-white lines
            return {[](float x, float y) { return Stone(x, y, Hex(0x6C8577), Hex(0x3E5548), 303); },
                    Hex(0xEEF3EA, 0.92f), Hex(0x1B2A22, 0.5f), Hex(0xF4F7EE), false};
        }
        case 3: {  // rice paper and ink
            return {[](float x, float y) { return RicePaper(x, y, 404); }, Hex(0x24201C, 0.92f),
                    Hex(0xFFFFFF, 0.0f), Hex(0x1E1A17), true};
        }
        default: {  // light maple, brown lines
            WoodTone tone{Hex(0xEDC98C), Hex(0xC99458), 31.0f};
            return {[tone](float x, float y) { return Wood(x, y, tone, 101); }, Hex(0x4A2A12, 0.92f),
                    Hex(0xFFF0D0, 0.45f), Hex(0x4A2A12), false};
        }
    }
}

struct Segment {
    float ax, ay, bx, by, halfWidth;
};

// Grid lines, outer frame, palace diagonals and the corner marks of the
// cannon and pawn points.
std::vector<Segment> GridSegments() {
    std::vector<Segment> s;
    const float thin = 1.05f, thick = 1.7f;
    float left = GridX(0), right = GridX(8), top = GridY(0), bottom = GridY(9);
    for (int rank = 0; rank <= 9; ++rank) {
        float w = (rank == 0 || rank == 9) ? thick : thin;
        s.push_back({left, GridY(rank), right, GridY(rank), w});
    }
    for (int file = 0; file <= 8; ++file) {
        if (file == 0 || file == 8) {
            s.push_back({GridX(file), top, GridX(file), bottom, thick});
        } else {
            s.push_back({GridX(file), top, GridX(file), GridY(4), thin});
            s.push_back({GridX(file), GridY(5), GridX(file), bottom, thin});
        }
    }
    for (int palaceTop : {0, 7}) {
        s.push_back({GridX(3), GridY(palaceTop), GridX(5), GridY(palaceTop + 2), thin});
        s.push_back({GridX(5), GridY(palaceTop), GridX(3), GridY(palaceTop + 2), thin});
    }
    // The frame, outside the pieces standing on the edge lines (their discs
    // reach 32 points past a line), just within the bevelled edge.
    const float gap = kFrameGap, frame = 1.3f;
    float fl = left - gap, fr = right + gap, ft = top - gap, fb = bottom + gap;
    s.push_back({fl, ft, fr, ft, frame});
    s.push_back({fl, fb, fr, fb, frame});
    s.push_back({fl, ft, fl, fb, frame});
    s.push_back({fr, ft, fr, fb, frame});

    const int marks[][2] = {{1, 2}, {7, 2}, {1, 7}, {7, 7}, {0, 3}, {2, 3}, {4, 3},
                            {6, 3}, {8, 3}, {0, 6}, {2, 6}, {4, 6}, {6, 6}, {8, 6}};
    const float near = 5.0f, arm = 13.0f, w = 0.95f;
    for (const auto& m : marks) {
        float cx = GridX(m[0]), cy = GridY(m[1]);
        for (int dx : {-1, 1}) {
            if ((m[0] == 0 && dx < 0) || (m[0] == 8 && dx > 0)) continue;
            for (int dy : {-1, 1}) {
                float x = cx + dx * near, y = cy + dy * near;
                s.push_back({x, y, x + dx * arm, y, w});
                s.push_back({x, y, x, y + dy * arm, w});
            }
        }
    }
    return s;
}

void DrawSegments(Canvas& c, const std::vector<Segment>& segs, float ox, float oy, const Color& color) {
    for (const Segment& g : segs) {
        int x0 = int(std::floor(std::min(g.ax, g.bx) + ox - 3)),
            x1 = int(std::ceil(std::max(g.ax, g.bx) + ox + 3));
        int y0 = int(std::floor(std::min(g.ay, g.by) + oy - 3)),
            y1 = int(std::ceil(std::max(g.ay, g.by) + oy + 3));
        c.Paint(
            x0, y0, x1, y1,
            [&](float x, float y) {
                return Coverage(SdSegment(x - ox, y - oy, g.ax, g.ay, g.bx, g.by) - g.halfWidth);
            },
            [&](float, float) { return color; });
    }
}

// Darkens toward the edges and adds a rounded bevel around the whole image,
// so the board reads as a thick slab lying between the two strips.
void ShadeEdges(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height());
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float edge = std::min(std::min(px, w - px), std::min(py, h - py));
            float vignette =
                1.0f - 0.16f * std::pow(std::hypot((px - w / 2) / w, (py - h / 2) / h) * 1.6f, 2.5f);
            float bevel = 1.0f;
            if (edge < kBevel) {
                // Lit from the top left: the top and left bevels are lighter.
                bool lit = (px < kBevel && px <= py) || (py < kBevel && py < px && py < w - px);
                float t = 1.0f - edge / kBevel;
                bevel = lit ? 1.0f + 0.22f * t : 1.0f - 0.32f * t;
            }
            Color& p = c.At(x, y);
            float k = vignette * bevel;
            p.r = Clamp01(p.r * k), p.g = Clamp01(p.g * k), p.b = Clamp01(p.b * k);
        }
    }
}

// Each character stands in the middle of a river square, in the gap the four
// pieces on its corners leave, so pieces on both banks never hide it.
void DrawRiverText(Canvas& c, Fonts& fonts, const Color& color, const Color& light) {
    const char* glyphs[] = {"楚", "河", "汉", "界"};
    const float xs[] = {(GridX(1) + GridX(2)) / 2, (GridX(2) + GridX(3)) / 2, (GridX(5) + GridX(6)) / 2,
                        (GridX(6) + GridX(7)) / 2};
    float cy = (GridY(4) + GridY(5)) / 2;
    for (int i = 0; i < 4; ++i) {
        Canvas ink = fonts.Ink(Face::Kai, kRiverTextSize, glyphs[i], true);
        int x = int(std::lround(xs[i] - ink.Width() / 2.0f)), y = int(std::lround(cy - ink.Height() / 2.0f));
        if (light.a > 0) c.CompositeTinted(ink, x + 1, y + 1, light);
        c.CompositeTinted(ink, x, y, color);
    }
}

void DrawSeal(Canvas& c, Fonts& fonts) {
    // In the margin below the frame, at its right end.
    float cx = GridX(8) - 6, cy = (GridY(9) + kFrameGap + kBoardHeight) / 2, half = 17;
    Color red = Hex(0xB3261E, 0.88f);
    c.Paint(
        int(cx - half - 2), int(cy - half - 2), int(cx + half + 2), int(cy + half + 2),
        [&](float x, float y) {
            float rough = (ValueNoise(x * 0.6f, y * 0.6f, 77) - 0.5f) * 1.6f;
            return Coverage(SdRoundBox(x, y, cx, cy, half, half, 3) + rough);
        },
        [&](float, float) { return red; });
    // The characters are left unprinted (the paper shows through), as in a
    // seal cut in relief; two of them stacked, read top to bottom.
    Color paper = RicePaper(cx, cy, 404);
    paper.a = 0.95f;
    DrawText(c, fonts, Face::Kai, 17, "象", cx, cy - 9, paper, true);
    DrawText(c, fonts, Face::Kai, 17, "棋", cx, cy + 9, paper, true);
}

}  // namespace

Canvas DrawBoard(int style, Fonts& fonts) {
    BoardLook look = Look(style);
    Canvas c(kBoardWidth, kBoardHeight);
    c.PaintAll([](float, float) { return 1.0f; }, look.surface);
    ShadeEdges(c);
    std::vector<Segment> segs = GridSegments();
    if (look.lineLight.a > 0) DrawSegments(c, segs, 0.9f, 0.9f, look.lineLight);
    DrawSegments(c, segs, 0, 0, look.line);
    DrawRiverText(c, fonts, look.text, look.lineLight);
    if (look.seal) DrawSeal(c, fonts);
    return c;
}

}  // namespace assets
