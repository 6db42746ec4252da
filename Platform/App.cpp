// Command line, start-up and the choice between the frame loop and a script.
#include "Platform/App.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "Platform/DataFolder.h"
#include "Platform/Director.h"
#include "Platform/FileUtils.h"
#include "Platform/HeadlessDriver.h"
#include "Platform/UserDefault.h"

namespace platform {

// Fills `out` while walking the arguments, so after a failure it may hold the options read before
// the bad one. A repeated option overwrites its earlier value.
bool parseAppOptions(int argc, char** argv, AppOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves `i` past it, so the loop does not read the value as an
        // option. As the last argument, --script gives "--script needs a value".
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--script") {
            if (!value(out.script)) return false;
        } else if (arg == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (arg == "--card-dir") {
            if (!value(out.cardDir)) return false;
        } else if (arg == "--resources") {
            if (!value(out.resources)) return false;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            // Any count from 0 up replaces the default -1, by which RunApp recognises that no
            // limit was given.
            out.frames = std::atol(v.c_str());
        } else if (arg == "--size") {
            if (!value(v)) return false;
            // Both numbers must be read: "640x960" converts two and passes, "640x" converts one
            // and is refused. Refusing zero and negative sizes lets RunApp take a width of 0 to
            // mean that --size was not given.
            if (std::sscanf(v.c_str(), "%dx%d", &out.width, &out.height) != 2 || out.width <= 0 ||
                out.height <= 0) {
                error = "--size needs WIDTHxHEIGHT";
                return false;
            }
        } else {
            error = "unknown argument " + arg;
            return false;
        }
    }
    return true;
}

void applyDirectories(const AppOptions& o) {
    auto* fu = FileUtils::getInstance();
    if (!o.resources.empty()) fu->setResourceRoot(o.resources);
    if (!o.dataDir.empty()) fu->setWritablePath(o.dataDir);
    if (!o.cardDir.empty()) fu->setCardRoot(o.cardDir);
}

namespace {

const char kUsage[] =
    "usage: %s [options]\n"
    "  --data-dir DIR     settings, progress and the game in progress (else $ZERODUZ_DATA_DIR,\n"
    "                     else $XDG_DATA_HOME/zeroduz or ~/.local/share/zeroduz)\n"
    "  --card-dir DIR     where game records are saved and loaded (else $ZERODUZ_CARD_DIR, else home)\n"
    "  --resources DIR    the packaged assets (else $ZERODUZ_RESOURCES_DIR, else the installed ones)\n"
    "  --size WxH         window size in pixels (else the size it had last time)\n"
    "  --fullscreen       start in full screen; F11 switches at any time\n"
    "  --headless         no window: offscreen drawing and a simulated clock (for tests)\n"
    "  --script FILE      play a script of taps, keys and checks instead of waiting for input\n"
    "  --frames N         with --headless and no script: stop after N frames\n"
    "  --help, --version  print this or the version, and end\n";

const char kWidthKey[] = "windowWidth";
const char kHeightKey[] = "windowHeight";
const char kFullscreenKey[] = "windowFullscreen";
// A stored size is kept within these, and within the display.
constexpr int kMinWindowWidth = 320, kMinWindowHeight = 480, kMaxWindowSide = 16384;

// The window size the program had when it last ended, if any and sane.
void RestoreWindowSize(DirectorOptions& options, bool& fullscreen) {
    // A missing key reads as 0 and fails the minimum, so the options keep their values and
    // Director::init chooses the size. Both sides must pass: 300 by 900 is refused as a whole. The
    // stored full-screen flag can switch full screen on but does not cancel --fullscreen.
    UserDefault* stored = UserDefault::getInstance();
    const int w = stored->getIntegerForKey(kWidthKey, 0), h = stored->getIntegerForKey(kHeightKey, 0);
    if (w >= kMinWindowWidth && h >= kMinWindowHeight && w <= kMaxWindowSide && h <= kMaxWindowSide) {
        options.windowWidth = w;
        options.windowHeight = h;
    }
    fullscreen = fullscreen || stored->getBoolForKey(kFullscreenKey, false);
}

// Saves the windowed size even when the run ends in full screen, so leaving full screen next time
// returns to a normal window. An empty size leaves the stored one alone.
void StoreWindowSize(const Director& director) {
    const Size size = director.getWindowedSize();
    if (size.width <= 0 || size.height <= 0) return;
    UserDefault* stored = UserDefault::getInstance();
    stored->setIntegerForKey(kWidthKey, int(size.width));
    stored->setIntegerForKey(kHeightKey, int(size.height));
    stored->setBoolForKey(kFullscreenKey, director.isFullscreen());
}

}  // namespace

