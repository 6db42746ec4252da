// In the browser there are no system fonts to search: the page packages
// Debian's DejaVu Sans and WenQuanYi Micro Hei under "web-fonts/" beside the
// game's resources.
#include "Platform/SystemFonts.h"

#include "Platform/FileUtils.h"

namespace platform {

std::string SystemLatinFontFile() { return FileUtils::getInstance()->resourcePath("web-fonts/DejaVuSans.ttf"); }

std::string SystemChineseFontFile() {
    return FileUtils::getInstance()->resourcePath("web-fonts/wqy-microhei.ttc");
}

void ReleaseSystemFonts() {}

}  // namespace platform
