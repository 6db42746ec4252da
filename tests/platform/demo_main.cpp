// zeroduz-platform-demo: the platform demo scene as an application, for the
// headless-driver and real-window tests.
#include "DemoScene.h"

int main(int argc, char** argv) {
    platform::AppConfig config;
    config.title = "ZERoduz platform demo";
    config.onLaunched = [] { return platform::demo::loadDemoResources(); };
    config.makeFirstScene = [] { return platform::demo::makeDemoScene(); };
    return platform::RunApp(argc, argv, config);
}