// The steps depend on their order: folders are set before anything reads from them, the data
// folder is claimed before the stored window size is read, and the director is up before
// onLaunched and the first scene.
int RunApp(int argc, char** argv, const AppConfig& config) {
    AppOptions o;
    std::string error;
    const char* program = argc > 0 ? argv[0] : "zeroduz";
    if (!parseAppOptions(argc, argv, o, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::fprintf(stderr, kUsage, program);
        return 2;
    }
    if (o.version) {
        std::printf("%s\n", config.version.c_str());
        return 0;
    }
    // This comes before the help text, which prints the resources folder in use and so reflects
    // --resources.
    applyDirectories(o);
    if (o.help) {
        std::printf("%s%s%s\n", config.version.c_str(), config.description.empty() ? "" : " - ",
                    config.description.c_str());
        std::printf(kUsage, program);
        std::printf("resources in use: %s\n", FileUtils::getInstance()->getResourceRoot().c_str());
        return 0;
    }
    if (config.ownDataFolder) {
        const std::string problem = claimDataFolder(FileUtils::getInstance()->getWritablePath());
        if (!problem.empty()) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            // A headless run reports on stderr alone, as a message box would wait for somebody to
            // close it.
            if (!o.headless)
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, config.title.c_str(), problem.c_str(),
                                         nullptr);
            return 1;
        }
    }
    // A window of its own (not a headless one, not one sized by the caller)
    // opens as it was last left.
    const bool remembers = !o.headless;
    bool fullscreen = o.fullscreen;
    Director* d = Director::getInstance();
    DirectorOptions dopt;
    dopt.headless = o.headless;
    // A script runs on the simulated clock even in a visible window, so its timing does not depend
    // on the machine's speed.
    dopt.simulatedClock = o.headless || !o.script.empty();
    dopt.windowWidth = o.width;
    dopt.windowHeight = o.height;
    dopt.title = config.title;
    dopt.appId = config.appId;
    // With --size the stored full-screen flag is left unread too, so the window opens at exactly
    // the size asked for unless --fullscreen is given.
    if (remembers && o.width == 0) RestoreWindowSize(dopt, fullscreen);
    if (!d->init(dopt)) return 1;
    if (fullscreen) d->setFullscreen(true);
    if (!config.icon.empty() && !o.headless)
        d->setWindowIcon(FileUtils::getInstance()->resourcePath(config.icon));
    d->onEnterBackground = config.onEnterBackground;
    d->onEnterForeground = config.onEnterForeground;
    int code = 0;
    Ptr<Scene> first;
    // A failure from here on sets the code instead of returning, so that onExit and the director's
    // shutdown still run.
    if (config.onLaunched && !config.onLaunched()) {
        code = 1;
    } else if (!config.makeFirstScene || !(first = config.makeFirstScene())) {
        std::fprintf(stderr, "the first scene could not be built\n");
        code = 1;
    } else {
        d->runWithScene(first);
        // The director holds the scene now; keeping this reference would keep the first scene
        // alive after it has been replaced.
        first.reset();
        if (!o.script.empty()) {
            // A script takes precedence over --frames. A frame count of 0 runs no frame at all,
            // and without either option the main loop runs until the director ends.
            code = ScriptRunner(std::cout).runFile(o.script);
        } else if (o.frames >= 0) {
            for (long i = 0; i < o.frames && !d->isEnding(); ++i) d->runFrame();
        } else {
            d->mainLoop();
        }
    }
    if (config.onExit) config.onExit();
    // The size must be stored before shutdown, which destroys the window that isFullscreen asks
    // about.
    if (remembers && d->hasWindow()) StoreWindowSize(*d);
    d->shutdown();
    return code;
}

// Runs with the default configuration: no icon, no data folder check and no callbacks besides the
// scene maker.
int RunApp(int argc, char** argv, std::function<Ptr<Scene>()> makeFirstScene) {
    AppConfig c;
    c.makeFirstScene = std::move(makeFirstScene);
    return RunApp(argc, argv, c);
}

}  // namespace platform
