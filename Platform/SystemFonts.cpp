// The system's fonts through fontconfig: the best match for a pattern that
// also has a given glyph.
#include "Platform/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdint>

namespace platform {

namespace {

// Asks fontconfig for the installed fonts sorted by closeness to a pattern and returns the file of
// the first one that has a required character, or an empty string. The public lookups differ only
// in pattern, language and probe character. ReleaseSystemFonts shuts fontconfig down, and a later
// lookup starts it again through FcInit.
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
        // The path belongs to the font set, so it is copied here, before FcFontSetDestroy frees
        // it.
        file = reinterpret_cast<const char*>(path);
    }
    if (set) FcFontSetDestroy(set);
    FcPatternDestroy(pat);
    return file;
}

}  // namespace

std::string SystemLatinFontFile() { return matchFont("DejaVu Sans", nullptr, 'A'); }

std::string SystemChineseFontFile() { return matchFont("sans-serif", "zh-cn", 0x4E2D); }

void ReleaseSystemFonts() { FcFini(); }

}  // namespace platform
