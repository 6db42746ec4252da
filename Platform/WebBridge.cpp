// What the page's test driver may ask the game in the browser, where no
// headless script runs: where a text is shown (to click it like a person), where
// a point of the design area is on the canvas, and the shown node tree. Exported to
// JavaScript as zeroduz_find_text, zeroduz_pixel_of and zeroduz_dump; each answer
// lives until the next call.
#include <emscripten.h>

#include <string>

#include "Platform/Director.h"
#include "Platform/HeadlessDriver.h"
#include "Platform/Node.h"

using platform::Director;

extern "C" {

// The centre of the topmost shown node whose text contains `text`, in the
// canvas's pixels as "x y", or "" when no such text is shown.
EMSCRIPTEN_KEEPALIVE const char* zeroduz_find_text(const char* text) {
    static std::string answer;
    answer.clear();
    const auto hits = platform::findShownText(text, true);
    if (!hits.empty()) {
        const platform::Vec2 at = Director::getInstance()->designToPixel(hits.back()->getWorldBoundingBox().center());
        answer = std::to_string(at.x) + " " + std::to_string(at.y);
    }
    return answer.c_str();
}

// A point of the design area (640 x 960, y upwards, as scripts name points) in the
// canvas's pixels as "x y".
EMSCRIPTEN_KEEPALIVE const char* zeroduz_pixel_of(float x, float y) {
    static std::string answer;
    const platform::Vec2 at = Director::getInstance()->designToPixel({x, y});
    answer = std::to_string(at.x) + " " + std::to_string(at.y);
    return answer.c_str();
}

// The shown node tree with texts and design rectangles, as the script step `dump` writes it.
EMSCRIPTEN_KEEPALIVE const char* zeroduz_dump() {
    static std::string answer;
    answer = platform::dumpShownTree();
    return answer.c_str();
}

}  // extern "C"
