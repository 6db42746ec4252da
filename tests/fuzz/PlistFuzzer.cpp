// Sprite-sheet plists from arbitrary bytes: parsing must refuse or accept,
// never crash. The sheet picture is never there, so nothing is loaded.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/SpriteFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    platform::SpriteFrameCache::getInstance()->addSpriteFramesWithData(xml, "/nonexistent/");
    return 0;
}
