// Pieces: a disc of the set's material with a rounded, lit edge, a groove
// ring and the carved glyph in the side's colour, on a soft drop shadow.
#include "PieceArt.h"

#include <cmath>
#include <functional>

#include "Noise.h"
#include "Textures.h"

namespace assets {

const char kPieceLetters[kPieceTypes + 1] = "KABNRCP";

namespace {

const char* const kGlyphs[2][kPieceTypes] = {
    {"帅", "仕", "相", "傌", "俥", "炮", "兵"},
    {"将", "士", "象", "马", "车", "炮", "卒"},
};

struct PieceLook {
    std::function<Color(float, float, int)> body;  // material at (x, y) for a side
    Face face;
    bool bold;
    int glyphSize;
    Color ink[2];   // glyph and ring colour per side
    float rimBand;  // width of a coloured rim band (0: none)
    float grooveRadius;
    float engrave;  // strength of the carved highlight under the glyph
};

PieceLook Look(int style) {
    const Color red = Hex(0xB0141B), black = Hex(0x1E1B18);
    switch (style) {
        case 1:  // rosewood rim around an ivory inlay, Ming glyphs
            return {[](float x, float y, int) {
                        float d = std::hypot(x - kPieceSize / 2.0f, y - kPieceSize / 2.0f);
                        WoodTone rose{Hex(0x7A3B22), Hex(0x4A1E10), 4.0f};
                        Color wood = Wood(x * 1.5f + 50, y * 0.5f, rose, 13);
                        Color ivory = Stone(x * 3, y * 3, Hex(0xF8F3E6), Hex(0xE8DCC2), 11);
                        return Mix(ivory, wood, SmoothStep(24.5f, 25.5f, d));
                    },
                    Face::Ming,
                    true,
                    36,
                    {Hex(0xBE1820), Hex(0x1A1A1A)},
                    0,
                    22.5f,
                    0.4f};
        case 2:  // cream pieces with a lacquered rim in the side's colour
            return {[](float x, float y, int) {
                        WoodTone tone{Hex(0xF3E2BC), Hex(0xE2C690), 9.0f};
                        return Wood(x + 300, y, tone, 21);
                    },
                    Face::Kai,
                    true,
                    36,
                    {Hex(0xA3121A), Hex(0x1F2A2E)},
                    5.0f,
                    24.0f,
                    0.45f};
        case 3:  // flat modern: porcelain white, plain bold glyphs
            return {[](float, float, int) { return Hex(0xFBFAF6); },
                    Face::Hei,
                    true,
                    33,
                    {Hex(0xD32F2F), Hex(0x262626)},
                    0,
                    27.0f,
                    0.0f};
        case 4:  // pale jade, Kai glyphs
            return {[](float x, float y, int) {
                        return Stone(x * 2.5f, y * 2.5f, Hex(0xD3E6CF), Hex(0x9DC2A2), 31);
                    },
                    Face::Kai,
                    true,
                    38,
                    {Hex(0x9E1218), Hex(0x14241A)},
                    0,
                    26.0f,
                    0.55f};
        default:  // boxwood, Kai glyphs
            return {[](float x, float y, int) {
                        WoodTone tone{Hex(0xF1D49A), Hex(0xD6A965), 7.0f};
                        return Wood(x + 120, y * 0.6f, tone, 7);
                    },
                    Face::Kai,
                    true,
                    40,
                    {red, black},
                    0,
                    26.0f,
                    0.55f};
    }
}

constexpr float kCentre = kPieceSize / 2.0f;
constexpr float kRadius = kPieceRadius;

void DrawShadow(Canvas& c) {
    Canvas disc(kPieceSize, kPieceSize);
    disc.FillSdf(
        [](float x, float y) { return SdCircle(x, y, kCentre + 1.2f, kCentre + 2.2f, kRadius - 0.5f); },
        Hex(0x000000));
    c.CompositeTinted(disc.BlurredAlpha(3.0f), 0, 0, Hex(0x000000, 0.55f));
}

// Body with a lit, rounded edge: light comes from the top left.
void DrawBody(Canvas& c, const PieceLook& look, int side) {
    c.FillSdf([](float x, float y) { return SdCircle(x, y, kCentre, kCentre, kRadius); },
              [&](float x, float y) {
                  float dx = (x - kCentre) / kRadius, dy = (y - kCentre) / kRadius;
                  float d = std::sqrt(dx * dx + dy * dy);
                  Color base = look.body(x, y, side);
                  if (look.rimBand > 0 && d * kRadius > kRadius - look.rimBand - 1.5f) {
                      float t =
                          SmoothStep(kRadius - look.rimBand - 1.5f, kRadius - look.rimBand, d * kRadius);
                      base = Mix(base, look.ink[side], t);
                  }
                  float facing = -(dx + dy) * 0.7071f;  // +1 toward the light
                  float edge = SmoothStep(0.80f, 1.0f, d);
                  float k = 1.0f + 0.07f * facing + edge * facing * 0.32f - edge * 0.10f;
                  return Scale(base, k);
              });
}

// A groove: a dark line with a light line just below-right of it.
void DrawGroove(Canvas& c, float radius, const Color& color) {
    Color light = Hex(0xFFFFFF, 0.38f);
    c.FillSdf(
        [&](float x, float y) {
            return std::fabs(SdCircle(x, y, kCentre + 0.8f, kCentre + 0.8f, radius)) - 0.7f;
        },
        light);
    c.FillSdf([&](float x, float y) { return std::fabs(SdCircle(x, y, kCentre, kCentre, radius)) - 0.85f; },
              color);
}

void DrawGlyph(Canvas& c, const PieceLook& look, int side, int type, Fonts& fonts) {
    Canvas ink = fonts.Ink(look.face, look.glyphSize, kGlyphs[side][type], look.bold);
    int x = int(std::lround(kCentre - ink.Width() / 2.0f)),
        y = int(std::lround(kCentre - ink.Height() / 2.0f));
    // The lit lower-right wall of the cut, then the glyph itself.
    if (look.engrave > 0) c.CompositeTinted(ink, x + 1, y + 1, Hex(0xFFFFFF, look.engrave));
    c.CompositeTinted(ink, x, y, look.ink[side]);
}

void DrawGloss(Canvas& c) {
    c.PaintAll(
        [](float x, float y) {
            float d = std::hypot((x - kCentre + 11) / 18.0f, (y - kCentre + 14) / 11.0f);
            return (1.0f - SmoothStep(0.0f, 1.0f, d)) *
                   Coverage(SdCircle(x, y, kCentre, kCentre, kRadius - 2));
        },
        [](float, float) { return Hex(0xFFFFFF, 0.16f); });
}

}  // namespace

const char* PieceGlyph(int side, int type) {
    return kGlyphs[side][type];
}

Canvas DrawPiece(int style, int side, int type, Fonts& fonts) {
    PieceLook look = Look(style);
    Canvas c(kPieceSize, kPieceSize);
    DrawShadow(c);
    DrawBody(c, look, side);
    DrawGroove(c, look.grooveRadius, Mix(look.ink[side], Hex(0x000000), 0.1f));
    DrawGlyph(c, look, side, type, fonts);
    DrawGloss(c);
    return c;
}

}  // namespace assets
