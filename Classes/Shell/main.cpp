// The game's entry point: reads the command line, opens the window (or the
// offscreen one of the headless driver), starts the application and runs the frame
// loop until the game ends.
//
//   zeroduz [--headless] [--script FILE] [--data-dir DIR] [--card-dir DIR] [--resources DIR]
#include <cstdio>
#include <cstring>
#include <string>

#include "Platform/Director.h"
#include "Platform/FileUtils.h"
#include "Shell/GameApplication.h"
#include "Util/AppPaths.h"

namespace {

struct CommandLine {
    bool headless = false;
    std::string script, dataDir, cardDir, resources;
};

bool ParseCommandLine(int argc, char** argv, CommandLine& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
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
        } else {
            return false;
        }
    }
    return true;
}

// The data manager and the platform agree on every directory.
void ApplyDirectories(const CommandLine& cl) {
    util::SetDataDirOverride(cl.dataDir);
    util::SetCardDirOverride(cl.cardDir);
    util::SetResourcesDirOverride(cl.resources);
    platform::FileUtils* files = platform::FileUtils::getInstance();
    files->setWritablePath(util::GetWritableDir());
    files->setCardRoot(util::GetCardRoot());
    files->setResourceRoot(util::GetResourcesDir());
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    if (!ParseCommandLine(argc, argv, cl)) {
        std::fprintf(stderr,
                     "usage: %s [--headless] [--script FILE] [--data-dir DIR] [--card-dir DIR] [--resources DIR]\n",
                     argv[0]);
        return 2;
    }
    if (!cl.script.empty()) {
        std::fprintf(stderr, "%s: this build has no script driver\n", argv[0]);
        return 2;
    }
    ApplyDirectories(cl);

    GameApplication app;
    platform::Director* director = platform::Director::getInstance();
    platform::DirectorOptions options;
    options.headless = cl.headless;
    if (!director->init(options)) return 1;
    if (!app.applicationDidFinishLaunching()) {
        director->shutdown();
        return 1;
    }
    director->mainLoop();
    director->shutdown();
    return 0;
}
