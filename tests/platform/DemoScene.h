// The platform demo: one scene with a Chinese label, sprites from a sheet, a
// menu, a table view, a fade and a simulated worker thread - a visual check
// of the layer and the app the headless-driver tests run against.
#pragma once

#include "Platform/Platform.h"

namespace platform::demo {

// Loads the demo's sprite sheet; false when it is missing.
bool loadDemoResources();
Ptr<Scene> makeDemoScene();

}  // namespace platform::demo
