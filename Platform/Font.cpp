// Font lookup through fontconfig and text rasterising through SDL_ttf. Each
// code point is drawn with the label's font if it has the glyph, else with
// the CJK fallback, so mixed Latin/Chinese text always shows.
#include "Platform/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <vector>

#include "Platform/FileUtils.h"
#include "Platform/Label.h"

namespace platform {

namespace {

std::string matchFont(const char* pattern, const char* lang, uint32_t mustHave) {
    if (!FcInit()) return {};
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return {};
    if (lang) FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result);
    std::string file;
    for (int i = 0; set && i < set->nfont && file.empty(); ++i) {
        FcCharSet* cs = nullptr;
        FcChar8* path = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) != FcResultMatch) continue;
        if (mustHave && (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &cs) != FcResultMatch ||
                         !FcCharSetHasChar(cs, mustHave)))
            continue;
        file = reinterpret_cast<const char*>(path);
    }
    if (set) FcFontSetDestroy(set);
    FcPatternDestroy(pat);
    return file;
}

bool hasFontSuffix(const std::string& name) {
    auto ends = [&](const char* s) {
        const size_t n = std::strlen(s);
        if (name.size() < n) return false;
        return std::equal(name.end() - long(n), name.end(), s,
                          [](char a, char b) { return std::tolower(a) == std::tolower(b); });
    };
    return ends(".ttf") || ends(".otf") || ends(".ttc");
}

struct FontCache {
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    ~FontCache() { close(); }
    void close() {
        for (auto& f : fonts)
            if (f.second) TTF_CloseFont(f.second);
        fonts.clear();
    }
    TTF_Font* get(const std::string& file, int px) {
        auto key = std::make_pair(file, px);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        if (!TTF_WasInit() && TTF_Init() != 0) return fonts[key] = nullptr;
        TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), px);
        if (!f && !file.empty()) SDL_Log("cannot open font %s: %s", file.c_str(), TTF_GetError());
        return fonts[key] = f;
    }
};

FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = s[i + size_t(k)];
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

std::string encodeUtf8(const std::vector<uint32_t>& cps, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; ++i) {
        uint32_t c = cps[i];
        if (c < 0x80) {
            s += char(c);
        } else if (c < 0x800) {
            s += char(0xC0 | (c >> 6)), s += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += char(0xE0 | (c >> 12)), s += char(0x80 | ((c >> 6) & 0x3F)), s += char(0x80 | (c & 0x3F));
        } else {
            s += char(0xF0 | (c >> 18)), s += char(0x80 | ((c >> 12) & 0x3F));
            s += char(0x80 | ((c >> 6) & 0x3F)), s += char(0x80 | (c & 0x3F));
        }
    }
    return s;
}

struct Glyph {
    uint32_t cp;
    TTF_Font* font;
    int advance;
};

}  // namespace

std::string resolveFontFile(const std::string& fontName) {
    static std::map<std::string, std::string> resolved;
    auto it = resolved.find(fontName);
    if (it != resolved.end()) return it->second;
    std::string file;
    if (hasFontSuffix(fontName)) {
        const std::string path = FileUtils::getInstance()->resourcePath(fontName);
        if (FileUtils::getInstance()->fileExists(path)) file = path;
    }
    if (file.empty()) {
        static const std::string dejavu = matchFont("DejaVu Sans", nullptr, 'A');
        file = dejavu;
    }
    return resolved[fontName] = file;
}

std::string cjkFallbackFontFile() {
    static const std::string file = matchFont("sans-serif", "zh-cn", 0x4E2D);
    return file;
}

SDL_Surface* renderText(const std::string& utf8, const TextStyle& style, Size* size) {
    TTF_Font* primary = fontCache().get(resolveFontFile(style.font), style.pixelSize);
    TTF_Font* fallback = fontCache().get(cjkFallbackFontFile(), style.pixelSize);
    if (!primary) primary = fallback;
    if (size) *size = Size();
    if (!primary) return nullptr;

    // Choose a font and measure the advance of every code point.
    std::vector<uint32_t> cps = decodeUtf8(utf8);
    std::vector<Glyph> glyphs;
    for (uint32_t cp : cps) {
        TTF_Font* f = primary;
        if (cp != '\n' && !TTF_GlyphIsProvided32(primary, cp) && fallback &&
            TTF_GlyphIsProvided32(fallback, cp))
            f = fallback;
        int minx, maxx, miny, maxy, adv = 0;
        if (cp != '\n' && TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
        glyphs.push_back({cp, f, adv});
    }

    // Break into lines: at '\n', and before a glyph that would pass the wrap
    // width (at the last space of the line when there is one).
    std::vector<std::pair<size_t, size_t>> lines;
    size_t start = 0;
    int width = 0;
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].cp == '\n') {
            lines.push_back({start, i});
            start = i + 1, width = 0, lastSpace = SIZE_MAX;
            continue;
        }
        if (style.wrapWidth > 0 && width + glyphs[i].advance > style.wrapWidth && i > start) {
            size_t cut = (lastSpace != SIZE_MAX && lastSpace > start) ? lastSpace : i;
            lines.push_back({start, cut});
            start = (cut == lastSpace) ? cut + 1 : cut;
            width = 0;
            for (size_t k = start; k < i; ++k) width += glyphs[k].advance;
            lastSpace = SIZE_MAX;
        }
        if (glyphs[i].cp == ' ') lastSpace = i;
        width += glyphs[i].advance;
    }
    lines.push_back({start, glyphs.size()});

    int ascent = TTF_FontAscent(primary), lineSkip = TTF_FontLineSkip(primary);
    if (fallback) {
        ascent = std::max(ascent, TTF_FontAscent(fallback));
        lineSkip = std::max(lineSkip, TTF_FontLineSkip(fallback));
    }
    std::vector<int> lineWidths;
    int blockWidth = 0;
    for (auto& l : lines) {
        int w = 0;
        for (size_t k = l.first; k < l.second; ++k) w += glyphs[k].advance;
        lineWidths.push_back(w);
        blockWidth = std::max(blockWidth, w);
    }
    if (style.wrapWidth > 0) blockWidth = style.wrapWidth;
    const int blockHeight = style.boxHeight > 0 ? style.boxHeight : lineSkip * int(lines.size());
    if (size) *size = Size(float(blockWidth), float(blockHeight));
    if (cps.empty() || blockWidth <= 0 || blockHeight <= 0) return nullptr;

    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, blockWidth, blockHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < lines.size(); ++li) {
        int x = style.align == 0   ? 0
                : style.align == 1 ? (blockWidth - lineWidths[li]) / 2
                                   : blockWidth - lineWidths[li];
        const int lineTop = int(li) * lineSkip;
        for (size_t k = lines[li].first; k < lines[li].second;) {
            size_t end = k;
            int runWidth = 0;
            while (end < lines[li].second && glyphs[end].font == glyphs[k].font)
                runWidth += glyphs[end++].advance;
            TTF_Font* f = glyphs[k].font;
            const std::string run = encodeUtf8(cps, k, end);
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.c_str(), white);
            if (s) {
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_Rect dst{x, lineTop + ascent - TTF_FontAscent(f), s->w, s->h};
                SDL_BlitSurface(s, nullptr, out, &dst);
                SDL_FreeSurface(s);
            }
            x += runWidth;
            k = end;
        }
    }
    return out;
}

void closeFonts() {
    fontCache().close();
    FcFini();  // fontconfig's caches, so a clean shutdown leaves nothing allocated
}

}  // namespace platform
