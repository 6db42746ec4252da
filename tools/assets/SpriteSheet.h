// Sprite sheets: frames packed into one PNG with a property list that names
// each frame's rectangle, in the XML "format 2" layout the platform's frame
// cache reads.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace assets {

struct Frame {
    std::string name;  // e.g. "chesspad_RK.png"
    Canvas image;
};

struct PlacedFrame {
    std::string name;
    int x, y, w, h;
};

struct PackedSheet {
    Canvas image;
    std::vector<PlacedFrame> frames;  // in the order given
};

// Shelf packing, tallest frames first, with a transparent gutter and a
// one-pixel copy of each frame's edge around it (so scaled sprites do not
// pick up their neighbours). `maxWidth` bounds the sheet width.
PackedSheet Pack(const std::vector<Frame>& frames, int maxWidth);

// The property list text for a packed sheet whose image file is `textureFile`.
std::string PlistText(const PackedSheet& sheet, const std::string& textureFile);

}  // namespace assets
