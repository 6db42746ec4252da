// Text for the assets: the free fonts of Debian packages (AR PL UKai and
// UMing for the calligraphic glyphs, WenQuanYi Micro Hei for plain Chinese,
// DejaVu for Latin), rendered by SDL_ttf into alpha masks that the art code
// tints, shades and composites.
#pragma once

#include <map>
#include <string>

#include "Canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace assets {

enum class Face { Kai, Ming, Hei, Latin };

class Fonts {
public:
    Fonts() = default;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts();

    // Checks that every face opens and that the Kai face has the piece glyphs;
    // writes the reason to `error` and returns false otherwise.
    bool Check(std::string& error);

    // White text on transparent, cropped tight to its ink so that it centres
    // by its visible shape. An empty canvas when nothing could be drawn.
    Canvas Ink(Face face, int size, const std::string& utf8, bool bold = false);

private:
    TTF_Font* Open(Face face, int size);
    std::map<std::pair<int, int>, TTF_Font*> open_;
};

// Draws text centred on (cx, cy) in one colour.
void DrawText(Canvas& canvas, Fonts& fonts, Face face, int size, const std::string& utf8, float cx, float cy,
              const Color& color, bool bold = false);

}  // namespace assets
