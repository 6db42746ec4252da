// Font lookup and text rasterising through SDL_ttf. Each
// code point is drawn with the label's font if it has the glyph, else with
// the CJK fallback, so mixed Latin/Chinese text always shows.
#include "Platform/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include "Platform/FileUtils.h"
#include "Platform/Label.h"
#include "Platform/SystemFonts.h"

namespace platform {

namespace {

// Compares without regard to case, so "Title.TTF" passes as well.
bool hasFontSuffix(const std::string& name) {
    auto ends = [&](const char* s) {
        const size_t n = std::strlen(s);
        if (name.size() < n) return false;
        return std::equal(name.end() - long(n), name.end(), s,
                          [](char a, char b) { return std::tolower(a) == std::tolower(b); });
    };
    return ends(".ttf") || ends(".otf") || ends(".ttc");
}

// A bold face is opened apart from the plain one, so neither loses its glyph cache to the other.
struct FontCache {
    // Owns the open fonts, keyed by file, pixel size and boldness. A null entry records a failed
    // open, so the failure is neither retried nor logged again for each text drawn.
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts;
    ~FontCache() { close(); }
    void close() {
        for (auto& f : fonts)
            if (f.second) TTF_CloseFont(f.second);
        fonts.clear();
    }
    TTF_Font* get(const std::string& file, int px, bool bold) {
        auto key = std::make_tuple(file, px, bold);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        // SDL_ttf is started on the first font that isn't cached yet, so callers need no setup of
        // their own.
        if (!TTF_WasInit() && TTF_Init() != 0) return fonts[key] = nullptr;
        TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), px);
        if (!f && !file.empty()) SDL_Log("cannot open font %s: %s", file.c_str(), TTF_GetError());
        if (f && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        return fonts[key] = f;
    }
};

// The pointers handed out stay owned by the cache and are valid only until close().
FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

// Turns UTF-8 into code points without ever failing: a byte that can't start or complete a
// sequence becomes U+FFFD. 中 is E4 B8 AD: the lead byte gives 2 extra bytes and the value 4, then
// 4 << 6 | 0x38 = 0x138, and 0x138 << 6 | 0x2D = 0x4E2D.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        // The lead byte's top bits tell how many bytes follow: 110 one, 1110 two, 11110 three. A
        // stray continuation byte gets -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The second test catches a sequence that runs past the end of the string, before the loop
        // below reads its bytes.
        if (extra < 0 || i + size_t(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3
        // extra bytes.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = s[i + size_t(k)];
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so a valid character right after a broken one is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// Encodes the half-open range [from, to), the reverse of decodeUtf8.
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

// The font is picked once, while measuring, and carried along so that drawing uses the same one
// the advance came from. The pointer is borrowed from the font cache.
struct Glyph {
    uint32_t cp;
    TTF_Font* font;
    int advance;
};

// width must stay the sum of the glyphs' advances. add() keeps it so; code that removes glyphs has
// to subtract their advances itself.
struct Line {
    std::vector<Glyph> glyphs;
    int width = 0;
    bool cut = false;  // text of this line (or after it) is left out: it ends in "…"

    void add(const Glyph& g) {
        glyphs.push_back(g);
        width += g.advance;
    }
};

constexpr uint32_t kEllipsis = 0x2026;
// Nothing past this many bytes could ever fit a label on the screen.
constexpr size_t kMaxTextBytes = 1 << 20;

constexpr uint32_t kIdeograph = 0x4E2D;  // 中, whose middle the Chinese ellipsis' dots stand on

// Covers CJK punctuation, the ideographs with Extension A, and full-width forms. Kana (0x3040 to
// 0x30FF) doesn't count.
bool isChinese(uint32_t cp) {
    return (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// How far (pixels, up) the ellipsis of `font` is raised to stand in the middle
// of the ideographs: the middle of 中 (of this font, else of `cjk`) minus the
// middle of the dots.
int ellipsisRaise(TTF_Font* font, TTF_Font* cjk) {
    int minx, maxx, miny, maxy, adv;
    if (TTF_GlyphMetrics32(font, kEllipsis, &minx, &maxx, &miny, &maxy, &adv) != 0) return 0;
    // Taken now because the second metrics call reuses miny and maxy.
    const int dots = (miny + maxy) / 2;
    TTF_Font* ideographs = TTF_GlyphIsProvided32(font, kIdeograph) ? font : cjk;
    if (!ideographs || TTF_GlyphMetrics32(ideographs, kIdeograph, &minx, &maxx, &miny, &maxy, &adv) != 0)
        return 0;
    // With dots from 0 to 2 and 中 from -2 to 18, the middles are 1 and 8, so the ellipsis goes up
    // 7 pixels.
    return (miny + maxy) / 2 - dots;
}

// Chooses the font for a code point and measures it there. The chinese flag describes the whole
// text, so one text uses the same kind of ellipsis throughout. primary must not be null; fallback
// may be.
class GlyphMeasure {
public:
    GlyphMeasure(TTF_Font* primary, TTF_Font* fallback, bool chinese)
        : primary_(primary), fallback_(fallback), chinese_(chinese) {}
    Glyph operator()(uint32_t cp) const {
        // The primary font also keeps a code point that neither font has.
        TTF_Font* f = primary_;
        if (!TTF_GlyphIsProvided32(primary_, cp) && fallback_ && TTF_GlyphIsProvided32(fallback_, cp))
            f = fallback_;
        // Among Chinese a Latin font's narrow ellipsis gives way to the CJK font's full-width one.
        if (cp == kEllipsis && chinese_ && fallback_ && !TTF_GlyphIsProvided32(primary_, kIdeograph) &&
            TTF_GlyphIsProvided32(fallback_, cp))
            f = fallback_;
        int minx, maxx, miny, maxy, adv = 0;
        // A glyph without metrics takes no room, so one bad code point can't upset the layout.
        if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
        return {cp, f, adv};
    }

private:
    TTF_Font* primary_;
    TTF_Font* fallback_;
    bool chinese_;
};

// Drops glyphs from the end until the line and an ellipsis fit `limit`, then adds it.
void endWithEllipsis(Line& line, const Glyph& ellipsis, int limit) {
    // Trailing spaces go too, so the dots follow a word directly. With a limit of 100, a line of
    // 96 and dots of 12, dropping one glyph of 10 gives 86 + 12 = 98, which fits. When nothing is
    // left, the ellipsis is added even if it is wider than the limit.
    while (!line.glyphs.empty() && (line.width + ellipsis.advance > limit || line.glyphs.back().cp == ' ')) {
        line.width -= line.glyphs.back().advance;
        line.glyphs.pop_back();
    }
    line.add(ellipsis);
}

// Breaks the text into lines: at '\n', before a glyph that would pass the wrap
// width (at the line's last space when there is one), and no more lines than
// lineLimit. Without wrapping a line wider than widthLimit is cut. Glyphs are
// measured only as far as they can be shown.
std::vector<Line> breakLines(const std::vector<uint32_t>& cps, const GlyphMeasure& measure, int wrapWidth,
                             int widthLimit, size_t lineLimit, bool& truncated) {
    std::vector<Line> lines;
    Line cur;
    size_t i = 0;
    const size_t n = cps.size();
    // Ends the current line; false when no more lines may follow.
    auto finish = [&](Line next) {
        lines.push_back(std::move(cur));
        cur = std::move(next);
        return lines.size() < lineLimit;
    };
    while (i < n) {
        const uint32_t cp = cps[i];
        if (cp == '\n') {
            // Stepped over before finish(), so a newline that is the very last character doesn't
            // count as left-out text when the line limit is reached.
            ++i;
            if (!finish(Line())) break;
            continue;
        }
        const Glyph g = measure(cp);
        // The test for an empty line lets a glyph wider than the wrap width have a line to itself;
        // otherwise the loop would emit empty lines without moving on.
        if (wrapWidth > 0 && cur.width + g.advance > wrapWidth && !cur.glyphs.empty()) {
            Line next;
            // Ends up one past the last space, or 0 when there is none, in which case the line
            // breaks right before the current glyph, as in running Chinese text.
            size_t space = cur.glyphs.size();
            while (space > 0 && cur.glyphs[space - 1].cp != ' ') --space;
            // A space in first position gives 1 and is passed over, since breaking there would
            // leave an empty line behind.
            if (space > 1) {  // the words after the last space move to the next line
                for (size_t k = space; k < cur.glyphs.size(); ++k) next.add(cur.glyphs[k]);
                // The space itself belongs to neither line. With glyphs of 10 and a wrap width of
                // 50, "ab cd" followed by "e" moves "cd" (20) on and leaves 50 - (20 + 10) = 20
                // for "ab"; "e" then joins "cd".
                cur.width -= next.width + cur.glyphs[space - 1].advance;
                cur.glyphs.resize(space - 1);
            }
            if (!finish(std::move(next))) {
                // Marked here because the current glyph, and any words just moved on, now have no
                // line to go to.
                lines.back().cut = true;
                break;
            }
        }
        // Without wrapping, the rest of this paragraph is skipped unmeasured, but a following '\n'
        // still starts a new line.
        if (wrapWidth <= 0 && cur.width + g.advance > widthLimit) {
            cur.cut = true;
            while (i < n && cps[i] != '\n') ++i;
            continue;
        }
        cur.add(g);
        ++i;
    }
    // The line in progress is added even when empty, so empty text still measures one line high
    // and a final newline adds a blank line.
    if (lines.size() < lineLimit) {
        lines.push_back(std::move(cur));
    } else if (i < n || !cur.glyphs.empty()) {
        lines.back().cut = true;
    }
    // truncated may already be true on entry, for text over the byte limit, and is never reset.
    for (const Line& line : lines) truncated = truncated || line.cut;
    return lines;
}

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
        static const std::string dejavu = SystemLatinFontFile();
        file = dejavu;
    }
    return resolved[fontName] = file;
}

std::string cjkFallbackFontFile() {
    static const std::string file = SystemChineseFontFile();
    return file;
}

// Lays the text out, reports size and truncation through info, then draws white glyphs on a
// transparent surface that the caller must free. Null doesn't always mean failure: it is also
// returned for empty text, a zero-sized block or measureOnly, with info filled in.
SDL_Surface* renderText(const std::string& utf8, const TextStyle& style, TextLayoutInfo* info) {
    TTF_Font* primary = fontCache().get(resolveFontFile(style.font), style.pixelSize, style.bold);
    TTF_Font* fallback = fontCache().get(cjkFallbackFontFile(), style.pixelSize, style.bold);
    if (!primary) primary = fallback;
    TextLayoutInfo layout;
    // Gives the caller defined values even when no font can be opened.
    if (info) *info = layout;
    if (!primary) return nullptr;

    // Taking the larger metrics of both fonts gives all lines the same pitch and baseline,
    // whichever scripts they contain.
    int ascent = TTF_FontAscent(primary), lineSkip = TTF_FontLineSkip(primary);
    if (fallback) {
        ascent = std::max(ascent, TTF_FontAscent(fallback));
        lineSkip = std::max(lineSkip, TTF_FontLineSkip(fallback));
    }
    // Keeps the division by lineSkip below from dividing by zero.
    lineSkip = std::max(lineSkip, 1);
    // Zero or a negative value means "no limit".
    const auto limit = [](int value) { return value > 0 ? value : INT_MAX; };
    const int widthLimit = std::min(limit(style.wrapWidth), limit(style.maxWidth));
    // wrapWidth switches wrapping on, but maxWidth can narrow it: 300 with a maximum of 200 wraps
    // at 200.
    const int wrapWidth = style.wrapWidth > 0 ? widthLimit : 0;
    const int heightLimit = std::min(limit(style.boxHeight), limit(style.maxHeight));
    // Only whole lines count: a height of 100 with a pitch of 30 allows 3. At least one line is
    // kept even if the box is lower than that.
    size_t lineLimit = heightLimit == INT_MAX ? SIZE_MAX : size_t(std::max(1, heightLimit / lineSkip));
    if (style.maxLines > 0) lineLimit = std::min(lineLimit, size_t(style.maxLines));

    layout.truncated = utf8.size() > kMaxTextBytes;
    const std::vector<uint32_t> cps = decodeUtf8(layout.truncated ? utf8.substr(0, kMaxTextBytes) : utf8);
    const bool chinese = std::any_of(cps.begin(), cps.end(), isChinese);
    const GlyphMeasure measure(primary, fallback, chinese);
    std::vector<Line> lines = breakLines(cps, measure, wrapWidth, widthLimit, lineLimit, layout.truncated);
    const Glyph ellipsis = measure(kEllipsis);
    int blockWidth = 0;
    for (Line& line : lines) {
        if (line.cut) endWithEllipsis(line, ellipsis, widthLimit);
        blockWidth = std::max(blockWidth, line.width);
    }
    // Wrapped text fills the full wrap width, however short its lines, so alignment works against
    // the box and not the longest line.
    if (style.wrapWidth > 0) blockWidth = wrapWidth;
    blockWidth = std::min(blockWidth, widthLimit);
    const int textHeight = lineSkip * int(lines.size());
    // A given box height is used as it stands, even when the text needs less.
    const int blockHeight = style.boxHeight > 0 ? std::min(style.boxHeight, heightLimit)
                                                : std::min(textHeight, limit(style.maxHeight));
    layout.size = Size(float(blockWidth), float(blockHeight));
    if (info) *info = layout;
    if (style.measureOnly || cps.empty() || blockWidth <= 0 || blockHeight <= 0) return nullptr;

    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, blockWidth, blockHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        // 0 is left, 1 is centred, anything else is right.
        int x = style.align == 0   ? 0
                : style.align == 1 ? (blockWidth - line.width) / 2
                                   : blockWidth - line.width;
        const int lineTop = int(li) * lineSkip;
        for (size_t k = 0; k < line.glyphs.size();) {
            // A run of glyphs of one font; a Chinese ellipsis forms a run of its own, raised.
            const auto raised = [&](const Glyph& g) { return chinese && g.cp == kEllipsis; };
            // Neighbours that share a font are drawn in one call. If 中 comes from the fallback,
            // "a中b" makes three runs.
            size_t end = k;
            int runWidth = 0;
            std::vector<uint32_t> run;
            while (end < line.glyphs.size() && line.glyphs[end].font == line.glyphs[k].font &&
                   raised(line.glyphs[end]) == raised(line.glyphs[k])) {
                run.push_back(line.glyphs[end].cp);
                runWidth += line.glyphs[end++].advance;
            }
            TTF_Font* f = line.glyphs[k].font;
            const int raise = raised(line.glyphs[k]) ? ellipsisRaise(f, fallback) : 0;
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, encodeUtf8(run, 0, run.size()).c_str(), white);
            if (s) {
                // Copies colour and alpha unchanged. Blending onto the transparent surface would
                // darken the soft edges of the glyphs.
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                // Puts each font on the common baseline: with a shared ascent of 26, a font whose
                // ascent is 20 starts 6 pixels lower. y grows downwards, so raise is subtracted.
                SDL_Rect dst{x, lineTop + ascent - TTF_FontAscent(f) - raise, s->w, s->h};
                SDL_BlitSurface(s, nullptr, out, &dst);
                SDL_FreeSurface(s);
            }
            // Moves on by the measured advances, not the surface's width, so the drawing matches
            // the layout even if a run failed to render.
            x += runWidth;
            k = end;
        }
    }
    return out;
}

// Makes a white outline shape from the text's alpha. The result is radius pixels larger on every
// side, so it must be placed that much up and left of the text. The input must be 32-bit with
// alpha in the top byte, as renderText produces; it isn't freed here.
SDL_Surface* renderHalo(SDL_Surface* text, int radius) {
    if (!text) return nullptr;
    radius = std::max(1, radius);
    const int w = text->w + 2 * radius, h = text->h + 2 * radius;
    // Coverage grown by the radius: a square maximum, along the rows, then the columns.
    std::vector<uint8_t> alpha(size_t(w) * h, 0), grown(size_t(w) * h, 0);
    for (int y = 0; y < text->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(text->pixels) + y * text->pitch);
        for (int x = 0; x < text->w; ++x) alpha[size_t(y + radius) * w + x + radius] = uint8_t(row[x] >> 24);
    }
    // A square maximum splits into a row pass and a column pass, so radius 2 reads 5 + 5 samples
    // per pixel instead of 25. from and to must be different buffers, or grown values would spread
    // again.
    const auto spread = [&](const std::vector<uint8_t>& from, std::vector<uint8_t>& to, int dx, int dy) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint8_t m = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int sx = x + k * dx, sy = y + k * dy;
                    if (sx >= 0 && sx < w && sy >= 0 && sy < h) m = std::max(m, from[size_t(sy) * w + sx]);
                }
                to[size_t(y) * w + x] = m;
            }
        }
    };
    spread(alpha, grown, 1, 0);
    // The finished coverage lands back in alpha, which the softening below reads.
    spread(grown, alpha, 0, 1);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Softened by a 3 x 3 mean, so the outline fades instead of ending in a hard edge.
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx >= 0 && sx < w && sy >= 0 && sy < h) sum += alpha[size_t(sy) * w + sx];
                }
            }
            // Always divided by 9, with pixels outside counting as 0, so the halo also fades at
            // the surface's border. A pixel on a straight edge with one empty column beside it
            // gets 6 * 255 / 9 = 170. The colour stays white even at alpha 0.
            row[x] = (uint32_t(sum / 9) << 24) | 0xFFFFFFu;
        }
    }
    return out;
}

void closeFonts() {
    fontCache().close();
    ReleaseSystemFonts();
}

}  // namespace platform
