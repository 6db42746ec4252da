// Sprite-sheet plists: frames load with their geometry; every kind of broken
// plist is refused without adding anything.
#include "PlatformTestSupport.h"

namespace platform::test {
namespace {

// Wraps the given frame entries in a complete plist whose metadata names the sheet. The entries
// are pasted in unescaped and unchecked, which lets the broken cases below slip malformed ones in.
std::string framePlist(const std::string& frames, const std::string& sheet = "sheet.png") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>" +
           "<key>textureFileName</key><string>" + sheet + "</string></dict></dict></plist>";
}

// rect is written as "{{x,y},{w,h}}". The offset is always zero and sourceSize always {10,20},
// whatever rect says.
std::string frame(const std::string& name, const std::string& rect, bool rotated = false) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>{0,0}</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>{10,20}</string></dict>";
}

class PlistTest : public PlatformTest {
protected:
    void SetUp() override {
        // The base fixture goes first because it creates the res directory that the 64 x 32 sheet
        // is then written to.
        PlatformTest::SetUp();
        ASSERT_TRUE(writePng(dir_.file("res/sheet.png"), 64, 32, {200, 0, 0, 255}));
    }
};

TEST_F(PlistTest, FramesLoadWithTheirGeometry) {
    auto* cache = SpriteFrameCache::getInstance();
    // A rotated frame gives its size upright but lies on its side in the sheet. chesspad_BK
    // therefore covers 10 across and 20 down from (20,2), ending at (30,22), inside the 64 x 32
    // sheet.
    const std::string xml = framePlist(frame("chesspad_RK.png", "{{0,0},{10,20}}") +
                                       frame("chesspad_BK.png", "{{20,2},{20,10}}", true));
    // The second argument is the directory in which the plist's sheet name is looked up.
    ASSERT_TRUE(cache->addSpriteFramesWithData(xml, dir_.file("res/")));
    SpriteFrame* rk = cache->getSpriteFrameByName("chesspad_RK.png");
    ASSERT_NE(rk, nullptr);
    EXPECT_EQ(rk->getRect(), Rect(0, 0, 10, 20));
    EXPECT_EQ(rk->getTexture()->getPixelsWide(), 64);
    EXPECT_TRUE(cache->getSpriteFrameByName("chesspad_BK.png")->isRotated());

    auto sprite = Sprite::create("chesspad_RK.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(10, 20));
    // An unknown frame name is reported through the return value, and creating a sprite from one
    // gives a null pointer.
    EXPECT_FALSE(sprite->setSpriteFrame("nothing.png"));
    EXPECT_FALSE(Sprite::create("nothing.png"));
    // Not a frame, but a file under Resources/.
    auto whole = Sprite::create("sheet.png");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->getContentSize(), Size(64, 32));
}

TEST_F(PlistTest, LoadsFromAFileNextToItsSheet) {
    FileUtils::getInstance()->createDirectory(dir_.file("res/common"));
    ASSERT_TRUE(writePng(dir_.file("res/common/common.png"), 16, 16, {0, 0, 255, 255}));
    // The plist names its sheet as plain common.png, while the picture sits in res/common. Loading
    // succeeds only if that name is resolved against the plist's own directory and not the
    // resource root.
    ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomic(
        dir_.file("res/common/common.plist"),
        framePlist(frame("main_bg.png", "{{0,0},{16,16}}"), "common.png")));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common/common.plist"));
    EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("main_bg.png"), nullptr);
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common/missing.plist"));
}

TEST_F(PlistTest, BrokenPlistsAreErrorsAndAddNothing) {
    // This valid entry comes ahead of the broken one in the cases that have both, so a loader that
    // added frames as it read them would leave good.png behind. The truncated case keeps 120
    // characters, which ends inside the first key of this entry. The big frame reaches x = 60 + 10
    // = 70 on a sheet 64 wide. The tall one would fit as written, but rotated it needs 40 rows of
    // the 32.
    const std::string good = frame("good.png", "{{0,0},{10,20}}");
    struct Case {
        const char* what;
        std::string xml;
    } cases[] = {
        {"empty", ""},
        {"not xml", "this is not a plist"},
        {"truncated", framePlist(good).substr(0, 120)},
        {"no plist root", "<dict><key>frames</key><dict/></dict>"},
        {"no frames",
         "<plist><dict><key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string>"
         "</dict></dict></plist>"},
        {"no metadata", "<plist><dict><key>frames</key><dict>" + good + "</dict></dict></plist>"},
        {"no sheet name", "<plist><dict><key>frames</key><dict>" + good +
                              "</dict><key>metadata</key><dict></dict></dict></plist>"},
        {"bad rectangle", framePlist(good + frame("bad.png", "{{0,0},{10}}"))},
        {"rectangle text", framePlist(good + frame("bad.png", "{{a,b},{c,d}}"))},
        {"frame not a dict", framePlist(good + "<key>bad.png</key><string>x</string>")},
        {"key without value", framePlist(good + "<key>bad.png</key>")},
        {"missing sheet", framePlist(good, "nosheet.png")},
        {"outside the sheet", framePlist(good + frame("big.png", "{{60,0},{10,10}}"))},
        {"rotated outside the sheet", framePlist(good + frame("tall.png", "{{0,0},{40,10}}", true))},
    };
    auto* cache = SpriteFrameCache::getInstance();
    // The cases share one cache, so a frame leaked by one of them would also fail the lookups of
    // those after it.
    for (auto& c : cases) {
        // Declared afresh for each case, so a message left by an earlier one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(cache->addSpriteFramesWithData(c.xml, dir_.file("res/"), &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(cache->getSpriteFrameByName("good.png"), nullptr) << c.what;
    }
}

}  // namespace
}  // namespace platform::test
