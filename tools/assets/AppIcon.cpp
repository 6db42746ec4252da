// Drawing of the program's icon; see AppIcon.h.
#include "AppIcon.h"

#include <cmath>
#include <string>

#include "Textures.h"

namespace assets {

namespace {

// The board square: warm boxwood with the grain upright, a darker rim.
void DrawBoard(Canvas& c, float s) {
    // The inset keeps the square off the canvas edge; at 16 pixels 3% is only 0.48, so the
    // half-pixel floor applies.
    const float half = s / 2, corner = s * 0.18f, inset = std::max(0.5f, s * 0.03f);
    const WoodTone tone{Hex(0xE9C27E), Hex(0xC8924B), std::max(2.0f, s * 0.09f)};
    c.FillSdf(
        [&](float x, float y) { return SdRoundBox(x, y, half, half, half - inset, half - inset, corner); },
        [&](float x, float y) {
            // The distance is negative inside the shape, so negating it gives the depth below the
            // edge. The rim is full at the edge and gone at 6% of the size, about 15 pixels deep
            // at 256.
            const float edge = -SdRoundBox(x, y, half, half, half - inset, half - inset, corner);
            const float rim = 1.0f - SmoothStep(0, s * 0.06f, edge);
            // Coordinates are scaled so that the icon spans 48 units of wood at every size.
            return Scale(Wood(x * 48 / s + 30, y * 48 / s, tone, 5), 1.0f - 0.28f * rim);
        });
}

// The palace: a square with its diagonals behind the piece (too fine to draw below 32 pixels).
void DrawPalace(Canvas& c, float s) {
    if (s < 32) return;
    // `width` is half the stroke, as it is subtracted from the distance to the line; the 0.6 floor
    // holds below 50 pixels.
    const float a = s * 0.16f, b = s * 0.84f, width = std::max(0.6f, s * 0.012f);
    const Color ink = Hex(0x5A3413, 0.75f);
    const float lines[][4] = {{a, a, b, a}, {b, a, b, b}, {b, b, a, b},
                              {a, b, a, a}, {a, a, b, b}, {b, a, a, b}};
    for (const auto& l : lines)
        c.FillSdf([&](float x, float y) { return SdSegment(x, y, l[0], l[1], l[2], l[3]) - width; }, ink);
}

// The piece: a lit boxwood disc on a soft shadow, a red groove ring and the glyph.
void DrawPiece(Canvas& c, float s, Fonts& fonts) {
    const float cx = s / 2, cy = s / 2, r = s * 0.36f;
    // The shadow gets its own canvas so that it can be blurred alone, and goes down before the
    // disc, which then covers all but its lower right fringe.
    Canvas shadow(c.Width(), c.Height());
    shadow.FillSdf([&](float x, float y) { return SdCircle(x, y, cx + s * 0.015f, cy + s * 0.03f, r); },
                   Hex(0x000000));
    c.CompositeTinted(shadow.BlurredAlpha(std::max(0.6f, s * 0.035f)), 0, 0, Hex(0x000000, 0.5f));
    const WoodTone tone{Hex(0xF6DDA8), Hex(0xDDB06A), std::max(2.0f, s * 0.1f)};
    c.FillSdf([&](float x, float y) { return SdCircle(x, y, cx, cy, r); },
              [&](float x, float y) {
                  const float dx = (x - cx) / r, dy = (y - cy) / r;
                  // `facing` runs from 1 at the upper left rim to -1 at the lower right, as y
                  // grows downward. With the edge terms, brightness goes from 1.28 to 0.52 between
                  // those two points.
                  const float d = std::sqrt(dx * dx + dy * dy), facing = -(dx + dy) * 0.7071f;
                  const float edge = SmoothStep(0.78f, 1.0f, d);
                  const float k = 1.0f + 0.08f * facing + edge * facing * 0.3f - edge * 0.1f;
                  return Scale(Wood(x * 72 / s + 120, y * 43 / s, tone, 7), k);
              });
    const Color red = Hex(0xB0141B);
    const float ring = r * 0.82f, line = std::max(0.5f, s * 0.012f);
    if (s >= 24)
        c.FillSdf([&](float x, float y) { return std::fabs(SdCircle(x, y, cx, cy, ring)) - line; }, red);
    // Without the ring below 24 pixels the glyph can take a larger share: 12 at size 22, but 11 at
    // size 24.
    const int glyph = std::max(8, int(std::lround(s * (s >= 24 ? 0.46f : 0.56f))));
    Canvas ink = fonts.Ink(Face::Kai, glyph, "帅", true);
    const int gx = int(std::lround(cx - ink.Width() / 2.0f)), gy = int(std::lround(cy - ink.Height() / 2.0f));
    c.CompositeTinted(ink, gx, gy, red);
}

}  // namespace

Canvas DrawAppIcon(int size, Fonts& fonts) {
    Canvas c(size, size);
    const float s = float(size);
    // Each step paints over the one before, so the disc must come last to cover the middle of the
    // palace lines.
    DrawBoard(c, s);
    DrawPalace(c, s);
    DrawPiece(c, s, fonts);
    return c;
}

bool WriteAppIcons(AssetWriter& out, Fonts& fonts) {
    for (int size : kAppIconSizes) {
        const std::string dir =
            "icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/";
        // The first failure ends the run; icons already written stay, and the reason is in the
        // writer's Error().
        if (!out.WriteImage(dir + "zeroduz.png", DrawAppIcon(size, fonts))) return false;
    }
    return true;
}

}  // namespace assets
