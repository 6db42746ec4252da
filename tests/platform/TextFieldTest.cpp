// The text field: editing at the caret over whole UTF-8 characters, the
// selection that typing replaces, the input method's composition shown in the
// field and owning the editing keys, Return / Escape, limits and filters,
// and text longer than the field staying clipped with the caret in view.
#include <SDL.h>

#include <functional>
#include <vector>

#include "PlatformTestSupport.h"

namespace platform::test {
namespace {

class TextFieldTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        startScene();
        field_ = TextField::create("名字", "Helvetica", 28, {200, 44});
        field_->setPosition(320, 480);
        scene_->addChild(field_);
        frames(1);
        field_->attachWithIME();
    }
    // Every label text drawn inside the field, in drawing order.
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> out;
        std::function<void(Node*)> walk = [&](Node* n) {
            if (auto* l = dynamic_cast<Label*>(n); l && !l->getString().empty() && l->isVisibleInTree())
                out.push_back(l->getString());
            for (const auto& c : n->getChildren()) walk(c.get());
        };
        walk(field_.get());
        return out;
    }
    bool key(int k, unsigned mods = 0) { return field_->handleKey(k, mods); }

    Ptr<TextField> field_;
};

TEST_F(TextFieldTest, EditsAtTheCaretOverWholeCharacters) {
    field_->insertText("红车ab");
    struct Step {
        int key;
        const char* text;
        size_t caret;
    } const steps[] = {
        {SDLK_LEFT, "红车ab", 7},    {SDLK_LEFT, "红车ab", 6}, {SDLK_LEFT, "红车ab", 3},
        {SDLK_BACKSPACE, "车ab", 0}, {SDLK_DELETE, "ab", 0},   {SDLK_END, "ab", 2},
        {SDLK_BACKSPACE, "a", 1},    {SDLK_HOME, "a", 0},      {SDLK_BACKSPACE, "a", 0},
        {SDLK_RIGHT, "a", 1},        {SDLK_RIGHT, "a", 1},     {SDLK_DELETE, "a", 1},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(key(s.key));
        EXPECT_EQ(field_->getString(), s.text) << s.key;
        EXPECT_EQ(field_->getCaret(), s.caret) << s.key;
    }
    field_->moveCaretHome();
    field_->insertText("马");
    EXPECT_EQ(field_->getString(), "马a");
    EXPECT_EQ(field_->getCaret(), 3u);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"马", "a"}));  // before and after the caret
    EXPECT_FALSE(key(SDLK_F5));
}

TEST_F(TextFieldTest, SelectionIsReplacedByTypingAndDroppedByArrows) {
    field_->setString("20260101");
    field_->selectAll();
    EXPECT_TRUE(field_->hasSelection());
    field_->insertText("棋");
    EXPECT_EQ(field_->getString(), "棋");
    EXPECT_FALSE(field_->hasSelection());

    field_->selectAll();
    EXPECT_TRUE(key(SDLK_LEFT));
    EXPECT_FALSE(field_->hasSelection());
    EXPECT_EQ(field_->getString(), "棋");
    EXPECT_EQ(field_->getCaret(), 0u);

    EXPECT_TRUE(key(SDLK_a, KMOD_LCTRL));
    EXPECT_TRUE(key(SDLK_BACKSPACE));
    EXPECT_EQ(field_->getString(), "");
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"名字"}));  // the placeholder again
}

TEST_F(TextFieldTest, CompositionIsShownAndOwnsTheEditingKeys) {
    field_->insertText("a");
    field_->selectAll();
    field_->setComposition("hong", 4);
    // Composing replaces the selection the way typing does, and shows underlined at the caret.
    EXPECT_EQ(field_->getString(), "");
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"hong"}));
    bool returned = false, cancelled = false;
    field_->onReturn = [&](TextField*) { returned = true; };
    field_->onCancel = [&](TextField*) { cancelled = true; };
    for (int k : {SDLK_BACKSPACE, SDLK_RETURN, SDLK_ESCAPE, SDLK_LEFT}) EXPECT_TRUE(key(k)) << k;
    EXPECT_FALSE(returned || cancelled);
    EXPECT_EQ(field_->getComposition(), "hong");
    field_->insertText("红");  // the input method commits
    EXPECT_EQ(field_->getComposition(), "");
    EXPECT_EQ(field_->getString(), "红");
    EXPECT_TRUE(key(SDLK_RETURN));
    EXPECT_TRUE(returned);
    EXPECT_TRUE(key(SDLK_ESCAPE));
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(field_->isAttached());

    // Without an onCancel handler Escape just gives the focus up.
    field_->onCancel = nullptr;
    EXPECT_TRUE(key(SDLK_ESCAPE));
    EXPECT_FALSE(field_->isAttached());
    EXPECT_EQ(TextField::getFocused(), nullptr);
}

TEST_F(TextFieldTest, LimitsAndFiltersApplyAtTheCaret) {
    field_->setMaxLength(4);
    field_->insertText("ab");
    field_->moveCaretHome();
    field_->insertText("一二三\n");
    EXPECT_EQ(field_->getString(), "一二ab");
    field_->setMaxLength(0);
    field_->setCharacterFilter([](const std::string& c) { return c != "/"; });
    field_->moveCaretEnd();
    field_->insertText("c/d");
    EXPECT_EQ(field_->getString(), "一二abcd");
}

TEST_F(TextFieldTest, LongTextIsClippedWithTheCaretInView) {
    const std::string text = std::string(60, 'W') + "尾";
    field_->insertText(text);
    // Far wider than a label may grow: what stands before the caret is its end, whole.
    const std::string shown = shownTexts().front();
    ASSERT_LT(shown.size(), text.size());
    EXPECT_EQ(text.compare(text.size() - shown.size(), shown.size(), shown), 0) << shown;
    Node* clip = field_->getChildren().front().get();
    Rect clipRect;
    ASSERT_TRUE(clip->clipsChildren(clipRect));
    EXPECT_NEAR(clipRect.size.width, 200, 0.5);
    // The text line has scrolled left, so its end (the caret) is inside the field.
    Node* line = clip->getChildren().front().get();
    EXPECT_LT(line->getPositionX(), 0);
    field_->moveCaretHome();
    EXPECT_GT(line->getPositionX(), 0);
}

}  // namespace
}  // namespace platform::test
