// The director: window and renderer, the frame loop with its real or
// simulated clock, SDL input, scene switching with fades, screenshots.
#include "Platform/Director.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Platform/AudioEngine.h"
#include "Platform/EventCenter.h"
#include "Platform/Font.h"
#include "Platform/Layer.h"
#include "Platform/SpriteFrame.h"
#include "Platform/TextField.h"
#include "Platform/Texture.h"
#include "Platform/WindowManager.h"

namespace platform {

Director* Director::getInstance() {
    // Never destroyed: nodes that outlive main() may still unregister from it.
    static Director* director = new Director;
    return director;
}

// Returns true without touching SDL when no window is wanted. If the window or the renderer cannot
// be made, shutdown undoes what was started before false is returned.
bool Director::init(const DirectorOptions& options) {
    options_ = options;
    if (options_.headless) options_.simulatedClock = true;
    ending_ = false;
    if (!options_.createWindow) return true;
    if (options_.headless) {
        // The driver is chosen inside SDL_Init, so this has to come before it. The last argument
        // overwrites a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // The window's pixels stay plain memory: no GL context (and no GL
        // driver loaded) behind the software renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // The video driver picks up the window class when it starts, so these hints also precede
    // SDL_Init.
    if (!options_.appId.empty()) {
        SDL_SetHint("SDL_VIDEO_X11_WMCLASS", options_.appId.c_str());
        SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", options_.appId.c_str());
    }
#if SDL_VERSION_ATLEAST(2, 0, 22)
    // Compositions longer than the short editing event (a Chinese phrase) arrive whole.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        SDL_Log("cannot start SDL video: %s", SDL_GetError());
        return false;
    }
    // From here shutdown has to call SDL_Quit, and pollEvents may ask SDL for events.
    sdlStarted_ = true;
    int w = options_.windowWidth, h = options_.windowHeight;
    SDL_Rect usable;
    // This stays false in a headless run, so a requested offscreen size is used exactly, whatever
    // the display.
    const bool knowsDisplay =
        !options_.headless && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0;
    // Without a given size the window takes nine tenths of the usable height, at most the design
    // height, and two thirds of that as its width. A usable height of 900 gives 810 by 540 if the
    // design is at least that high.
    if (w <= 0 || h <= 0) {
        w = int(kDesignWidth), h = int(kDesignHeight);
        if (knowsDisplay) {
            h = std::min(int(kDesignHeight), int(usable.h * 0.9));
            w = h * 2 / 3;
        }
    } else if (knowsDisplay && (w > usable.w || h > usable.h)) {
        // A size remembered from a larger display shrinks to this one, keeping its shape.
        const double fit = std::min(double(usable.w) / w, double(usable.h) / h);
        // A 1200 by 1800 window on a usable area of 1000 by 900 has a fit of 0.5 and becomes 600
        // by 900. The lower bound of 1 keeps a very thin window from rounding to nothing.
        w = std::max(1, int(w * fit)), h = std::max(1, int(h * fit));
    }
    Uint32 flags = options_.headless ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        SDL_Log("cannot open a window: %s", SDL_GetError());
        shutdown();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, options_.headless ? SDL_RENDERER_SOFTWARE : 0);
    // If the preferred renderer cannot be made, the software one is tried before giving up.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        SDL_Log("cannot create a renderer: %s", SDL_GetError());
        shutdown();
        return false;
    }
    // SDL reads this hint when a texture is created, so it must be set before the first image is
    // uploaded. The value selects linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (!options_.headless) SDL_SetWindowMinimumSize(window_, int(kDesignWidth) / 2, int(kDesignHeight) / 2);
    windowedSize_ = Size(float(w), float(h));
    updateViewport();
    // Frame time is measured from this point, so the start-up time is not counted in the first
    // frame.
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

// Takes everything down in dependency order: scenes leave while the scheduler and the dispatchers
// still exist, cached resources go before the renderer, and SDL itself ends last. It also serves a
// failed init, so the window and the renderer may still be null.
void Director::shutdown() {
    // A scene that is waiting to be shown is dropped first, so it never enters.
    pending_ = Pending();
    if (transition_.active) finishTransition();
    if (running_) {
        // The local reference keeps the scene alive through onExit and cleanup after running_ has
        // been cleared.
        Ptr<Scene> s = running_;
        running_.reset();
        if (s->isRunning()) s->onExit();
        s->cleanup();
    }
    scheduler_.clear();
    touches_.removeAll();
    keys_.removeAll();
    keyFilter_ = nullptr;
    EventCenter::getInstance()->removeAll();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAll();
    Texture::dropAllUploads();
    // SDL_ttf fonts must be closed before TTF_Quit ends the library.
    closeFonts();
    AudioEngine::getInstance()->end();
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
    paused_ = false, animating_ = true, ending_ = false, background_ = false, coversDisplay_ = false;
    time_ = 0, frames_ = 0;
}

