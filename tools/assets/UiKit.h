// Building blocks of the interface art: lacquered and wooden plaques for
// buttons, framed panels, round icon medallions, and the few extra shapes
// (arcs, arrows) the pictograms are made of.
#pragma once

#include <string>

#include "Canvas.h"
#include "Text.h"

namespace assets {

struct PlaqueLook {
    Color top, bottom;  // body gradient
    Color border;       // outer rim
    Color inner;        // thin inner line (alpha 0: none)
    Color text;
    Color textShade;  // outline/shadow under the label
    float radius;
};

// Common looks.
PlaqueLook RedLacquer();
PlaqueLook DarkWood();
PlaqueLook Ivory();
PlaqueLook Jade();

// A button-sized plaque with an optional label centred on it. The body
// leaves a few pixels at the bottom for its shadow.
Canvas Plaque(int w, int h, const PlaqueLook& look, Fonts& fonts, const std::string& label = "",
              int labelSize = 0, Face face = Face::Kai);

// Text with a soft dark outline, centred on (cx, cy).
void DrawLabel(Canvas& c, Fonts& fonts, Face face, int size, const std::string& text, float cx, float cy,
               const Color& color, const Color& shade, bool bold = true);

// A round medallion (for menu icons) of diameter `size`, ready for a pictogram on top.
Canvas Medallion(int size, const Color& top, const Color& bottom);

// Shapes for pictograms, as signed distances (negative inside).
float SdArc(float x, float y, float cx, float cy, float r, float a0, float a1, float halfWidth);
float SdTriangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy);

// Fills a pictogram shape with `color` over a soft shadow.
void Pictogram(Canvas& c, const Canvas::Field& sdf, const Color& color);

}  // namespace assets
