// The director owns the window and the frame loop: it runs and replaces
// scenes (optionally through a fade), turns SDL input into touches and key
// presses, ticks actions and timers, draws, and ends the application. Its
// clock is either real (frames paced to the animation interval) or simulated
// (each frame advances exactly one interval; used by tests and the headless
// driver).
#pragma once

#include <functional>
#include <string>

#include "Platform/Geometry.h"
#include "Platform/Renderer.h"
#include "Platform/Scheduler.h"
#include "Platform/Touch.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform {

class Scene;

// The size every layout is written for: a portrait screen. A window wider than
// tall gets a landscape design area instead, as tall and as wide as the window's
// shape asks (within kLandscapeMinWidth..kLandscapeMaxWidth).
constexpr float kDesignWidth = 640, kDesignHeight = 960;
constexpr float kLandscapeMinWidth = 1280, kLandscapeMaxWidth = 1920;
// The design area for a window of that many pixels.
Size DesignSizeFor(float pixelWidth, float pixelHeight);
inline bool IsLandscape(Size design) {
    return design.width > design.height;
}

struct DirectorOptions {
    bool headless = false;                  // SDL offscreen video driver, software renderer, simulated clock
    bool createWindow = true;               // false: scene graph only (unit tests), nothing is drawn
    bool simulatedClock = false;            // forced on when headless
    int windowWidth = 0, windowHeight = 0;  // pixels; 0 = design size fitted to the display
    std::string title = "ZERoduz";
    // The name desktops match the window with its menu entry by (X11 class, Wayland app id).
    std::string appId;
};

class Director {
public:
    static Director* getInstance();

    // Opens the window (unless options.createWindow is false). False when SDL
    // cannot give a window or renderer.
    bool init(const DirectorOptions& options);
    // Ends the scene, drops every cache and closes SDL; the director can be
    // initialised again afterwards.
    void shutdown();
    bool hasWindow() const { return window_ != nullptr; }
    bool isHeadless() const { return options_.headless; }

