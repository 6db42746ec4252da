// Command line, start-up and the choice between the frame loop and a script.
#include "Platform/App.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "Platform/Director.h"
#include "Platform/FileUtils.h"
#include "Platform/HeadlessDriver.h"

namespace platform {

bool parseAppOptions(int argc, char** argv, AppOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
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
            out.frames = std::atol(v.c_str());
        } else if (arg == "--size") {
            if (!value(v)) return false;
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

int RunApp(int argc, char** argv, const AppConfig& config) {
    AppOptions o;
    std::string error;
    if (!parseAppOptions(argc, argv, o, error)) {
        std::fprintf(stderr,
                     "%s\nusage: %s [--headless] [--script FILE] [--frames N] [--size WxH] [--data-dir DIR] "
                     "[--card-dir DIR] [--resources DIR]\n",
                     error.c_str(), argc > 0 ? argv[0] : "zeroduz");
        return 2;
    }
    applyDirectories(o);
    Director* d = Director::getInstance();
    DirectorOptions dopt;
    dopt.headless = o.headless;
    dopt.simulatedClock = o.headless || !o.script.empty();
    dopt.windowWidth = o.width;
    dopt.windowHeight = o.height;
    dopt.title = config.title;
    if (!d->init(dopt)) return 1;
    d->onEnterBackground = config.onEnterBackground;
    d->onEnterForeground = config.onEnterForeground;
    int code = 0;
    Ptr<Scene> first;
    if (config.onLaunched && !config.onLaunched()) {
        code = 1;
    } else if (!config.makeFirstScene || !(first = config.makeFirstScene())) {
        std::fprintf(stderr, "the first scene could not be built\n");
        code = 1;
    } else {
        d->runWithScene(first);
        first.reset();
        if (!o.script.empty()) {
            code = ScriptRunner(std::cout).runFile(o.script);
        } else if (o.frames >= 0) {
            for (long i = 0; i < o.frames && !d->isEnding(); ++i) d->runFrame();
        } else {
            d->mainLoop();
        }
    }
    if (config.onExit) config.onExit();
    d->shutdown();
    return code;
}

int RunApp(int argc, char** argv, std::function<Ptr<Scene>()> makeFirstScene) {
    AppConfig c;
    c.makeFirstScene = std::move(makeFirstScene);
    return RunApp(argc, argv, c);
}

}  // namespace platform
