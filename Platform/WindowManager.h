// Whether the window system takes a window to full screen when asked. On an X
// server a window manager does that; without one (a bare X server, a kiosk)
// SDL still reports the display's size for the window although the window keeps
// its own, so the drawing would reach past it. The Director then covers the
// display with the window itself.
#pragma once

struct SDL_Window;

namespace platform {

bool WindowSystemDoesFullScreen(SDL_Window* window);

}  // namespace platform
