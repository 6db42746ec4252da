// The program's icon for desktops and menus: a red 帅 piece of boxwood on a
// rounded square of board wood with the palace's lines, drawn at each size
// rather than scaled, so that the small ones stay sharp. Written in the
// freedesktop "hicolor" layout (icons/hicolor/NxN/apps/zeroduz.png), which
// the install copies to share/icons and the window takes its icon from.
#pragma once

#include "AssetWriter.h"
#include "Text.h"

namespace assets {

// The sizes of the hicolor theme that menus, docks and task bars ask for.
constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

Canvas DrawAppIcon(int size, Fonts& fonts);
bool WriteAppIcons(AssetWriter& out, Fonts& fonts);

}  // namespace assets
