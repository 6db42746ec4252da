// The packaged sheets through the game's own platform layer: they load into
// its sprite-frame cache in the order the screens load them, and every frame
// and image file the game names makes a sprite of the frame's size.
#include <gtest/gtest.h>

#include "AssetNames.h"
#include "Platform/Platform.h"

namespace {

using namespace asset_names;
using namespace platform;

class AssetsInPlatform : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setResourceRoot(kResources);
        DirectorOptions options;
        options.createWindow = false;
        options.headless = true;
        ASSERT_TRUE(Director::getInstance()->init(options));
    }
    void TearDown() override { Director::getInstance()->shutdown(); }
};

TEST_F(AssetsInPlatform, EveryNamedFrameAndImageMakesASprite) {
    for (const char* sheet : kSheets) {
        EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
    }
    for (const std::string& name : NamedFrames()) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        auto sprite = Sprite::create(name);
        ASSERT_TRUE(sprite) << name;
        EXPECT_EQ(sprite->getContentSize(), frame->getRect().size) << name;
    }
    for (const char* file : kImageFiles) EXPECT_TRUE(Sprite::create(file)) << file;
}

}  // namespace