Size Director::getFrameSize() const {
    return Size(float(viewport_.pixelWidth), float(viewport_.pixelHeight));
}

// Recomputes how the design area is mapped to the renderer's pixels. The design size changes only
// when the window turns between portrait and landscape; other resizes keep it and change the scale
// and the margins.
void Director::updateViewport() {
    markNeedsRedraw();
    int pw = int(kDesignWidth), ph = int(kDesignHeight);
    // Without a renderer the design size stands in for the pixel size.
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    viewport_.pixelWidth = pw;
    viewport_.pixelHeight = ph;
    const Size wanted = DesignSizeFor(float(pw), float(ph));
    const bool turned = IsLandscape(wanted) != IsLandscape(design_);
    if (turned) design_ = wanted;
    viewport_.designWidth = design_.width;
    viewport_.designHeight = design_.height;
    // The smaller ratio lets the whole design area fit, and the rest is split evenly. A 640 by 960
    // design on 1000 by 1200 pixels gets scale 1.25, a left margin of 100 and no vertical margin.
    viewport_.scale = std::min(pw / design_.width, ph / design_.height);
    viewport_.originX = (pw - design_.width * viewport_.scale) / 2;
    viewport_.originY = (ph - design_.height * viewport_.scale) / 2;
    // The callback comes last, so that it finds the new viewport complete.
    if (turned && onDesignSizeChanged) onDesignSizeChanged();
}

// Portrait, square and empty sizes get the fixed portrait design. Landscape keeps the design
// height and takes its width from the window's shape, within limits: at a design height of 960,
// 1920 by 1080 pixels asks for a width of 1707 before clamping.
Size DesignSizeFor(float pixelWidth, float pixelHeight) {
    if (pixelWidth <= pixelHeight || pixelHeight <= 0) return {kDesignWidth, kDesignHeight};
    const float width = std::round(kDesignHeight * pixelWidth / pixelHeight);
    return {std::clamp(width, kLandscapeMinWidth, kLandscapeMaxWidth), kDesignHeight};
}

void Director::resizeWindow(int width, int height) {
    if (!window_ || width <= 0 || height <= 0) return;
    // The size is meant for the normal window, so full screen is left first; doing it afterwards
    // could bring back the old size.
    if (isFullscreen()) setFullscreen(false);
    SDL_SetWindowSize(window_, width, height);
    windowedSize_ = Size(float(width), float(height));
    updateViewport();
}

// Does nothing if the state is already as asked. Where the window system has no full screen of its
// own, a borderless window is laid over the display instead, and coversDisplay_ remembers that it
// must be undone the same way.
void Director::setFullscreen(bool on) {
    if (!window_ || on == isFullscreen()) return;
    if (on && !WindowSystemDoesFullScreen(window_))
        coverDisplay();
    else if (!on && coversDisplay_)
        uncoverDisplay();
    else
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    updateViewport();
}

// If the display's bounds are unknown, the window stays as it is. A failed display lookup gives a
// negative index, which is raised to display 0.
void Director::coverDisplay() {
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    // While this is set isFullscreen is true, so the size event caused below does not overwrite
    // windowedSize_, which uncoverDisplay needs.
    coversDisplay_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
}

// Puts back the border, then the size and position the window had before it covered the display.
void Director::uncoverDisplay() {
    coversDisplay_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, int(windowedSize_.width), int(windowedSize_.height));
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
}

bool Director::setWindowIcon(const std::string& pngPath) {
    if (!window_) return false;
    SDL_Surface* icon = IMG_Load(pngPath.c_str());
    if (!icon) return false;
    SDL_SetWindowIcon(window_, icon);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(icon);
    return true;
}

