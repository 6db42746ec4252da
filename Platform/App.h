// The application runner: reads the command line, sets up the directories,
// opens the window (or the offscreen one), starts the first scene and runs
// either the frame loop or a headless script. An application's main() can be
//   int main(int argc, char** argv) { return platform::RunApp(argc, argv, config); }
//
//   --headless           SDL offscreen video, software renderer, simulated clock
//   --script FILE        run the script (see HeadlessDriver.h) instead of the loop
//   --frames N           headless without a script: stop after N frames
//   --size WxH           window size in pixels (else the size the window had when
//                        the program last ended, stored in the writable directory)
//   --fullscreen         start in full screen (F11 switches at any time)
//   --help, --version    print the usage or the version and end
//   --data-dir DIR, --card-dir DIR, --resources DIR   (else ZERODUZ_DATA_DIR,
//                        ZERODUZ_CARD_DIR, ZERODUZ_RESOURCES, then the defaults)
#pragma once

#include <functional>
#include <string>

#include "Platform/Layer.h"

namespace platform {

struct AppOptions {
    bool headless = false, fullscreen = false, help = false, version = false;
    std::string script, dataDir, cardDir, resources;
    long frames = -1;
    int width = 0, height = 0;
};

// False with a message for an unknown flag or a missing value.
bool parseAppOptions(int argc, char** argv, AppOptions& out, std::string& error);
// Applies the directory flags to FileUtils (unset flags leave the defaults).
void applyDirectories(const AppOptions& o);

struct AppConfig {
    std::string title = "ZERoduz";
    // Printed by --version ("ZERoduz 1.0.0") and above the usage of --help.
    std::string version = "ZERoduz";
    std::string description;
    // The window's icon, a PNG below the resources folder ("" for none).
    std::string icon;
    // What the desktop entry's StartupWMClass says (the installed program's name).
    std::string appId;
    // The data folder must be the user's own (not writable by others) and not in use by
    // another running copy; otherwise the run ends (exit 1) before anything is written,
    // the reason on stderr and, with a window, in a message box.
    bool ownDataFolder = false;
    // After the director is up, before the first scene; false ends the run (exit 1).
    std::function<bool()> onLaunched;
    // The first scene; null ends the run (exit 1).
    std::function<Ptr<Scene>()> makeFirstScene;
    std::function<void()> onEnterBackground, onEnterForeground;
    // Before the director shuts down.
    std::function<void()> onExit;
};

// Exit code: 0, 1 for a failed script or start-up, 2 for bad arguments.
int RunApp(int argc, char** argv, const AppConfig& config);
int RunApp(int argc, char** argv, std::function<Ptr<Scene>()> makeFirstScene);

}  // namespace platform
