// zeroduz-make-assets: draws every packaged image and sprite sheet of the
// game and synthesises its sounds. Deterministic: the same fonts give the
// same files. Sounds are written as WAV; scripts/remake-assets.sh encodes
// them to the packaged OGG/MP3 files.
//
//   zeroduz-make-assets --out Resources [--wav DIR] [--preview DIR]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "AppIcon.h"
#include "AssetWriter.h"
#include "BoardSheets.h"
#include "Preview.h"
#include "Sounds.h"
#include "Text.h"
#include "UiSheets.h"

namespace {

// Draws the sheets and icons into the --out directory, then does the optional work: WAV sounds for
// --wav and previews for --preview. main parses the arguments, starts SDL_ttf and SDL_image and
// hands over to Run, which checks the fonts before it writes anything. A failing step in Run ends
// in Fail with exit status 1, while bad arguments give 2.
struct Options {
    std::string out, wav, preview;
};

bool ParseArgs(int argc, char** argv, Options& opt) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Each option takes a value, so a name standing last fails here, and argv[++i] below stays
        // in range.
        if (i + 1 >= argc) return false;
        if (arg == "--out")
            opt.out = argv[++i];
        else if (arg == "--wav")
            opt.wav = argv[++i];
        else if (arg == "--preview")
            opt.preview = argv[++i];
        else
            return false;
    }
    return !opt.out.empty();
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "zeroduz-make-assets: %s\n", what.c_str());
    return 1;
}

int Run(const Options& opt) {
    assets::Fonts fonts;
    std::string error;
    if (!fonts.Check(error))
        return Fail(error +
                    " (install fonts-arphic-ukai fonts-arphic-uming fonts-wqy-microhei fonts-dejavu-core)");
    assets::AssetWriter out(opt.out);
    // The || stops at the first writer that fails; they share one AssetWriter, so its Error() is
    // the text to report.
    if (!assets::WriteBoardSheets(out, fonts) || !assets::WriteUiSheets(out, fonts) ||
        !assets::WriteAppIcons(out, fonts))
        return Fail(out.Error());
    if (!opt.wav.empty()) {
        assets::AssetWriter wav(opt.wav);
        for (const assets::Sound& sound : assets::MakeSounds()) {
            if (!wav.WriteFile(sound.name + ".wav", assets::WavBytes(sound.samples)))
                return Fail(wav.Error());
        }
    }
    if (!opt.preview.empty() && !assets::WritePreviews(out, fonts, opt.preview))
        return Fail("cannot write the previews");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseArgs(argc, argv, opt)) {
        std::fprintf(stderr, "usage: zeroduz-make-assets --out RESOURCES_DIR [--wav DIR] [--preview DIR]\n");
        return 2;
    }
    if (TTF_Init() != 0) return Fail(std::string("TTF_Init: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
    // Run owns the Fonts object, so it is destroyed on return, before TTF_Quit shuts the library
    // down.
    int rc = Run(opt);
    IMG_Quit();
    TTF_Quit();
    return rc;
}
