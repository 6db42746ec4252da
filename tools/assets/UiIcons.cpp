// Pictograms, each laid out in a 100 x 100 box and scaled to the icon size.
#include "UiIcons.h"

#include <cmath>

#include "UiKit.h"

namespace assets {

namespace {

// Describes each pictogram as a signed distance field, negative inside, and fills it into a
// canvas. GlyphSdf builds a glyph from simple shapes in the 100-unit box, joining them with a
// minimum and cutting holes with a maximum against a negated shape. The icon makers map pixels
// into that box by dividing by a scale and multiply the distance by the same scale, so offsets and
// line widths added afterwards are in pixels. The y axis points down, so growing angles turn
// clockwise on screen.
constexpr float kPi = 3.14159265f;
float Deg(float d) {
    return d * kPi / 180.0f;
}

using Sdf = Canvas::Field;

float Union(float a, float b) {
    return std::min(a, b);
}
// Turns a filled shape into an outline centred on its edge: with halfWidth 4, a point 3 units
// inside or outside the edge gives -1 and is inked. The outline therefore reaches halfWidth beyond
// the original shape.
float Stroke(float d, float halfWidth) {
    return std::fabs(d) - halfWidth;
}

// An arrowhead at angle `a` (radians) of a circle, pointing along increasing angle.
float ArcHead(float x, float y, float cx, float cy, float r, float a, float size) {
    float px = cx + r * std::cos(a), py = cy + r * std::sin(a);
    // (tx, ty) is the tangent towards increasing angle and (nx, ny) the outward radius. The base
    // is centred on the circle and lies along the radius; the tip is `size` ahead of it on the
    // tangent.
    float tx = -std::sin(a), ty = std::cos(a), nx = std::cos(a), ny = std::sin(a);
    return SdTriangle(x, y, px + tx * size, py + ty * size, px + nx * size * 0.95f, py + ny * size * 0.95f,
                      px - nx * size * 0.95f, py - ny * size * 0.95f);
}

float Arrow(float x, float y, float ax, float ay, float bx, float by, float halfWidth, float head) {
    float dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
    // The two end points must differ, because the direction is divided by their distance.
    dx /= len, dy /= len;
    // The shaft stops 0.8 head lengths before the tip, so its round end lies within the triangle.
    // For the arrow from y 68 to 38 with head 13, the triangle's base is at y 51 and the shaft
    // ends at 48.4.
    float shaft = SdSegment(x, y, ax, ay, bx - dx * head * 0.8f, by - dy * head * 0.8f) - halfWidth;
    float tip = SdTriangle(x, y, bx, by, bx - dx * head - dy * head * 0.8f, by - dy * head + dx * head * 0.8f,
                           bx - dx * head + dy * head * 0.8f, by - dy * head - dx * head * 0.8f);
    return Union(shaft, tip);
}

float Gear(float x, float y, float cx, float cy, float r) {
    float a = std::atan2(y - cy, x - cx), d = std::hypot(x - cx, y - cy);
    // cos(8a) peaks eight times per turn, giving eight teeth; the smooth step flattens their tops
    // and the gaps between them. With r = 24 the gaps lie at radius 24, the tops at 30.72 and the
    // hole at 10.08.
    float teeth = SmoothStep(-0.1f, 0.35f, std::cos(8 * a));
    float outer = d - (r + r * 0.28f * teeth);
    return std::max(outer, -(d - r * 0.42f));
}

float FolderShape(float x, float y) {
    float back = SdRoundBox(x, y, 50, 55, 34, 24, 5);
    float tab = SdRoundBox(x, y, 32, 30, 16, 7, 4);
    return Union(back, tab);
}

float DocumentShape(float x, float y) {
    float page = SdPolygon(x, y, {{28, 16}, {62, 16}, {74, 28}, {74, 84}, {28, 84}});
    return page;
}

// The pictogram of each glyph in the 100 x 100 box (cream or gold ink).
float GlyphSdf(Glyph g, float x, float y) {
    switch (g) {
        case Glyph::Turn: {
            // Each arc stops 10 degrees before its arrowhead's base. That gap is about 4.2 units
            // at radius 24, and the arc's round end of 5 units bridges it.
            float a = SdArc(x, y, 50, 50, 24, Deg(200), Deg(320), 5);
            float b = SdArc(x, y, 50, 50, 24, Deg(20), Deg(140), 5);
            return Union(Union(a, ArcHead(x, y, 50, 50, 24, Deg(330), 11)),
                         Union(b, ArcHead(x, y, 50, 50, 24, Deg(150), 11)));
        }
        case Glyph::Load:
            return Union(Stroke(FolderShape(x, y), 4), Arrow(x, y, 50, 68, 50, 38, 4.5f, 13));
        case Glyph::Save: {
            float tray = Union(Union(SdSegment(x, y, 24, 60, 24, 78), SdSegment(x, y, 24, 78, 76, 78)),
                               SdSegment(x, y, 76, 78, 76, 60)) -
                         5;
            return Union(tray, Arrow(x, y, 50, 18, 50, 64, 5, 16));
        }
        case Glyph::Furnish: {
            // A distance far outside any shape, so the first Union replaces it.
            float d = 1e9f;
            for (int i = 0; i < 3; ++i) {
                d = Union(d, SdSegment(x, y, 24, 26 + 24 * i, 76, 26 + 24 * i) - 3);
                d = Union(d, SdSegment(x, y, 24 + 26 * i, 26, 24 + 26 * i, 74) - 3);
            }
            // The lines cross at x 24, 50, 76 and y 26, 50, 74, so (63, 62) is the middle of the
            // lower right cell.
            return Union(d, SdCircle(x, y, 63, 62, 11));
        }
        case Glyph::Record:
        case Glyph::Document: {
            float page = Stroke(DocumentShape(x, y), 4);
            float lines = Union(Union(SdSegment(x, y, 38, 40, 64, 40), SdSegment(x, y, 38, 54, 64, 54)),
                                SdSegment(x, y, 38, 68, 56, 68)) -
                          3.5f;
            return Union(page, lines);
        }
        case Glyph::Settings:
            return Gear(x, y, 50, 50, 24);
        case Glyph::Info: {
            float ring = Stroke(SdCircle(x, y, 50, 50, 30), 4.5f);
            float dot = SdCircle(x, y, 50, 34, 5.5f);
            float stem = SdRoundBox(x, y, 50, 60, 5, 14, 2.5f);
            return Union(ring, Union(dot, stem));
        }
        case Glyph::Help: {
            float ring = Stroke(SdCircle(x, y, 50, 50, 32), 4.5f);
            // The sweep runs from the left over the top and right to the bottom, where the neck
            // takes over at y 51. The end is written as 450 and not 90 because SdArc needs an end
            // angle above the start.
            float hook = SdArc(x, y, 50, 40, 11, Deg(180), Deg(450), 4.5f);
            float neck = SdSegment(x, y, 50, 51, 50, 58) - 4.5f;
            float dot = SdCircle(x, y, 50, 70, 5);
            return Union(ring, Union(Union(hook, neck), dot));
        }
        case Glyph::Quit: {
            // The arc covers 290 degrees and leaves a 70-degree gap centred on the top, where the
            // bar stands.
            float arc = SdArc(x, y, 50, 53, 25, Deg(-55), Deg(235), 5);
            float bar = SdSegment(x, y, 50, 20, 50, 48) - 5;
            return Union(arc, bar);
        }
        case Glyph::Previous:
        case Glyph::Next: {
            // Mirrors the glyph about x = 50. For Previous the chevron points lie at x 30 and 52
            // with the arms ending to their right at 46 and 68; for Next the points are at 70 and
            // 48.
            float sx = g == Glyph::Previous ? 1.0f : -1.0f;
            auto chevron = [&](float ox) {
                return Union(SdSegment(x, y, 50 + sx * (ox - 12), 50, 50 + sx * (ox + 4), 30),
                             SdSegment(x, y, 50 + sx * (ox - 12), 50, 50 + sx * (ox + 4), 70)) -
                       5.5f;
            };
            return Union(chevron(-8), chevron(14));
        }
        case Glyph::Home: {
            float roof = SdPolygon(x, y, {{50, 16}, {84, 48}, {16, 48}});
            float body = SdRoundBox(x, y, 50, 63, 23, 19, 2);
            float door = SdRoundBox(x, y, 50, 71, 7, 12, 2);
            // The door is cut after roof and body are joined. It reaches y 83, one unit below the
            // body, so it is open at the bottom.
            return std::max(Union(roof, body), -door);
        }
        case Glyph::List: {
            float d = 1e9f;
            for (int i = 0; i < 3; ++i) {
                d = Union(d, SdCircle(x, y, 26, 30 + 20 * i, 5.5f));
                d = Union(d, SdSegment(x, y, 40, 30 + 20 * i, 76, 30 + 20 * i) - 4);
            }
            return d;
        }
        // Both share the plain folder; FileIcon adds the arrow for FolderUp.
        case Glyph::FolderUp:
        case Glyph::Folder:
            return FolderShape(x, y);
        case Glyph::GameFile:
            return DocumentShape(x, y);
    }
    return 1e9f;
}

Sdf Scaled(Glyph g, int size) {
    float s = size / 100.0f;
    // Captures by value, since the returned field outlives this call. At size 50, pixel 25 reads
    // box position 50, and a box distance of 4 comes back as 2 pixels.
    return [g, s](float x, float y) { return s * GlyphSdf(g, x / s, y / s); };
}

}  // namespace

Canvas MenuIcon(Glyph glyph, int size, Fonts&) {
    Canvas c = Medallion(size, Hex(0xC23A24), Hex(0x7E1A0E));
    float inner = 0.62f;  // the pictogram fills the face, not the rim
    // At size 84 the box shrinks to about 52 pixels with a margin of 15.96. The + 1 in the y
    // lookup lifts the pictogram by one pixel, so that its centre falls on Medallion's centre at y
    // 41.
    float s = size * inner / 100.0f, off = size * (1 - inner) / 2;
    Pictogram(
        c, [=](float x, float y) { return s * GlyphSdf(glyph, (x - off) / s, (y - off + 1) / s); },
        Hex(0xFFF1D2));
    return c;
}

Canvas TitleIcon(Glyph glyph, int size, Fonts&) {
    Canvas c(size, size);
    Sdf sdf = Scaled(glyph, size);
    Canvas shape(size, size);
    shape.FillSdf(sdf, Hex(0xFFFFFF));
    // The shadow is the blurred white shape, tinted and shifted; it has to go down before the gold
    // fill that covers it.
    c.CompositeTinted(shape.BlurredAlpha(1.5f), 1, 1, Hex(0x2A1406, 0.7f));
    c.FillSdf(sdf, [=](float, float y) { return Mix(Hex(0xFBE3A0), Hex(0xC98E2E), Clamp01(y / size)); });
    return c;
}

Canvas FileIcon(Glyph glyph, int size, Fonts& fonts) {
    Canvas c(size, size);
    Sdf sdf = Scaled(glyph, size);
    Canvas shape(size, size);
    shape.FillSdf(sdf, Hex(0xFFFFFF));
    c.CompositeTinted(shape.BlurredAlpha(1.5f), 1, 2, Hex(0x000000, 0.45f));
    if (glyph == Glyph::GameFile) {
        c.FillSdf(sdf, [=](float, float y) { return Mix(Hex(0xFFFDF5), Hex(0xE8DDC4), Clamp01(y / size)); });
        c.FillSdf([=](float x, float y) { return std::fabs(sdf(x, y)) - 0.6f; }, Hex(0x6B5234));
        float s = size / 100.0f;
        c.FillSdf([=](float x, float y) { return SdCircle(x, y, 51 * s, 54 * s, 16 * s); }, Hex(0xB0141B));
        DrawText(c, fonts, Face::Kai, int(size * 0.24f), "棋", 51 * s, 54 * s, Hex(0xFFF1D2), true);
    } else {
        c.FillSdf(sdf, [=](float, float y) { return Mix(Hex(0xF7C95C), Hex(0xD08A1C), Clamp01(y / size)); });
        if (glyph == Glyph::FolderUp) {
            float s = size / 100.0f;
            c.FillSdf([=](float x, float y) { return s * Arrow(x / s, y / s, 50, 72, 50, 40, 5, 15); },
                      Hex(0x6B3A0A));
        }
    }
    return c;
}

}  // namespace assets