bool Director::isFullscreen() const {
    // SDL's desktop full-screen value includes the plain full-screen bit, so the test against zero
    // matches either mode.
    return window_ && (coversDisplay_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

// Removes the margin, undoes the scale and flips y, as pixels count downwards and design units
// upwards. With scale 1.25, a left margin of 100 and a design height of 960, pixel (350, 250)
// becomes (200, 760).
Vec2 Director::pixelToDesign(Vec2 p) const {
    return {(p.x - viewport_.originX) / viewport_.scale,
            design_.height - (p.y - viewport_.originY) / viewport_.scale};
}

// The inverse of pixelToDesign: (200, 760) goes back to pixel (350, 250). DesignSizeFor gives the
// same height in both orientations, so the constant can be used here.
Vec2 Director::designToPixel(Vec2 d) const {
    return {viewport_.originX + d.x * viewport_.scale, viewport_.originY + (kDesignHeight - d.y) * viewport_.scale};
}

// --- scenes -------------------------------------------------------------------

Scene* Director::getRunningScene() const {
    return running_.get();
}

// During the first half of a fade running_ is already the new scene, while the old one is still
// what the player sees.
Scene* Director::getShownScene() const {
    return transition_.active && !transition_.switched ? transition_.outgoing.get() : running_.get();
}

// The first scene enters at once, with no fade. If one is already running, the call becomes a
// replacement and waits for the next update.
void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    markNeedsRedraw();
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

// Only notes the request; applyPendingScene carries it out at the next update, so a scene can ask
// for its own replacement from a callback without being torn down inside it. A second request
// before then replaces the first.
void Director::replaceScene(Scene* scene, float fadeSeconds, Color3B color) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    pending_.scene = scene;
    pending_.fade = fadeSeconds;
    pending_.color = color;
}

void Director::applyPendingScene() {
    if (!pending_.scene) return;
    markNeedsRedraw();
    Pending p = pending_;
    // The request is cleared before any scene callback runs, so a replaceScene made from onExit or
    // onEnter is kept for the next update.
    pending_ = Pending();
    // A fade still running is completed first, so its outgoing scene gets its onExit and cleanup
    // before the new change begins.
    if (transition_.active) finishTransition();
    if (p.fade > 0) {
        beginTransition(p.scene, p.fade, p.color);
        return;
    }
    // Without a fade the old scene leaves completely before the new one enters; this reference
    // keeps it alive until cleanup is done.
    Ptr<Scene> old = running_;
    old->onExit();
    old->cleanup();
    running_ = p.scene;
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

// The new scene becomes the running one and enters now, before the old one has left, but stays
// hidden until half time. Touches are off until then, and onEnterTransitionDidFinish waits for the
// end of the fade.
void Director::beginTransition(Scene* next, float seconds, Color3B color) {
    transition_.active = true;
    transition_.switched = false;
    transition_.outgoing = running_;
    transition_.incoming = next;
    transition_.duration = seconds;
    transition_.elapsed = 0;
    transition_.color = color;
    touches_.setDispatchEvents(false);
    running_ = next;
    next->onEnter();
}

// Half way through a fade the new scene comes on the screen: the old one leaves
// (its touches and keys stop) and input goes to the new one while it fades in.
void Director::showIncoming() {
    transition_.switched = true;
    // The old scene leaves here but is cleaned up in finishTransition, which checks isRunning so
    // that onExit is not called twice.
    if (transition_.outgoing && transition_.outgoing->isRunning()) transition_.outgoing->onExit();
    touches_.setDispatchEvents(true);
}

void Director::finishTransition() {
    markNeedsRedraw();
    Ptr<Scene> out = transition_.outgoing, in = transition_.incoming;
    // The state is reset before the callbacks, so a scene sees no active fade in them. The two
    // local references keep both scenes alive meanwhile.
    transition_ = Transition();
    // A fade cut short before half time still has touches switched off, so they are switched on
    // here as well.
    touches_.setDispatchEvents(true);
    if (out) {
        if (out->isRunning()) out->onExit();
        out->cleanup();
    }
    if (in) in->onEnterTransitionDidFinish();
}

// --- frame loop -------------------------------------------------------------

void Director::update(float dt) {
    time_ += dt;
    ++frames_;
    // Scene changes come before the timers, so the scheduler does not tick a scene that is about
    // to be replaced.
    applyPendingScene();
    if (transition_.active) {
        transition_.elapsed += dt;
        // The small tolerance absorbs rounding in the summed frame times, which could otherwise
        // delay the switch by a frame. A long step may pass both marks in one update, so the
        // half-way test comes first.
        if (!transition_.switched && transition_.elapsed + 1e-6f >= transition_.duration / 2) showIncoming();
        if (transition_.elapsed + 1e-6f >= transition_.duration) finishTransition();
    }
    // Pausing stops the scheduler alone; the clock, the frame count and fades go on.
    if (!paused_) scheduler_.tick(dt);
}

void Director::stepFrame(float dt) {
    update(dt);
    drawScene();
}

void Director::advance(double seconds) {
    // Rounds to whole frames but runs at least one: at 60 frames a second, 0.1 seconds gives 6
    // frames and 0.001 gives 1.
    const long n = std::max(1L, long(std::lround(seconds / interval_)));
    for (long i = 0; i < n && !ending_; ++i) stepFrame(float(interval_));
}

void Director::pollEvents() {
    SDL_Event e;
    if (sdlStarted_)
        while (SDL_PollEvent(&e)) handleEvent(e);
}

// Sleeps for the rest of a frame. In the browser the page calls each frame
// from its animation-frame callback, and a sleep on the page's thread would
// only spin, so nothing waits there.
static void waitRestOfFrame(double seconds) {
#ifdef __EMSCRIPTEN__
    (void)seconds;
#else
    // The cast drops fractions of a millisecond, so the requested sleep is never longer than the
    // time left.
    if (seconds > 0) SDL_Delay(Uint32(seconds * 1000));
#endif
}

// One turn of the loop: input, then time, then drawing if needed, then the wait. With the
// simulated clock a frame advances by exactly one interval and nothing waits, so it runs as fast
// as the machine allows.
void Director::runFrame() {
    pollEvents();
    // An event just handled may have ended the run.
    if (ending_) return;
    // While animation is stopped, events are still polled above, as the one that brings the
    // program back arrives there. Moving the counter on keeps the time spent stopped out of the
    // next frame's step.
    if (!animating_) {
        waitRestOfFrame(interval_);
        lastCounter_ = SDL_GetPerformanceCounter();
        return;
    }
    float dt = float(interval_);
    const Uint64 freq = SDL_GetPerformanceFrequency();
    if (!options_.simulatedClock) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // After a stall of 3 seconds the game moves on by 0.25, so timers and fades do not leap
        // ahead.
        dt = std::clamp(float(double(now - lastCounter_) / double(freq)), 0.f, 0.25f);
        lastCounter_ = now;
    }
    update(dt);
    // A frame in which nothing changed is not drawn again: an idle screen costs
    // only the input polling and the timers.
    if (takeNeedsRedraw() || transition_.active) drawScene();
    if (!options_.simulatedClock) {
        const double spent = double(SDL_GetPerformanceCounter() - lastCounter_) / double(freq);
        // Update and drawing count towards the frame: with an interval of 1/60 second and 5 ms
        // spent, about 11 ms remain to sleep.
        if (spent < interval_) waitRestOfFrame(interval_ - spent);
    }
}

void Director::mainLoop() {
    // Building the first scene may have taken a while, so frame time starts anew here.
    lastCounter_ = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: it calls one frame per repaint, and this call
    // does not return (the page lives until it is closed).
    emscripten_set_main_loop_arg([](void* director) { static_cast<Director*>(director)->runFrame(); }, this, 0,
                                 true);
#else
    while (!ending_) runFrame();
#endif
}

// --- input --------------------------------------------------------------------

void Director::injectTouchBegan(int id, Vec2 at) {
    // Injected touches are already in design units and skip the window mapping that handleEvent
    // applies.
    touches_.touchBegan(id, at);
}
void Director::injectTouchMoved(int id, Vec2 at) {
    touches_.touchMoved(id, at);
}
void Director::injectTouchEnded(int id, Vec2 at) {
    touches_.touchEnded(id, at);
}

void Director::enterBackground() {
    // Minimising and hiding can both be reported for one change; the guard lets the callback and
    // the music pause happen once.
    if (background_) return;
    background_ = true;
    stopAnimation();
    AudioEngine::getInstance()->pauseBackgroundMusic();
    if (onEnterBackground) onEnterBackground();
}

void Director::enterForeground() {
    // Shown, restored and maximised events also arrive when the program was never in the
    // background, and are ignored then.
    if (!background_) return;
    markNeedsRedraw();
    background_ = false;
    startAnimation();
    AudioEngine::getInstance()->resumeBackgroundMusic();
    if (onEnterForeground) onEnterForeground();
}

namespace {

// A key the text field with the keyboard (if any) did not take. Back and Menu
// come once per press; the keys that step or move through something also repeat
// while held. While a field has the keyboard only Back and Menu get through, as
// the other keys are its text and its caret.
void DispatchKeyDown(Director& director, const SDL_KeyboardEvent& key, bool fieldFocused) {
    const SDL_Keycode sym = key.keysym.sym;
    struct Mapping {
        SDL_Keycode sym;
        Key key;
        bool repeats;
    };
    static const Mapping kKeys[] = {{SDLK_ESCAPE, Key::Back, false},
                                    {SDLK_BACKSPACE, Key::Backspace, false},
                                    {SDLK_AC_BACK, Key::Back, false},
                                    {SDLK_F1, Key::Menu, false},
                                    {SDLK_MENU, Key::Menu, false},
                                    {SDLK_APPLICATION, Key::Menu, false},
                                    {SDLK_LEFT, Key::Left, true},
                                    {SDLK_RIGHT, Key::Right, true},
                                    {SDLK_UP, Key::Up, true},
                                    {SDLK_DOWN, Key::Down, true},
                                    {SDLK_HOME, Key::Home, false},
                                    {SDLK_END, Key::End, false},
                                    {SDLK_PAGEUP, Key::PageUp, true},
                                    {SDLK_PAGEDOWN, Key::PageDown, true},
                                    {SDLK_SPACE, Key::Space, false},
                                    {SDLK_RETURN, Key::Return, false},
                                    {SDLK_KP_ENTER, Key::Return, false},
                                    {SDLK_DELETE, Key::Delete, false},
                                    {SDLK_TAB, Key::Tab, false}};
    for (const Mapping& m : kKeys) {
        if (m.sym != sym) continue;
        // Backspace is let through to the director here as well, if the field has not taken it.
        const bool hardwareKey = m.key == Key::Back || m.key == Key::Backspace || m.key == Key::Menu;
        if ((!key.repeat || m.repeats) && (hardwareKey || !fieldFocused)) director.injectKey(m.key);
        // A listed key ends here even when it was held back, so it is not tried as a character
        // below.
        return;
    }
    // Characters come once per press, and a letter or digit held with Ctrl, Alt or the GUI key is
    // not passed on.
    if (fieldFocused || key.repeat || (key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return;
    if (sym >= SDLK_a && sym <= SDLK_z) {
        // Shift and Caps Lock cancel each other: either one gives a capital, both together a small
        // letter.
        const bool upper = ((key.keysym.mod & KMOD_SHIFT) != 0) != ((key.keysym.mod & KMOD_CAPS) != 0);
        director.injectKey(Key::Character, static_cast<char>((upper ? 'A' : 'a') + (sym - SDLK_a)));
    } else if (sym >= SDLK_0 && sym <= SDLK_9) {
        director.injectKey(Key::Character, static_cast<char>('0' + (sym - SDLK_0)));
    } else if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        // SDL numbers the keypad keys from 1 to 9 with 0 after them, so 0 needs its own case.
        director.injectKey(Key::Character, static_cast<char>('1' + (sym - SDLK_KP_1)));
    } else if (sym == SDLK_KP_0) {
        director.injectKey(Key::Character, '0');
    }
}

}  // namespace

void Director::handleEvent(const SDL_Event& e) {
    // Input may change what is shown, and the window may need its picture again.
    markNeedsRedraw();
    // Events give window coordinates, which on a high-density display are coarser than pixels:
    // with a window 500 wide and 1000 pixels across, x = 175 is pixel 350. The lower bound of 1
    // avoids dividing by zero.
    auto windowToDesign = [this](float x, float y) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        const float rx = viewport_.pixelWidth / float(std::max(1, ww));
        const float ry = viewport_.pixelHeight / float(std::max(1, wh));
        return pixelToDesign({x * rx, y * ry});
    };
    switch (e.type) {
        case SDL_QUIT:
            end();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The size of a full-screen window is not recorded, so windowedSize_ keeps the
                    // size to return to and to store at exit.
                    if (!isFullscreen()) windowedSize_ = Size(float(e.window.data1), float(e.window.data2));
                    updateViewport();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    enterForeground();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports finger touches as mouse events under this special id; they are
            // skipped because the finger events below already deliver them. The left button acts
            // as touch 0.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                touches_.touchBegan(0, windowToDesign(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held, as a drag.
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                touches_.touchMoved(0, windowToDesign(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                touches_.touchEnded(0, windowToDesign(float(e.button.x), float(e.button.y)));
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT)
                injectRightClick(windowToDesign(float(e.button.x), float(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // coordinates before the common mapping.
            const Vec2 at = windowToDesign(e.tfinger.x * ww, e.tfinger.y * wh);
            // Finger ids start at 1, clear of the mouse's 0, and the mask keeps the sum within a
            // positive int.
            const int id = 1 + int(e.tfinger.fingerId & 0x3fffffff);
            if (e.type == SDL_FINGERDOWN)
                touches_.touchBegan(id, at);
            else if (e.type == SDL_FINGERMOTION)
                touches_.touchMoved(id, at);
            else
                touches_.touchEnded(id, at);
            break;
        }
        case SDL_TEXTINPUT:
            if (TextField* f = TextField::getFocused()) f->insertText(e.text.text);
            break;
        case SDL_TEXTEDITING:
            if (TextField* f = TextField::getFocused()) f->setComposition(e.edit.text, e.edit.start);
            break;
#if SDL_VERSION_ATLEAST(2, 0, 22)
        case SDL_TEXTEDITING_EXT:
            if (TextField* f = TextField::getFocused())
                f->setComposition(e.editExt.text ? e.editExt.text : "", e.editExt.start);
            // The extended event owns a separately allocated text that the receiver must release,
            // whether or not a field took it.
            SDL_free(e.editExt.text);
            break;
#endif
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            // The wheel event's x and y are scroll amounts, so the pointer's position is asked for
            // separately.
            SDL_GetMouseState(&mx, &my);
            // A system with reversed scrolling reports flipped amounts, which are turned back
            // here.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            injectWheel(windowToDesign(float(mx), float(my)), Vec2(flip * e.wheel.x, flip * e.wheel.y));
            break;
        }
        case SDL_KEYDOWN:
            // F11 is the window's own key: full screen and back, whatever has the keyboard.
            if (e.key.keysym.sym == SDLK_F11) {
                // Key repeats are ignored, or holding F11 would switch back and forth.
                if (!e.key.repeat) setFullscreen(!isFullscreen());
                break;
            }
            if (TextField* f = TextField::getFocused()) {
                if (f->handleKey(e.key.keysym.sym, e.key.keysym.mod)) break;
            }
            // The focus is asked for again because handleKey may have given it up.
            DispatchKeyDown(*this, e.key, TextField::getFocused() != nullptr);
            break;
        default:
            break;
    }
}

// --- drawing ------------------------------------------------------------------

void Director::render() {
    // Draws the shown scene and any fade without presenting, so that saveScreenshot can read the
    // pixels before they go to the screen.
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    RenderContext ctx(renderer_, viewport_);
    if (Scene* shown = getShownScene()) shown->visit(ctx, Affine(), 1.f);
    if (transition_.active) {
        const float half = std::max(1e-6f, transition_.duration / 2);
        // The cover grows opaque up to half time and clears again after the switch. For a fade of
        // 0.5 seconds it is 0.5 at 0.125, 1 at 0.25, 0.5 at 0.375 and 0 at the end.
        float a = transition_.switched ? 1 - (transition_.elapsed - half) / half : transition_.elapsed / half;
        a = std::clamp(a, 0.f, 1.f);
        const Color4B c(transition_.color, 255);
        const Color4B corners[4] = {c, c, c, c};
        ctx.fillRect(Rect(0, 0, design_.width, design_.height), Affine(), corners, a);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    lastDrawCalls_ = ctx.drawCalls();
}

void Director::drawScene() {
    if (!renderer_) return;
    // Counts presented frames from the loop and from stepFrame; the extra drawing for a screenshot
    // is not included.
    ++drawnFrames_;
    render();
    SDL_RenderPresent(renderer_);
}

bool Director::saveScreenshot(const std::string& path) {
    if (!renderer_) return false;
    // SDL does not promise the picture's contents after a present, so the frame is drawn afresh
    // and read back before the present below.
    render();
    const int w = viewport_.pixelWidth, h = viewport_.pixelHeight;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The steps are chained, so the first failure skips the rest; the surface is freed afterwards
    // either way.
    bool ok = s &&
              SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) SDL_Log("screenshot %s failed: %s", path.c_str(), SDL_GetError());
    if (s) SDL_FreeSurface(s);
    SDL_RenderPresent(renderer_);
    return ok;
}

}  // namespace platform
