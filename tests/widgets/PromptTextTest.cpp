// The fading prompt: one bubble per parent, a new prompt replaces the old one at
// once with its own display time, a null text hides it, and the layout follows
// the text (and title) width.
#include "Platform/Actions.h"
#include "Widgets/PromptText.h"
#include "tests/widgets/WidgetTestEnv.h"

namespace {

class PromptTextTest : public testenv::SceneTest {
protected:
    void SetUp() override {
        testenv::SceneTest::SetUp();
        testenv::RegisterFrame("nullbk@2x.png", 4, 4);
        testenv::RegisterFrame("prompt_bg@2x.png", 300, 60);
    }
    CPromptText* Bubble() { return dynamic_cast<CPromptText*>(m_scene->getChildByTag(kPromptTextTag)); }
    bool TextShowing() {
        CPromptText* b = Bubble();
        return b && b->isVisible() && b->GetBackground()->isVisible() &&
               b->GetTextLabel()->isVisibleInTree() && b->GetTextLabel()->getOpacity() > 0;
    }
};

TEST_F(PromptTextTest, BubbleIsMadeOnceAndPlacedOverTheNode) {
    PromptText(m_scene, 400, "暂时不能悔棋！");
    CPromptText* first = Bubble();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLocalZOrder(), 300);
    EXPECT_EQ(first->getPosition(), platform::Vec2(320, 400));
    PromptText(m_scene, 480, "帅被将军");
    EXPECT_EQ(Bubble(), first);
    EXPECT_EQ(first->getPositionY(), 480);
    EXPECT_EQ(first->GetTextLabel()->getString(), "帅被将军");
    EXPECT_EQ(m_scene->getChildrenCount(), 1u);
}

TEST_F(PromptTextTest, SecondPromptGetsItsOwnFullTime) {
    PromptText(m_scene, 480, "第一条");
    Advance(1.5);
    PromptText(m_scene, 480, "第二条");
    EXPECT_EQ(Bubble()->GetTextLabel()->getString(), "第二条");
    Advance(1.9);  // 3.4 s after the first: the first alone would have faded out by now
    EXPECT_TRUE(TextShowing());
    Advance(0.7);  // 2 s shown + 0.5 s fade after the second
    EXPECT_FALSE(TextShowing());
}

TEST_F(PromptTextTest, NullTextHidesTheBubble) {
    PromptText(m_scene, 480, "提示");
    PromptText(m_scene, 480, nullptr);
    EXPECT_FALSE(Bubble()->isVisible());
    PromptText(nullptr, 480, "无处显示");  // no node: nothing happens
}

TEST_F(PromptTextTest, LayoutFollowsTextAndTitle) {
    PromptText(m_scene, 480, "短");
    CPromptText* b = Bubble();
    EXPECT_EQ(b->GetBackground()->getContentSize().width, 300);  // never narrower than the picture
    EXPECT_FALSE(b->GetTitleLabel()->isVisible());
    EXPECT_EQ(b->GetBackground()->getOpacity(), 200);

    const std::string longText = "这是一条相当长的提示文字，比背景图片还要宽很多";
    PromptText(m_scene, 480, longText.c_str(), true, "红方", 2.0f, platform::Color3B(255, 0, 0));
    const float textWidth = b->GetTextLabel()->getContentSize().width;
    const float titleWidth = b->GetTitleLabel()->getContentSize().width;
    const platform::Size bg = b->GetBackground()->getContentSize();
    EXPECT_EQ(b->GetTitleLabel()->getString(), "红方：");
    EXPECT_FLOAT_EQ(bg.width, textWidth + 50 + titleWidth);
    EXPECT_FLOAT_EQ(bg.height, b->GetTextLabel()->getContentSize().height + 20);
    EXPECT_EQ(b->GetTextLabel()->getFontSize(), 27);
    EXPECT_EQ(b->GetTextLabel()->getPosition(), platform::Vec2(titleWidth + 29, bg.height / 2));
    EXPECT_EQ(b->GetTitleLabel()->getPosition(), platform::Vec2(25, bg.height / 2));
    EXPECT_EQ(b->GetTextLabel()->getColor(), platform::Color3B(255, 0, 0));
}

}  // namespace
