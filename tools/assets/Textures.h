// Surface textures shared by the boards, pieces and panels: wood of several
// kinds, rice paper and polished stone. Each returns the straight colour of
// the material at a pixel; the seed picks the variation.
#pragma once

#include "Canvas.h"

namespace assets {

struct WoodTone {
    Color light, dark;
    float ringScale;  // distance between growth rings, in pixels
};

// Grain running along the y axis (x across the grain).
Color Wood(float x, float y, const WoodTone& tone, uint32_t seed);
Color RicePaper(float x, float y, uint32_t seed);
Color Stone(float x, float y, const Color& light, const Color& dark, uint32_t seed);

}  // namespace assets
