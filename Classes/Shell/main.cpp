// The game's entry point. The platform's runner reads the command line, opens the
// window (or the offscreen one of the headless driver), and runs either the frame
// loop or a script; the application object starts the services and the title screen.
//
//   zeroduz [--headless] [--script FILE] [--data-dir DIR] [--card-dir DIR] [--resources DIR]
//           [--frames N] [--size WxH] [--fullscreen] [--help] [--version]
#include "Platform/App.h"
#include "Shell/GameApplication.h"
#include "Shell/MainScene.h"

int main(int argc, char** argv) {
    GameApplication app;
    platform::AppConfig config;
    config.title = "ZERoduz 中国象棋";
    config.version = "ZERoduz " ZERODUZ_VERSION;
    config.description = "中国象棋 (Chinese chess) against the computer, with endgame puzzles";
    config.icon = "icons/hicolor/64x64/apps/zeroduz.png";
    config.appId = "zeroduz";
    config.ownDataFolder = true;
    config.onLaunched = [&app] { return app.InitServices(); };
    config.makeFirstScene = [] { return platform::Ptr<platform::Scene>(CMainScene::create()); };
    config.onEnterBackground = [&app] { app.applicationDidEnterBackground(); };
    config.onEnterForeground = [&app] { app.applicationWillEnterForeground(); };
    config.onExit = [&app] { app.Shutdown(); };
    return platform::RunApp(argc, argv, config);
}
