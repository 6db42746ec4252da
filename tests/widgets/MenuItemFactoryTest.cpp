// Button factories: the pressed overlay of one-image buttons, and null for a
// missing image.
#include "Platform/Layer.h"
#include "Widgets/MaskUtil.h"
#include "Widgets/MenuItemFactory.h"
#include "tests/widgets/WidgetTestEnv.h"

namespace {

class MenuItemFactoryTest : public testenv::SceneTest {
protected:
    void SetUp() override {
        testenv::SceneTest::SetUp();
        // The overlay and label positions expected below follow from this 120 x 90 size.
        testenv::RegisterFrame("tishi.png", 120, 90);
        testenv::RegisterFrame("tishi_sel.png", 120, 90);
    }
    // Looks at direct children only. The pointers are borrowed from the node and hold only as long
    // as it lives.
    static std::vector<platform::LayerGradient*> Bands(platform::Node* n) {
        std::vector<platform::LayerGradient*> out;
        for (auto& c : n->getChildren())
            if (auto* g = dynamic_cast<platform::LayerGradient*>(c.get())) out.push_back(g);
        return out;
    }
};

TEST_F(MenuItemFactoryTest, OneImageForBothStatesGetsTheLightOverlay) {
    // Naming the same image for both states is what brings the overlay; only the pressed image
    // gets it.
    platform::Ptr<platform::MenuItemSprite> item = CreateMenuItemSpriteEx("tishi.png", "tishi.png", nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(Bands(item->getNormalImage()).empty());
    std::vector<platform::LayerGradient*> bands = Bands(item->getSelectedImage());
    // Must stop the test on a mismatch, since the loop below indexes both bands.
    ASSERT_EQ(bands.size(), 2u);
    // Both bands are centred in the 120 units of width: 4 + 112 + 4 and 5 + 110 + 5. Hung from
    // their top edges, the first covers heights 45 down to 15 and the second 75 down to 67.5.
    // Their alphas run opposite ways, 0 to 150 and 150 to 0.
    struct Expect {
        platform::Size size;
        platform::Vec2 topLeft;
        uint8_t startAlpha, endAlpha;
    } expected[] = {{{112, 30}, {4, 45}, 0, 150}, {{110, 7.5f}, {5, 75}, 150, 0}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(bands[i]->getContentSize(), expected[i].size) << i;
        EXPECT_EQ(bands[i]->getPosition(), expected[i].topLeft) << i;
        EXPECT_EQ(bands[i]->getAnchorPoint(), platform::Vec2(0, 1)) << i;
        EXPECT_EQ(bands[i]->getStartColor().a, expected[i].startAlpha) << i;
        EXPECT_EQ(bands[i]->getEndColor().a, expected[i].endAlpha) << i;
        EXPECT_EQ(bands[i]->getStartColor().r, 230) << i;
    }
}

TEST_F(MenuItemFactoryTest, TwoImagesGetNoOverlayAndMissingImagesGiveNull) {
    platform::Ptr<platform::MenuItemSprite> item =
        CreateMenuItemSpriteEx("tishi.png", "tishi_sel.png", nullptr);
    ASSERT_NE(item, nullptr);
    // A pressed image of its own already shows the state, so nothing is laid over it.
    EXPECT_TRUE(Bands(item->getSelectedImage()).empty());
    EXPECT_EQ(CreateMenuItemSpriteEx("tishi.png", "nope.png", nullptr), nullptr);
    // The longer form checks its third image as well: null, although the first two exist.
    EXPECT_EQ(CreateMenuItemSpriteEx("tishi.png", "tishi.png", "nope.png", nullptr), nullptr);
    EXPECT_EQ(CreateMenuItemWithLabel("nope.png", "返回", 39, platform::Color3B::white(), nullptr), nullptr);
}

TEST_F(MenuItemFactoryTest, LabelledButtonCentresItsText) {
    platform::Ptr<platform::MenuItemSprite> item =
        CreateMenuItemWithLabel("tishi.png", "返回", 39, platform::Color3B(251, 251, 0), nullptr);
    ASSERT_NE(item, nullptr);
    platform::Label* label = GetMenuItemLabel(item);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "返回");
    // Half of the 120 x 90 image, whatever the length of the text.
    EXPECT_EQ(label->getPosition(), platform::Vec2(60, 45));
    EXPECT_EQ(label->getColor(), platform::Color3B(251, 251, 0));
}

TEST(MaskUtilTest, ScissorFollowsTheViewportOriginAndScale) {
    // The origin is scaled along with the rectangle: at origin (10, 20) and scale 2, x is (10 + 0)
    // * 2 = 20, y is (20 + 0) * 2 = 40, and the size 497 x 880 becomes 994 x 1760.
    struct Case {
        float glX, glY, glScale;
        platform::Rect expected;
    } cases[] = {
        {0, 0, 1, {0, 0, 497, 880}},
        {10, 20, 2, {20, 40, 994, 1760}},
    };
    // Created once, before the viewport values change, so ScissorRect has to read them at each
    // call rather than keep those from creation.
    platform::Ptr<MaskUtil> mask = MaskUtil::create(platform::Node::create(), platform::Rect(0, 0, 497, 880));
    EXPECT_EQ(mask->getChildrenCount(), 1u);
    for (const Case& c : cases) {
        util::WindowUtil::gl_x = c.glX;
        util::WindowUtil::gl_y = c.glY;
        util::WindowUtil::gl_scale = c.glScale;
        EXPECT_EQ(mask->ScissorRect(), c.expected);
    }
    // The viewport values are static and outlive this test; setting up the window size again keeps
    // the last case's scale from reaching later tests.
    util::WindowUtil::DoInit(640, 960);
}

}  // namespace
