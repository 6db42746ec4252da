// Fonts for labels (internal to the platform layer): resolves font names to
// files, opens each (file, pixel size) once with SDL_ttf, and rasterises a
// UTF-8 text with per-glyph fallback to the CJK font. The text is cut to the
// style's limits, so the surface is never larger than they allow.
#pragma once

#include <string>

#include "Platform/Geometry.h"

struct SDL_Surface;

namespace platform {

struct TextStyle {
    std::string font;
    int pixelSize = 24;
    int wrapWidth = 0;  // pixels, 0 = no wrapping
    int boxHeight = 0;  // pixels, 0 = the text's own height
    int align = 1;      // 0 left, 1 centre, 2 right
    // Limits (pixels; 0 = none). A line wider than maxWidth, or the last line
    // kept when more lines follow than maxLines or the height allow, is cut and
    // ends in "…".
    int maxWidth = 0;
    int maxHeight = 0;
    int maxLines = 0;
    // Synthetic bold strokes (the game's plaque labels).
    bool bold = false;
    // Only lay the text out (fill the info, draw nothing).
    bool measureOnly = false;
};

struct TextLayoutInfo {
    Size size;               // pixel size of the text block
    bool truncated = false;  // some of the text was left out
};

// White text on transparent pixels (ARGB8888), or null for empty text.
// `info` receives the block's pixel size and whether the text was cut, in any case.
// In a text with Chinese in it an ellipsis (U+2026, "……" being two of them) is
// the Chinese one: drawn full width by the CJK font when the label's own font is
// a Latin one, its dots raised to the middle of the ideographs in every font.
SDL_Surface* renderText(const std::string& utf8, const TextStyle& style, TextLayoutInfo* info);
// The soft outline of a rendered text: its glyphs' coverage grown by `radius`
// pixels and softened, white with that alpha, `radius` pixels larger on every
// side than `text` (whose top-left corner it puts at (radius, radius)). Null
// for a null text.
SDL_Surface* renderHalo(SDL_Surface* text, int radius);
// Closes every opened font (at shutdown).
void closeFonts();

}  // namespace platform
