// Icons: the round menu medallions of the game and challenge menus, the
// small title icons of the dialogs, and the file-browser icons. Each is a
// pictogram of our own drawn from simple shapes.
#pragma once

#include <string>

#include "Canvas.h"
#include "Text.h"

namespace assets {

enum class Glyph {
    Turn,
    Load,
    Save,
    Furnish,
    Record,
    Settings,
    Info,
    Quit,  // offline menu
    Previous,
    Next,
    Home,  // challenge menu
    Document,
    Help,
    List,  // dialog titles (Settings too)
    FolderUp,
    Folder,
    GameFile,  // file browser
};

// A menu icon: the pictogram on a lacquered medallion.
Canvas MenuIcon(Glyph glyph, int size, Fonts& fonts);
// A bare pictogram in gold, for dialog titles.
Canvas TitleIcon(Glyph glyph, int size, Fonts& fonts);
// A coloured file-browser icon.
Canvas FileIcon(Glyph glyph, int size, Fonts& fonts);

}  // namespace assets
