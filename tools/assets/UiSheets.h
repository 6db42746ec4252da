// The interface sheets the title scene loads for every screen
// ("common/common", "common/common2", "common/setting", "mainscene/mainscene",
// "challenge/challenge", "common/xiugai", "common/newpic") and the single
// image "gamescene/thun.png" (the scroll-bar thumb).
#pragma once

#include "AssetWriter.h"
#include "Text.h"

namespace assets {

bool WriteUiSheets(AssetWriter& out, Fonts& fonts);

}  // namespace assets
