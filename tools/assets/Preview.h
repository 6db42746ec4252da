// Preview pictures for checking the art by eye: the offline game screen at
// the 640 x 960 design size with all 32 pieces, markers and buttons, and a
// sheet of every board style with every piece set, every piece up close, and
// the title screen, a dialog, the game menu and a level list.
#pragma once

#include <string>

#include "AssetWriter.h"
#include "Text.h"

namespace assets {

bool WritePreviews(const AssetWriter& assets, Fonts& fonts, const std::string& folder);

}  // namespace assets
