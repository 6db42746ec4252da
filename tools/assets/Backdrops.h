// Large pictures: the ink-wash background of every screen, the title logo,
// the decoration strips above and below the board, and the calligraphic
// title images of dialogs and puzzle collections.
#pragma once

#include <string>

#include "Canvas.h"
#include "Text.h"

namespace assets {

Canvas DrawBackground(int w, int h);  // "main_bg.png"
Canvas DrawLogo(Fonts& fonts);        // "logo.png"
Canvas DrawStrip(int w, int h);       // "xiugaitop.png"
// The plate behind a title or status text on the strip, and behind the
// position editor's tray: stretched by its middle.
Canvas DrawStripPlate(int w, int h);  // "strip_plate.png"
// A title written in calligraphy over a soft ribbon, e.g. "新局设置".
Canvas DrawTitle(Fonts& fonts, const std::string& text, int w, int h, int size);

}  // namespace assets
