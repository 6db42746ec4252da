// Fonts for labels (internal to the platform layer): resolves font names to
// files, opens each (file, pixel size) once with SDL_ttf, and rasterises a
// UTF-8 text with per-glyph fallback to the CJK font.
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
};

// White text on transparent pixels (ARGB8888), or null for empty text.
// `size` receives the pixel size of the text block in any case.
SDL_Surface* renderText(const std::string& utf8, const TextStyle& style, Size* size);
// Closes every opened font (at shutdown).
void closeFonts();

}  // namespace platform
