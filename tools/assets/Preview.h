// Preview pictures for checking the art by eye: the offline game screen at
// the 640 x 960 design size with all 32 pieces, markers and buttons, and a
// sheet of every board style with every piece set.
#pragma once

#include <string>

#include "AssetWriter.h"

namespace assets {

bool WritePreviews(const AssetWriter& assets, const std::string& folder);

}  // namespace assets
