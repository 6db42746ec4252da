// Asking the X server whether a window manager runs.
#include "Platform/WindowManager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef ZERODUZ_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform {

#ifdef ZERODUZ_X11
namespace {

// A window manager that follows the common desktop conventions names a window
// of its own on the root window (_NET_SUPPORTING_WM_CHECK); full screen is one
// of the states it gives windows.
bool HasWindowManager(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data) == Success &&
                       type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return named;
}

}  // namespace
#endif

bool WindowSystemDoesFullScreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info)) return true;
#ifdef ZERODUZ_X11
    if (info.subsystem == SDL_SYSWM_X11) return HasWindowManager(info.info.x11.display);
#endif
    return true;
}

}  // namespace platform
