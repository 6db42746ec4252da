// Where the fonts that are not packaged with the game come from: on the desktop
// fontconfig finds them among the system's fonts; in the browser the page
// packages one Latin and one Chinese font beside the game's resources.
#pragma once

#include <string>

namespace platform {

// The file of a Latin sans-serif font, or "" when none is found.
std::string SystemLatinFontFile();
// The file of a font with simplified Chinese glyphs, or "" when none is found.
std::string SystemChineseFontFile();
// Frees what the lookup keeps, so that a clean shutdown leaves nothing allocated.
void ReleaseSystemFonts();

}  // namespace platform
