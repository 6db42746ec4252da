// The yes/no dialog: each button reports its answer (when a callback was given),
// the dialog removes itself, and what the callback held is released with it.
#include "Platform/Menu.h"
#include "Widgets/CheckDialog.h"
#include "Widgets/PanelTitleAndBack.h"
#include "tests/widgets/WidgetTestEnv.h"

namespace {

// Callback target that records each answer in order, so a button that reported twice would show up
// as two entries. Being a node, it also has a reference count the test can watch.
class Owner : public platform::Node {
public:
    void OnAnswer(bool confirmed) { answers.push_back(confirmed); }
    std::vector<bool> answers;
};

class CheckDialogTest : public testenv::SceneTest {
protected:
    void SetUp() override {
        testenv::SceneTest::SetUp();
        testenv::RegisterFrame("popupwindow.png", 620, 500);
        testenv::RegisterFrame("common_button_nor.png", 130, 50);
        testenv::RegisterFrame("btnBg.png", 150, 52);
    }
    // The centre of a dialog button in screen coordinates.
    static platform::Vec2 ButtonCentre(CCheckDialog* dialog, int tag) {
        platform::Node* found = nullptr;
        // Held in a std::function captured by reference so the lambda can call itself. It visits
        // the whole subtree without stopping early, so the last match wins; the cast skips nodes
        // that share the tag but are not menu items.
        std::function<void(platform::Node*)> walk = [&](platform::Node* n) {
            for (auto& c : n->getChildren()) {
                if (dynamic_cast<platform::MenuItem*>(c.get()) && c->getTag() == tag) found = c;
                walk(c);
            }
        };
        walk(dialog);
        // With no match the point lies outside the 640 x 960 design space, so the tap misses and
        // the caller's checks fail instead of a null pointer being read.
        return found ? found->getWorldBoundingBox().center() : platform::Vec2(-1, -1);
    }
};

TEST_F(CheckDialogTest, ButtonsAnswerAndCloseTheDialog) {
    struct Case {
        int tag;
        bool answer;
    } cases[] = {{0, true}, {1, false}};
    for (const Case& c : cases) {
        platform::Ptr<Owner> owner = platform::make<Owner>();
        m_scene->addChild(owner);
        // This pointer keeps the dialog alive after it removes itself, so its parent can still be
        // read below.
        platform::Ptr<CCheckDialog> dialog =
            CCheckDialog::create("清空过关记录?", owner.get(), &Owner::OnAnswer);
        ASSERT_NE(dialog, nullptr);
        m_scene->addChild(dialog);
        Advance(0.05);
        // Taken while the dialog is open. Other holders, such as the pointer above, are counted
        // too, so the test looks for a drop and not an exact number.
        const int refsWithDialog = owner->getReferenceCount();
        Tap(ButtonCentre(dialog, c.tag));
        // Stops the test here on a mismatch, because the next line reads the first element.
        ASSERT_EQ(owner->answers.size(), 1u) << "tag " << c.tag;
        EXPECT_EQ(owner->answers[0], c.answer);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_LT(owner->getReferenceCount(), refsWithDialog);  // the callback let go of its target
        owner->removeFromParent();
    }
}

TEST_F(CheckDialogTest, WithoutCallbackEitherButtonJustCloses) {
    for (int tag : {0, 1}) {
        platform::Ptr<CCheckDialog> dialog = CCheckDialog::create("模块维护中……");
        m_scene->addChild(dialog);
        Advance(0.05);
        EXPECT_EQ(dialog->GetMessageLabel()->getString(), "模块维护中……");
        Tap(ButtonCentre(dialog, tag));
        EXPECT_EQ(dialog->getParent(), nullptr) << "tag " << tag;
    }
}

TEST_F(CheckDialogTest, DialogStandsAboveOtherDialogs) {
    platform::Ptr<CCheckDialog> dialog = CCheckDialog::create("模块维护中……");
    m_scene->addChild(dialog);
    EXPECT_EQ(dialog->GetTouchPriority(), -131);
}

TEST(PanelTitleAndBackTest, BackgroundHangsFromItsTopLeftCorner) {
    testenv::RegisterFrame("popupwindow.png", 620, 500);
    platform::Ptr<PanelTitleAndBack> panel = PanelTitleAndBack::create("标题", "doc_icon.png");
    ASSERT_NE(panel, nullptr);
    platform::Sprite* bg = panel->GetBackground();
    // Scaling works about the anchor, so the top left corner stays put while the size changes.
    EXPECT_EQ(bg->getAnchorPoint(), platform::Vec2(0, 1));
    EXPECT_EQ(bg->getPosition(), platform::Vec2(10, 0));
    panel->changeHeight(0.3f);
    panel->changeWidth(0.8f);
    // The height argument is not used as the scale directly: 0.3 gives 0.36, whereas the width's
    // 0.8 is taken unchanged.
    EXPECT_FLOAT_EQ(bg->getScaleY(), 0.36f);
    EXPECT_FLOAT_EQ(bg->getScaleX(), 0.8f);
    // No fixture cleans up here, and the cache is a singleton that would carry the frame into
    // later tests.
    platform::SpriteFrameCache::getInstance()->removeSpriteFrames();
}

}  // namespace
