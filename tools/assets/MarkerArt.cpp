// Board markers per board style: brackets, destination dots, capture rings
// and the king's check and mate glows.
#include "MarkerArt.h"

#include <cmath>

#include "PieceArt.h"

namespace assets {

namespace {

// Colours of one board style's markers; each halo sets its mark off the
// material (light halos on dark boards would vanish, so they go dark there).
struct MarkerLook {
    Color selected, selectedHalo;
    Color lastMove, lastMoveHalo;
    Color destination, destinationHalo;
    Color check, mate;
};

MarkerLook Look(int boardStyle) {
    switch (boardStyle) {
        case 1:  // dark walnut
            return {Hex(0x5CF2BE), Hex(0x000000, 0.55f), Hex(0x7CC8FF), Hex(0x000000, 0.5f),
                    Hex(0x7CF2C6), Hex(0x000000, 0.55f), Hex(0xFF5A3C), Hex(0xE0141E)};
        case 2:  // green slate
            return {Hex(0xFFD54F), Hex(0x000000, 0.5f), Hex(0xBDE4FF), Hex(0x000000, 0.45f),
                    Hex(0xFFE08A), Hex(0x000000, 0.5f), Hex(0xFF6B5A), Hex(0xD01E1E)};
        case 3:  // rice paper
            return {Hex(0x13956C), Hex(0x000000, 0.25f), Hex(0x2F6FD0), Hex(0x000000, 0.25f),
                    Hex(0x16785C), Hex(0xFFFFFF, 0.7f),  Hex(0xD32F2F), Hex(0x8B0000)};
        default:  // light maple
            return {Hex(0x2EE6A0), Hex(0xFFE082, 0.9f),  Hex(0x3FA9F5), Hex(0x000000, 0.35f),
                    Hex(0x0E7C5A), Hex(0xFFFFFF, 0.55f), Hex(0xE53935), Hex(0x9E0B0B)};
    }
}

const char* KindName(Marker kind) {
    switch (kind) {
        case Marker::Selected:
            return "SELECTED";
        case Marker::LastMove:
            return "SEL_MOVE";
        case Marker::Destination:
            return "DOT";
        case Marker::Capture:
            return "RING";
        case Marker::Check:
            return "CHECK";
        case Marker::Mate:
            return "MATE";
    }
    return "";
}

// Four corner brackets just inside a square canvas.
void DrawBrackets(Canvas& c, const Color& color, float inset, float arm, float halfWidth) {
    const float centre = c.Width() / 2.0f;
    for (int sx : {-1, 1}) {
        for (int sy : {-1, 1}) {
            float cx = centre + sx * (centre - inset), cy = centre + sy * (centre - inset);
            auto sdf = [=](float x, float y) {
                float h = SdSegment(x, y, cx, cy, cx - sx * arm, cy);
                float v = SdSegment(x, y, cx, cy, cx, cy - sy * arm);
                return std::min(h, v) - halfWidth;
            };
            c.FillSdf(sdf, color);
        }
    }
}

void FillRing(Canvas& c, float radius, float halfWidth, const Color& color) {
    const float centre = c.Width() / 2.0f;
    c.FillSdf([=](float x, float y) { return std::fabs(SdCircle(x, y, centre, centre, radius)) - halfWidth; },
              color);
}

Canvas Glow(const Canvas& shape, float radius, const Color& color) {
    Canvas glow(shape.Width(), shape.Height());
    glow.CompositeTinted(shape.BlurredAlpha(radius), 0, 0, color);
    return glow;
}

// A white shape drawn in `color` over its own blurred halo.
Canvas WithHalo(const Canvas& shape, float blur, const Color& halo, const Color& color) {
    Canvas c = Glow(shape, blur, halo);
    c.CompositeTinted(shape, 0, 0, color);
    return c;
}

Canvas Selected(const MarkerLook& look) {
    Canvas shape(kPieceSize, kPieceSize);
    DrawBrackets(shape, Hex(0xFFFFFF), 3.0f, 14.0f, 1.8f);
    FillRing(shape, 33.5f, 1.3f, Hex(0xFFFFFF));
    return WithHalo(shape, 3.0f, look.selectedHalo, look.selected);
}

Canvas LastMove(const MarkerLook& look) {
    Canvas shape(kPieceSize, kPieceSize);
    DrawBrackets(shape, Hex(0xFFFFFF), 3.0f, 11.0f, 1.6f);
    return WithHalo(shape, 2.5f, look.lastMoveHalo, look.lastMove);
}

// A small dot on an empty point: smaller than the gap between two pieces.
Canvas Destination(const MarkerLook& look) {
    Canvas shape(28, 28);
    shape.FillSdf([](float x, float y) { return SdCircle(x, y, 14, 14, 7.5f); }, Hex(0xFFFFFF));
    return WithHalo(shape, 2.5f, look.destinationHalo, look.destination);
}

// A ring just outside the disc of the piece that may be taken.
Canvas Capture(const MarkerLook& look) {
    Canvas shape(84, 84);
    FillRing(shape, kPieceRadius + 3.2f, 1.7f, Hex(0xFFFFFF));
    return WithHalo(shape, 2.2f, look.destinationHalo, look.destination);
}

// A glow around the king, spreading from under its disc; mate adds a heavy ring.
Canvas KingGlow(const Color& color, float strength, bool ring) {
    const int size = 92;
    const float centre = size / 2.0f;
    Canvas c(size, size);
    c.PaintAll(
        [=](float x, float y) {
            const float d = std::hypot(x - centre, y - centre);
            return strength * (1 - SmoothStep(kPieceRadius - 2, kPieceRadius + 12, d));
        },
        [&](float, float) { return color; });
    if (ring) {
        Canvas shape(size, size);
        FillRing(shape, kPieceRadius + 3.5f, 2.4f, Hex(0xFFFFFF));
        c.Composite(WithHalo(shape, 1.5f, Hex(0x000000, 0.45f), color), 0, 0);
    }
    return c;
}

}  // namespace

std::string MarkerFrameName(Marker kind, int boardStyle) {
    if (boardStyle == 0) return std::string("chesspad_") + KindName(kind) + ".png";
    return std::string("BoardStyle_") + KindName(kind) + "_" + std::to_string(boardStyle) + ".png";
}

Canvas DrawMarker(Marker kind, int boardStyle) {
    const MarkerLook look = Look(boardStyle);
    switch (kind) {
        case Marker::Selected:
            return Selected(look);
        case Marker::LastMove:
            return LastMove(look);
        case Marker::Destination:
            return Destination(look);
        case Marker::Capture:
            return Capture(look);
        case Marker::Check:
            return KingGlow(look.check, 0.85f, false);
        case Marker::Mate:
            return KingGlow(look.mate, 0.95f, true);
    }
    return Canvas();
}

}  // namespace assets
