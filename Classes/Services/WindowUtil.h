// util::WindowUtil: the screen metrics every layout multiplies by. Layouts are
// written for a 640 x 960 portrait design; DoInit takes the design area's size
// from the director (at start-up and whenever it turns between portrait and
// landscape) and derives the scale factors from it. In a landscape area these
// are the metrics of the portrait column (util::ScreenLayout).
#pragma once

#include "Platform/Geometry.h"

namespace util {

class WindowUtil {
public:
    // Reads the window size from the director and computes every value below.
    static void DoInit();
    // The same from a given window size (points).
    static void DoInit(float windowWidth, float windowHeight);

    static platform::Size base_size;  // 640 x 960
    static float width;
    static float height;
    static float scale_x;       // width / 640
    static float scale_y;       // height / 960
    static float button_scale;  // min(scale_x, scale_y)
    static float gl_x;          // origin of the drawing viewport
    static float gl_y;
    static float gl_scale;     // horizontal scale of the drawing view
    static float fResolution;  // height / width
    static const float fResolution5TO3;
    // Fade into the challenge browser and into the offline game, in seconds.
    static const float replaceSceneTimeChallenge;
};

}  // namespace util
