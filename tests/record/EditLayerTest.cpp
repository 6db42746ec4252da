// The text-entry dialog: every way of closing it answers its owner exactly once
// (the typed text on confirm, the default text on cancel) and removes it; a
// file name or a number that cannot be used keeps it open with a prompt; the
// "Edit_Move" event moves the panel once.
#include <SDL.h>

#include <vector>

#include "Platform/EventCenter.h"
#include "Record/EditLayer.h"
#include "Widgets/PromptText.h"
#include "tests/record/RecordTestEnv.h"

namespace {

// One call of the dialog's callback. The text is copied into a string, so it can be compared after
// the callback has returned.
struct Answer {
    std::string text;
    int result;
};

class EditLayerTest : public recordtest::RecordTest {
protected:
    // Builds the dialog, puts it on the fixture's scene and advances 0.05 so that it is running
    // before a test touches it. A failed creation is recorded and returned as null, and EXPECT
    // does not stop the test, so callers assert the result before using it. The default text is
    // the one the cancel cases below expect back.
    platform::Ptr<CEditLayer> Open(emEditType type, const std::string& defaultText = "201401030905") {
        platform::Ptr<CEditLayer> layer = CEditLayer::create(
            20, "请输入文件名：", defaultText,
            [this](const char* text, int result) {
                answers.push_back({text, result});
            },
            type);
        EXPECT_NE(layer, nullptr);
        if (!layer) return nullptr;
        m_scene->addChild(layer);
        Advance(0.05);
        return layer;
    }
    // Grows by one entry per callback and is not emptied by Open, so a test that opens several
    // dialogs clears it before each.
    std::vector<Answer> answers;
};

TEST_F(EditLayerTest, EveryWayOutAnswersOnceAndRemovesTheDialog) {
    struct Case {
        const char* name;
        // Takes the dialog to close; the Back case ignores it because that key goes in through the
        // director.
        std::function<void(CEditLayer*)> close;
        const char* text;
        int result;
    } const cases[] = {
        {"确定", [](CEditLayer* l) { TapNode(recordtest::FindButton(l, "确定")); }, "象棋",
         CEditLayer::kEditConfirmed},
        {"Return", [](CEditLayer* l) { l->GetField()->handleKey(SDLK_RETURN, 0); }, "象棋",
         CEditLayer::kEditConfirmed},
        {"取消", [](CEditLayer* l) { TapNode(recordtest::FindButton(l, "取消")); }, "201401030905",
         CEditLayer::kEditCancelled},
        {"Escape", [](CEditLayer* l) { l->GetField()->handleKey(SDLK_ESCAPE, 0); }, "201401030905",
         CEditLayer::kEditCancelled},
        {"Back", [](CEditLayer*) { Director()->injectKey(platform::Key::Back); }, "201401030905",
         CEditLayer::kEditCancelled},
    };
    for (const Case& c : cases) {
        answers.clear();
        platform::Ptr<CEditLayer> layer = Open(EDIT_TYPE_TEXT);
        ASSERT_NE(layer, nullptr);
        // The dialog opens with the focus and the default text selected: typing replaces it.
        EXPECT_TRUE(layer->GetField()->isAttached());
        layer->GetField()->insertText("象棋");
        // The local pointer keeps the dialog alive after it leaves the scene, which lets its
        // parent be read below.
        c.close(layer.get());
        Advance(0.05);
        // Two answers fail here just as none does, and stopping protects the reads of the first
        // entry.
        ASSERT_EQ(answers.size(), 1u) << c.name;
        EXPECT_EQ(answers[0].text, c.text) << c.name;
        EXPECT_EQ(answers[0].result, c.result) << c.name;
        EXPECT_EQ(layer->getParent(), nullptr) << c.name;
        EXPECT_EQ(platform::TextField::getFocused(), nullptr) << c.name;
    }
}

TEST_F(EditLayerTest, UnusableFileNamesAndNumbersKeepTheDialogOpen) {
    struct Case {
        emEditType type;
        const char* typed;
        const char* prompt;  // null: accepted
    } const cases[] = {
        {EDIT_TYPE_FILENAME, "", "文件名不能为空"},
        {EDIT_TYPE_FILENAME, "   ", "文件名不能为空"},
        {EDIT_TYPE_FILENAME, "../局", "文件名不能含有“/”"},
        {EDIT_TYPE_FILENAME, "..", "文件名不能是“.”或“..”"},
        {EDIT_TYPE_FILENAME, "象棋 1", nullptr},
        {EDIT_TYPE_NUMBER, ".", "请输入数字"},
        {EDIT_TYPE_NUMBER, "2.5", nullptr},
        {EDIT_TYPE_TEXT, "", nullptr},
    };
    for (const Case& c : cases) {
        answers.clear();
        platform::Ptr<CEditLayer> layer = Open(c.type);
        ASSERT_NE(layer, nullptr);
        // Replaces the whole text, so the empty cases really leave the field empty instead of
        // keeping the default.
        layer->GetField()->setString(c.typed);
        layer->Confirm();
        if (c.prompt) {
            EXPECT_TRUE(answers.empty()) << c.typed;
            EXPECT_NE(layer->getParent(), nullptr) << c.typed;
            auto* bubble = dynamic_cast<CPromptText*>(layer->getChildByTag(kPromptTextTag));
            ASSERT_NE(bubble, nullptr) << c.typed;
            EXPECT_EQ(bubble->GetTextLabel()->getString(), c.prompt);
            // Takes the refused dialog down before the next case opens another; the answer this
            // adds is dropped by the clear at the top of the loop.
            layer->Cancel();
        } else {
            ASSERT_EQ(answers.size(), 1u) << c.typed;
            EXPECT_EQ(answers[0].result, CEditLayer::kEditConfirmed);
        }
    }
}

TEST_F(EditLayerTest, NumberFieldTakesDigitsAndOnePoint) {
    platform::Ptr<CEditLayer> layer = Open(EDIT_TYPE_NUMBER, "3.0");
    ASSERT_NE(layer, nullptr);
    platform::TextField* field = layer->GetField();
    // Of the typed text, "1", ".", "5" and "2" stay, while "a", the second point and "秒" are
    // dropped. The point in the old "3.0" does not count against the new one.
    field->insertText("1a.5.秒2");  // replaces the selected default
    EXPECT_EQ(field->getString(), "1.52");
    layer->Cancel();
}

TEST_F(EditLayerTest, EditMoveLowersThePanelOnce) {
    platform::Ptr<CEditLayer> layer = Open(EDIT_TYPE_TEXT);
    ASSERT_NE(layer, nullptr);
    // Read before the events, since the check is relative to the starting height.
    const float y = layer->GetPanel()->getPositionY();
    platform::EventCenter::getInstance()->post(CEditLayer::EVENT_EDIT_MOVE);
    // If the second event also counted, the panel would end two distances down and miss the 0.01
    // tolerance.
    platform::EventCenter::getInstance()->post(CEditLayer::EVENT_EDIT_MOVE);
    Advance(0.5);
    EXPECT_NEAR(layer->GetPanel()->getPositionY(), y - CEditLayer::kEditMoveDistance, 0.01);
    // The test still holds the dialog here, so the count below shows that listening ends on
    // removal, not on destruction.
    layer->Cancel();
    // Gone from the stage, it no longer listens.
    EXPECT_EQ(platform::EventCenter::getInstance()->observerCount(CEditLayer::EVENT_EDIT_MOVE), 0u);
}

}  // namespace
