// Plaques, medallions and pictogram helpers.
#include "UiKit.h"

#include <cmath>

#include "Noise.h"

namespace assets {

// Supplies the colour sets for plaques and paints plaques, medallions, labels and pictograms in
// layers from back to front. Plaque and Medallion each start with a blurred shadow, then lay a
// rim, a slightly smaller face and a gloss over it, and Plaque finishes with DrawLabel. The layers
// of one object come from the same distance function or circle, so changing its geometry moves
// them together. Later layers cover earlier ones, so the order of the calls matters.
PlaqueLook RedLacquer() {
    // The values fill PlaqueLook in field order: top, bottom, border, inner, text, textShade,
    // radius. Reordering the struct's fields would silently swap colours in all four looks.
    return {Hex(0xC8412A),
            Hex(0x8A1F12),
            Hex(0x4A0E06),
            Hex(0xF3C86A, 0.85f),
            Hex(0xFFF4D8),
            Hex(0x4A0E06, 0.85f),
            12};
}
PlaqueLook DarkWood() {
    return {Hex(0x7A5233),
            Hex(0x4A2E19),
            Hex(0x2A170A),
            Hex(0xE9C98A, 0.7f),
            Hex(0xFFF1D6),
            Hex(0x1E1006, 0.85f),
            12};
}
PlaqueLook Ivory() {
    // The textShade here has alpha 0, which makes DrawLabel leave out the halo behind the dark
    // text.
    return {Hex(0xFFF8E6),
            Hex(0xE6D3A8),
            Hex(0x8A6A3A),
            Hex(0xFFFFFF, 0.6f),
            Hex(0x2A1A0A),
            Hex(0xFFFFFF, 0.0f),
            12};
}
PlaqueLook Jade() {
    return {Hex(0x4F9A72),
            Hex(0x25603F),
            Hex(0x12331F),
            Hex(0xE8F5C8, 0.7f),
            Hex(0xFFFBEA),
            Hex(0x0D2416, 0.85f),
            12};
}

void DrawLabel(Canvas& c, Fonts& fonts, Face face, int size, const std::string& text, float cx, float cy,
               const Color& color, const Color& shade, bool bold) {
    Canvas ink = fonts.Ink(face, size, text, bold);
    if (ink.Width() == 0) return;
    // Gives the blurred halo room around the ink. The margin is equal on all sides, so centring
    // the padded canvas still centres the ink: ink 60 wide at cx 75 is padded to 68, placed at 41,
    // and starts at 45.
    int pad = 4;
    Canvas padded(ink.Width() + 2 * pad, ink.Height() + 2 * pad);
    padded.Composite(ink, pad, pad);
    int x = int(std::lround(cx - padded.Width() / 2.0f)), y = int(std::lround(cy - padded.Height() / 2.0f));
    if (shade.a > 0) {
        Canvas halo = padded.BlurredAlpha(1.6f);
        // Twice over, so the soft halo reads as an outline of about two pixels.
        for (int k = 0; k < 2; ++k) c.CompositeTinted(halo, x, y + 1, shade);
    }
    c.CompositeTinted(padded, x, y, color);
}

Canvas Plaque(int w, int h, const PlaqueLook& look, Fonts& fonts, const std::string& label, int labelSize,
              Face face) {
    Canvas c(w, h);
    // For h = 56 the body runs from y 1.5 to 52, and the rows below it are left to the shadow.
    // Labels centre on the body, not on the canvas.
    const float cx = w / 2.0f, bodyTop = 1.5f, bodyBottom = h - 4.0f;
    const float cy = (bodyTop + bodyBottom) / 2, halfW = w / 2.0f - 2.0f, halfH = (bodyBottom - bodyTop) / 2;
    auto body = [=](float x, float y) { return SdRoundBox(x, y, cx, cy, halfW, halfH, look.radius); };

    Canvas shadow(w, h);
    shadow.FillSdf(
        [=](float x, float y) { return SdRoundBox(x, y, cx, cy + 2.5f, halfW - 1, halfH, look.radius); },
        Hex(0x000000));
    c.CompositeTinted(shadow.BlurredAlpha(2.0f), 0, 0, Hex(0x000000, 0.55f));

    c.FillSdf(body, look.border);
    // Adding 2 to the distance pulls the edge in by 2 pixels, leaving that much of the border
    // colour visible as a rim.
    c.FillSdf([=](float x, float y) { return body(x, y) + 2.0f; },
              [=](float x, float y) {
                  float t = Clamp01((y - bodyTop) / (bodyBottom - bodyTop));
                  Color base = Mix(look.top, look.bottom, t);
                  // The noise changes ten times faster down than across, so the grain shows as
                  // horizontal streaks.
                  float grain = (Fbm(x * 0.05f, y * 0.5f, 5, 3) - 0.5f) * 0.08f;
                  return Scale(base, 1.0f + grain);
              });
    // Glossy upper half.
    c.Paint(
        0, 0, w, h,
        [=](float x, float y) {
            float inside = Coverage(body(x, y) + 3.0f);
            // The gloss is strongest at the top edge and is gone at 1.1 half heights, just below
            // the middle.
            float t = Clamp01((y - bodyTop) / (halfH * 1.1f));
            return inside * (1.0f - t) * 0.22f;
        },
        [](float, float) { return Hex(0xFFFFFF); });
    if (look.inner.a > 0) {
        c.FillSdf([=](float x, float y) { return std::fabs(body(x, y) + 4.5f) - 0.6f; }, look.inner);
    }
    // Without a label the default labelSize of 0 never reaches the font code.
    if (!label.empty()) {
        DrawLabel(c, fonts, face, labelSize, label, cx, cy + 0.5f, look.text, look.textShade);
    }
    return c;
}

Canvas Medallion(int size, const Color& top, const Color& bottom) {
    Canvas c(size, size);
    // The circle sits one pixel high and 4 pixels short of the half size, to leave room for the
    // shadow. At size 84 the centre is (42, 41) and r is 38, so the unblurred shadow ends at y
    // 81.5.
    float cx = size / 2.0f, cy = size / 2.0f - 1.0f, r = size / 2.0f - 4.0f;
    Canvas shadow(size, size);
    shadow.FillSdf([=](float x, float y) { return SdCircle(x, y, cx, cy + 2.5f, r); }, Hex(0x000000));
    c.CompositeTinted(shadow.BlurredAlpha(2.5f), 0, 0, Hex(0x000000, 0.5f));
    // Gold rim, then the lacquered face lit from the top.
    c.FillSdf(
        [=](float x, float y) { return SdCircle(x, y, cx, cy, r); },
        [=](float, float y) { return Mix(Hex(0xF8DC8C), Hex(0xA8741E), Clamp01((y - cy + r) / (2 * r))); });
    c.FillSdf([=](float x, float y) { return SdCircle(x, y, cx, cy, r - 3.5f); },
              [=](float, float y) { return Mix(top, bottom, Clamp01((y - cy + r) / (2 * r))); });
    c.Paint(
        0, 0, size, size,
        [=](float x, float y) {
            // An elliptical highlight above the centre, 0.8r by 0.5r in half axes. Its top reaches
            // 0.95r, beyond the face, so the coverage term clips it to keep the gold rim unlit.
            float d = std::hypot((x - cx) / (r * 0.8f), (y - cy + r * 0.45f) / (r * 0.5f));
            return (1.0f - SmoothStep(0.2f, 1.0f, d)) * 0.25f * Coverage(SdCircle(x, y, cx, cy, r - 4));
        },
        [](float, float) { return Hex(0xFFFFFF); });
    return c;
}

float SdArc(float x, float y, float cx, float cy, float r, float a0, float a1, float halfWidth) {
    float a = std::atan2(y - cy, x - cx);
    const float twoPi = 6.2831853f;
    // `rel` is the angle past the start, wrapped into one turn. For an arc from 200 to 320
    // degrees, a point straight up has atan2 -90, so rel goes from -290 to 70, within the span of
    // 120.
    float span = a1 - a0, rel = a - a0;
    while (rel < 0) rel += twoPi;
    while (rel >= twoPi) rel -= twoPi;
    if (rel <= span) return std::fabs(std::hypot(x - cx, y - cy) - r) - halfWidth;
    // Outside the sweep the nearer end point decides, which gives the arc round ends.
    float e0 = std::hypot(x - (cx + r * std::cos(a0)), y - (cy + r * std::sin(a0)));
    float e1 = std::hypot(x - (cx + r * std::cos(a1)), y - (cy + r * std::sin(a1)));
    return std::min(e0, e1) - halfWidth;
}

float SdTriangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    return SdPolygon(x, y, {{ax, ay}, {bx, by}, {cx, cy}});
}

void Pictogram(Canvas& c, const Canvas::Field& sdf, const Color& color) {
    // The mask has the canvas's own size, so `sdf` works in the canvas's pixel coordinates and the
    // mask goes back at offset 0.
    Canvas shape(c.Width(), c.Height());
    shape.FillSdf(sdf, Hex(0xFFFFFF));
    c.CompositeTinted(shape.BlurredAlpha(1.5f), 1, 2, Hex(0x000000, 0.45f));
    c.CompositeTinted(shape, 0, 0, color);
}

}  // namespace assets