    // --- sizes ----------------------------------------------------------
    // Design size: what every layout uses - 640 x 960 in a window at most as wide
    // as tall, a landscape area of height 960 in a wider one. It follows the window
    // when the window turns from one shape to the other (then onDesignSizeChanged
    // runs); otherwise the area keeps its size and is fitted in, with black bars.
    Size getWinSize() const { return design_; }
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {}; }
    // Window size in pixels, and how the design area maps into it (the design
    // area keeps its 2:3 shape, centred, black bars beside or above it).
    Size getFrameSize() const;
    // The window's own size (screen units) when it is not full screen: what a
    // next start should open with.
    Size getWindowedSize() const { return windowedSize_; }
    void resizeWindow(int width, int height);
    // Full screen on the window's display (F11 switches it). Where no window
    // manager does full screen (a bare X server), the window itself goes without
    // its frame to the display's place and size, and back again: the drawing
    // follows the window's real size in either case.
    void setFullscreen(bool on);
    bool isFullscreen() const;
    // The window's icon (task bar, title bar) from a PNG; false when it cannot be read.
    bool setWindowIcon(const std::string& pngPath);
    const Viewport& getViewport() const { return viewport_; }
    Vec2 pixelToDesign(Vec2 pixel) const;
    Vec2 designToPixel(Vec2 design) const;

    // --- scenes ---------------------------------------------------------
    void runWithScene(Scene* scene);
    // Replaces the running scene at the start of the next frame; with
    // fadeSeconds > 0 the old scene fades to `color` in the first half and
    // the new one fades in during the second. The new scene enters at the
    // start of the fade (its timers run during it) and is the running scene
    // from then on; the old one leaves half way through, when the new one
    // comes on the screen, and is cleaned up at the end. Touches and keys are
    // ignored during the first half and go to the new scene in the second.
    void replaceScene(Scene* scene, float fadeSeconds = 0, Color3B color = Color3B::black());
    Scene* getRunningScene() const;
    // The scene on the screen: during the first half of a fade the old one.
    Scene* getShownScene() const;
    bool isInTransition() const { return transition_.active; }

    // --- frame loop -----------------------------------------------------
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    // Stops updates (actions, timers) while still drawing.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Stops the whole frame loop (no updates, no drawing): the application
    // went to the background.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Asks the loop to finish; the scene is left and cleaned up.
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    // Runs frames until end(). Returns when the loop finished.
    void mainLoop();
    // One frame: input, update by the clock's dt, draw.
    void runFrame();
    // One frame with the given dt (no input polling); for tests.
    void stepFrame(float dt);
    // Handles the window system's pending events (a script waits for a resize this way).
    void pollEvents();
    // Frames of the simulated clock covering `seconds` (at least one).
    void advance(double seconds);
    void setSimulatedClock(bool on) { options_.simulatedClock = on; }
    bool isSimulatedClock() const { return options_.simulatedClock; }
    // Seconds of game time since init (simulated or real).
    double getTime() const { return time_; }
    unsigned long getTotalFrames() const { return frames_; }

    // --- input ----------------------------------------------------------
    TouchDispatcher& getTouchDispatcher() { return touches_; }
    KeyDispatcher& getKeyDispatcher() { return keys_; }
    Scheduler& getScheduler() { return scheduler_; }
    // Synthetic input in design coordinates (the headless driver, tests).
    void injectTouchBegan(int id, Vec2 at);
    void injectTouchMoved(int id, Vec2 at);
    void injectTouchEnded(int id, Vec2 at);
    // A mouse wheel turn over a point (see Node::onWheel); ignored while a fade
    // still shows the old scene.
    void injectWheel(Vec2 at, Vec2 steps) {
        if (takesInput()) touches_.wheel(at, steps);
    }
    // A right mouse click: a desktop's context click, which on the game's screens
    // is the Menu key. Ignored outside the design area (the black bars of a wide
    // window) and, as keys are, while a fade still shows the old scene.
    void injectRightClick(Vec2 at) {
        if (Rect(0, 0, design_.width, design_.height).containsPoint(at)) injectKey(Key::Menu);
    }
    // Keys, like touches, are ignored while a fade still shows the old scene.
    void injectKey(Key k, char character = 0) {
        if (takesInput() && (!keyFilter_ || keyFilter_(k))) keys_.dispatch(k, character);
    }
    // Input goes to the running scene except during the first half of a fade: once
    // the new scene shows, while it fades in, it takes touches and keys.
    bool takesInput() const { return !transition_.active || transition_.switched; }
    // Which keys reach the screens (true: dispatch it); without a filter, all.
    void setKeyFilter(std::function<bool(Key)> filter) { keyFilter_ = std::move(filter); }

    // Application lifecycle hooks (the application object sets them).
    std::function<void()> onEnterBackground, onEnterForeground;
    // The design area changed its shape (portrait to landscape or back): the
    // screens are to be built again for it.
    std::function<void()> onDesignSizeChanged;

    // --- drawing --------------------------------------------------------
    void drawScene();
    // Draws a frame and writes the window's pixels as a PNG.
    bool saveScreenshot(const std::string& path);
    int getLastDrawCalls() const { return lastDrawCalls_; }
    // Frames drawn so far: runFrame draws only when something shown changed
    // (a setter marked it, a fade runs, input or a window event came).
    unsigned long getDrawnFrames() const { return drawnFrames_; }
    SDL_Renderer* getRenderer() const { return renderer_; }

private:
    Director() = default;
    void handleEvent(const SDL_Event& e);
    void updateViewport();
    void update(float dt);
    void applyPendingScene();
    void beginTransition(Scene* next, float seconds, Color3B color);
    void showIncoming();
    void finishTransition();
    void render();
    void enterBackground();
    void enterForeground();
    // Full screen without a window manager: the window covers its display; and back.
    void coverDisplay();
    void uncoverDisplay();

    DirectorOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool sdlStarted_ = false;
    Viewport viewport_;
    Size windowedSize_;
    bool coversDisplay_ = false;
    int windowedX_ = 0, windowedY_ = 0;  // where a window covering its display came from
    Size design_{kDesignWidth, kDesignHeight};

    Ptr<Scene> running_;
    struct Pending {
        Ptr<Scene> scene;
        float fade = 0;
        Color3B color;
    } pending_;
    struct Transition {
        bool active = false, switched = false;
        Ptr<Scene> outgoing, incoming;
        float duration = 0, elapsed = 0;
        Color3B color;
    } transition_;

    Scheduler scheduler_;
    TouchDispatcher touches_;
    KeyDispatcher keys_;
    std::function<bool(Key)> keyFilter_;
    double interval_ = 1.0 / 60, time_ = 0;
    unsigned long frames_ = 0;
    bool paused_ = false, animating_ = true, ending_ = false, background_ = false;
    int lastDrawCalls_ = 0;
    unsigned long drawnFrames_ = 0;
    unsigned long long lastCounter_ = 0;
};

}  // namespace platform
