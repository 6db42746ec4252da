// Clipboard text through SDL.
#include "Platform/Clipboard.h"

#include <SDL.h>

namespace platform {

std::string getClipboardText() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return {};
    // SDL hands over a buffer that the caller must release with SDL_free, so the text is copied
    // into the string first.
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

bool setClipboardText(const std::string& utf8) {
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(utf8.c_str()) == 0;
}

}  // namespace platform
