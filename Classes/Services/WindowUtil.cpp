// Screen metrics computed once from the window size.
#include "Services/WindowUtil.h"

#include <algorithm>

#include "Platform/Director.h"

namespace util {

platform::Size WindowUtil::base_size{640, 960};
float WindowUtil::width = 640;
float WindowUtil::height = 960;
float WindowUtil::scale_x = 1;
float WindowUtil::scale_y = 1;
float WindowUtil::button_scale = 1;
float WindowUtil::gl_x = 0;
float WindowUtil::gl_y = 0;
float WindowUtil::gl_scale = 1;
float WindowUtil::fResolution = 1.5f;
const float WindowUtil::fResolution5TO3 = 5.0f / 3.0f;
const float WindowUtil::replaceSceneTimeChallenge = 1.45f;

void WindowUtil::DoInit() {
    const platform::Size size = platform::Director::getInstance()->getWinSize();
    // A landscape area keeps the portrait column every screen is written for;
    // util::ScreenLayout places it and the game screens' landscape parts.
    if (platform::IsLandscape(size)) {
        DoInit(640, 960);
        // The column's clipping rectangles are moved with it.
        gl_x = (size.width - 640) / 2;
    } else {
        DoInit(size.width, size.height);
    }
}

void WindowUtil::DoInit(float windowWidth, float windowHeight) {
    base_size = platform::Size(640, 960);
    width = windowWidth;
    height = windowHeight;
    scale_x = width / base_size.width;
    scale_y = height / base_size.height;
    button_scale = std::min(scale_x, scale_y);
    // The scene is drawn in points straight onto the view, so the viewport starts
    // at the origin and a point is one unit of the scissor rectangle.
    gl_x = 0;
    gl_y = 0;
    gl_scale = 1;
    fResolution = width > 0 ? height / width : 0;
}

}  // namespace util
