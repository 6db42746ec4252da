// Font loading and text masks for the asset maker.
#include "Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace assets {

namespace {

// Opens font faces on demand and turns UTF-8 strings into alpha masks cropped to their visible
// pixels. Ink gets its font from Open, which keeps one handle per face and size, renders white
// text through SDL_ttf and copies out the alpha; DrawText then centres that mask and tints it.
// Check goes through the same cache to test files and glyphs up front. The Fonts object owns the
// handles and closes them in its destructor, so SDL_ttf must be initialised before the first Open
// and shut down only after the object is gone.
const char* FontPath(Face face) {
    switch (face) {
        case Face::Kai:
            return "/usr/share/fonts/truetype/arphic/ukai.ttc";
        case Face::Ming:
            return "/usr/share/fonts/truetype/arphic/uming.ttc";
        case Face::Hei:
            return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
        case Face::Latin:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    }
    return "";
}

// UTF-8 to code points, for the glyph check.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The lead byte gives the sequence length: 帅 is E5 B8 85, and 0xE5 is below 0xF0, so n is
        // 3.
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // For n = 3 the mask is 0x0F, which leaves 5 of 0xE5; the two following bytes add six bits
        // each, giving U+5E05.
        char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

}  // namespace

Fonts::~Fonts() {
    for (auto& entry : open_) TTF_CloseFont(entry.second);
}

TTF_Font* Fonts::Open(Face face, int size) {
    auto key = std::make_pair(int(face), size);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(FontPath(face), size, 0);
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so later calls for the same key return null without
    // trying the file again.
    open_[key] = font;
    return font;
}

bool Fonts::Check(std::string& error) {
    for (Face face : {Face::Kai, Face::Ming, Face::Hei, Face::Latin}) {
        if (!Open(face, 32)) {
            error = std::string("cannot open font ") + FontPath(face) + ": " + TTF_GetError();
            return false;
        }
    }
    // The first loop has already opened these faces at size 32, so Open returns cached, non-null
    // handles here. Latin is left out because it is not used for Chinese.
    for (Face face : {Face::Kai, Face::Ming, Face::Hei}) {
        for (char32_t cp : Decode("帅仕相傌俥炮兵将士象马车炮卒楚河汉界")) {
            if (!TTF_GlyphIsProvided32(Open(face, 32), cp)) {
                error = std::string("font ") + FontPath(face) + " lacks a piece glyph";
                return false;
            }
        }
    }
    return true;
}

Canvas Fonts::Ink(Face face, int size, const std::string& utf8, bool bold) {
    TTF_Font* font = Open(face, size);
    if (!font || utf8.empty()) return Canvas();
    // The style is state on the cached font, so it is set for this rendering and put back to
    // normal right after.
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    if (!rendered) return Canvas();
    // RGBA32 means the bytes lie in memory as R, G, B, A on any machine, which is why alphaAt
    // reads offset 3.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return Canvas();

    // The bounds start inverted so that the first inked pixel sets all four. If maxX is still -1
    // after the scan, nothing was inked and the canvas stays empty.
    int minX = surface->w, minY = surface->h, maxX = -1, maxY = -1;
    auto alphaAt = [&](int x, int y) {
        return static_cast<const uint8_t*>(surface->pixels)[size_t(y) * surface->pitch + 4 * x + 3];
    };
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alphaAt(x, y)) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
    }
    Canvas ink;
    if (maxX >= 0) {
        ink = Canvas(maxX - minX + 1, maxY - minY + 1);
        for (int y = minY; y <= maxY; ++y) {
            for (int x = minX; x <= maxX; ++x) {
                float a = alphaAt(x, y) / 255.0f;
                // White multiplied by its own alpha: every channel holds the coverage.
                ink.At(x - minX, y - minY) = {a, a, a, a};
            }
        }
    }
    SDL_FreeSurface(surface);
    return ink;
}

void DrawText(Canvas& canvas, Fonts& fonts, Face face, int size, const std::string& utf8, float cx, float cy,
              const Color& color, bool bold) {
    Canvas ink = fonts.Ink(face, size, utf8, bold);
    canvas.CompositeTinted(ink, int(std::lround(cx - ink.Width() / 2.0f)),
                           int(std::lround(cy - ink.Height() / 2.0f)), color);
}

}  // namespace assets
