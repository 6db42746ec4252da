// The settings screens with the real pictures: what each panel stores and when,
// what 取消 puts back, the replay-speed list and its custom value, the style pickers
// redrawing the board, the hub, the information panel and the dimming overlay.
#include <cmath>
#include <limits>
#include <typeinfo>
#include <vector>

#include "Board/ChessPad.h"
#include "Offline/OfflineGameLayer.h"
#include "Offline/OfflineMenu.h"
#include "Platform/AudioEngine.h"
#include "Platform/EventCenter.h"
#include "Settings/BtnsPanel.h"
#include "Settings/FunctionSet.h"
#include "Settings/GameSetting.h"
#include "Settings/InterfaceSet.h"
#include "Settings/SlideLayer.h"
#include "Settings/SoftInfo.h"
#include "Settings/VoiceSetMenuLayer.h"
#include "Record/EditLayer.h"
#include "Widgets/PanelTitleAndBack.h"
#include "Widgets/PromptText.h"
#include "tests/settings/SettingsFixture.h"

namespace {

using testenv::SettingsTest;

// Opens the settings panels on a running scene and follows each choice to the places where it
// shows: the labels, the data manager, the text of the config file, the posted events and the
// board. A test usually opens a panel, lets its slide end, presses items by tag and then closes
// with 确定 or 取消. Press activates an item directly, without a touch, and fails if the owner is no
// settings panel or has no such item. StyleTest adds an offline game layer, so that style and
// direction events have a board to redraw.
void Press(platform::Node* owner, int tag) {
    auto* panel = dynamic_cast<CSettingsPanel*>(owner);
    ASSERT_NE(panel, nullptr);
    platform::MenuItem* item = panel->GetItem(tag);
    ASSERT_NE(item, nullptr) << tag;
    item->activate();
}

// The menu item with this tag anywhere under `node`.
platform::MenuItem* FindItem(platform::Node* node, int tag) {
    // Depth first: a child is tested before its own subtree, and `node` itself is not tested.
    // Hidden items are found too.
    for (const platform::Ptr<platform::Node>& child : node->getChildren()) {
        auto* item = dynamic_cast<platform::MenuItem*>(child.get());
        if (item && item->getTag() == tag) return item;
        if (platform::MenuItem* found = FindItem(child.get(), tag)) return found;
    }
    return nullptr;
}

// Records the names of the posted events it is told to watch, in order.
struct EventLog {
    // Each callback copies its name, since `names` is gone when the constructor returns. It also
    // holds `this`, so the log must stay where it was built until its destructor takes the
    // callbacks away.
    explicit EventLog(platform::Ref* owner, std::vector<std::string> names) : owner(owner) {
        for (const std::string& name : names)
            platform::EventCenter::getInstance()->addObserver(owner, name, [this, name](platform::Ref* o) {
                // An event carrying an Integer is logged with its value, so 2 gives the name
                // followed by " 2"; others are logged by the bare name.
                auto* n = dynamic_cast<platform::Integer*>(o);
                seen.push_back(n ? name + " " + std::to_string(n->getValue()) : name);
            });
    }
    // Observers are removed by owner, so the owner must outlive the log. The tests pass the scene,
    // which does.
    ~EventLog() { platform::EventCenter::getInstance()->removeObserver(owner); }
    platform::Ref* owner;
    std::vector<std::string> seen;
};

// Looks at direct children only and returns the first of type T, or null; unlike FindItem it does
// not go deeper.
template <class T>
T* FindChild(platform::Node* parent) {
    for (const platform::Ptr<platform::Node>& child : parent->getChildren())
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
    return nullptr;
}

// ---------------------------------------------------------------- sound panel

TEST_F(SettingsTest, ClickSoundOffIsStoredOnOk) {
    platform::Ptr<CVoiceSetMenuLayer> panel = Open(CVoiceSetMenuLayer::create());
    ASSERT_NE(panel, nullptr);
    // Each press moves one sound on, so four presses go from index 0 to index 4, which is 关闭.
    for (int k = 0; k < 4; ++k) Press(panel, CVoiceSetMenuLayer::kTagClickSound);
    EXPECT_EQ(panel->GetClickSoundLabel()->getString(), "关闭");
    // Heard at once, written on 确定.
    EXPECT_EQ(m_data->GetClickSound(), "");
    EXPECT_FALSE(ConfigHas("VoiceSet"));

    Press(panel, CVoiceSetMenuLayer::kTagOk);
    // A closed panel has left its parent; the test's own Ptr keeps it valid for this check.
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(m_data->GetClickSoundIndex(), 4);
    EXPECT_TRUE(ConfigHas("click_btn_sound=\"\""));
    EXPECT_TRUE(ConfigHas("click_btn_sound_idx=\"4\""));
}

TEST_F(SettingsTest, SoundCancelPutsBackSoundVolumeAndSwitch) {
    platform::Ptr<CVoiceSetMenuLayer> panel = Open(CVoiceSetMenuLayer::create());
    ASSERT_NE(panel, nullptr);
    // The whole file is compared at the end, so a cancelled panel may leave no trace in it.
    const std::string before = ConfigText();
    panel->GetSlider()->setValue(0.2f);
    // The slider acts at once, on the stored volume and on the audio engine alike, which is why 取消
    // has to undo both.
    EXPECT_FLOAT_EQ(m_data->GetVolume(), 0.2f);
    EXPECT_FLOAT_EQ(platform::AudioEngine::getInstance()->getEffectsVolume(), 0.2f);
    Press(panel, CVoiceSetMenuLayer::kTagClickSound);
    EXPECT_EQ(m_data->GetClickSound(), "sound/click_btn2.ogg");
    Press(panel, CVoiceSetMenuLayer::kTagSilent);
    EXPECT_FALSE(util::MusicUtil::is_effect_music_on_);

    Press(panel, CVoiceSetMenuLayer::kTagCancel);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_FLOAT_EQ(m_data->GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(platform::AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
    EXPECT_EQ(m_data->GetClickSound(), "sound/click_btn1.ogg");
    EXPECT_EQ(m_data->GetClickSoundIndex(), 0);
    EXPECT_TRUE(util::MusicUtil::is_effect_music_on_);
    EXPECT_FALSE(m_data->GetSilent());
    EXPECT_EQ(ConfigText(), before);
}

TEST_F(SettingsTest, SilentModeIsStoredAndGreysTheOtherRows) {
    platform::Ptr<CVoiceSetMenuLayer> panel = Open(CVoiceSetMenuLayer::create());
    ASSERT_NE(panel, nullptr);
    // This label tells the state of silent mode itself, so 关闭 here means that sounds are heard.
    EXPECT_EQ(panel->GetSilentLabel()->getString(), "关闭");
    Press(panel, CVoiceSetMenuLayer::kTagSilent);
    Press(panel, CVoiceSetMenuLayer::kTagOk);
    EXPECT_TRUE(m_data->GetSilent());
    EXPECT_TRUE(ConfigHas("slient=\"true\""));
    EXPECT_FALSE(util::MusicUtil::is_effect_music_on_);

    // A second panel is needed to show that the rows are set up from the stored values and not
    // only by the press.
    platform::Ptr<CVoiceSetMenuLayer> again = Open(CVoiceSetMenuLayer::create());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetSilentLabel()->getString(), "开启");
    EXPECT_FALSE(again->GetItem(CVoiceSetMenuLayer::kTagClickSound)->isVisible());
    EXPECT_FALSE(again->GetItem(CVoiceSetMenuLayer::kTagClickSound)->isEnabled());
    EXPECT_FALSE(again->GetSlider()->isEnabled());
}

TEST_F(SettingsTest, VolumeStaysWithinRangeAndTheKnobAgrees) {
    platform::Ptr<CVoiceSetMenuLayer> panel = Open(CVoiceSetMenuLayer::create());
    ASSERT_NE(panel, nullptr);
    // Values outside 0 to 1 stop at the nearer end: -0.5 gives 0 and 1.7 gives 1.
    const struct { float dragged, volume; } cases[] = {{-0.5f, 0}, {0.35f, 0.35f}, {1.7f, 1}, {0, 0}};
    for (const auto& c : cases) {
        panel->GetSlider()->setValue(c.dragged);
        EXPECT_FLOAT_EQ(m_data->GetVolume(), c.volume) << c.dragged;
    }
    // Dragging the knob along the whole track: the volume follows its place.
    const platform::Rect track = panel->GetSlider()->getWorldBoundingBox();
    const float y = track.getMidY();
    platform::Director* director = platform::Director::getInstance();
    // One unit inside the left edge, so that the touch begins on the slider.
    director->injectTouchBegan(1, {track.getMinX() + 1, y});
    // The moves run 60 units past the right end, so the drag must stop at full volume instead of
    // going beyond it.
    for (float x = track.getMinX(); x <= track.getMaxX() + 60; x += 20) director->injectTouchMoved(1, {x, y});
    director->injectTouchEnded(1, {track.getMaxX() + 60, y});
    EXPECT_FLOAT_EQ(m_data->GetVolume(), 1.0f);
    Press(panel, CVoiceSetMenuLayer::kTagOk);
    // 确定 also stores the place of the knob, which must be the one KnobX gives for the same volume.
    EXPECT_FLOAT_EQ(m_data->GetVolumeX(), panel->KnobX(1.0f));
    EXPECT_FLOAT_EQ(panel->KnobX(1.0f), CVoiceSetMenuLayer::kTrackX + 130);
    EXPECT_TRUE(ConfigHas("Volume=\"1.000000\""));
}

TEST_F(SettingsTest, StoredVolumeIsKeptWithinRange) {
    const struct {
        // NaN needs its own case, because every ordered comparison with it is false and a simple
        // range check can let it through. It is kept as 0.
        float set, kept;
    } cases[] = {{1.7f, 1}, {-0.2f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {0.5f, 0.5f}};
    for (const auto& c : cases) {
        m_data->SetVolume(c.set);
        EXPECT_FLOAT_EQ(m_data->GetVolume(), c.kept) << c.set;
    }
    // A file written with a volume out of range reads back within it.
    m_data->SetVolume(1);
    // Writes the volume as 1.000000, so the text searched for below is certain to be there.
    m_data->SaveVoiceSettings();
    std::string text = ConfigText();
    // 17 is the length of the text replaced, quotes included; only the number changes.
    text.replace(text.find("Volume=\"1.000000\""), 17, "Volume=\"2.500000\"");
    ASSERT_TRUE(Tool::WriteFileAtomic(m_data->GetConfigPath(), text));
    // Releasing the manager makes the next call build a new one from the edited file. The old
    // pointer must not be used after this, so m_data is fetched again.
    datamanager::CDataManager::Release();
    m_data = datamanager::CDataManager::ShareDataManager();
    ASSERT_NE(m_data, nullptr);
    EXPECT_FLOAT_EQ(m_data->GetVolume(), 1.0f);
}

// ---------------------------------------------------------------- game options

TEST_F(SettingsTest, GameOptionsShowTheFreshValuesAndSaveEachChange) {
    platform::Ptr<GameSetting> panel = Open(GameSetting::create());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetFaceLabel()->getString(), "相同方向") << "every piece stands upright";
    // 禁止 goes with a stored isallow of true, and 允许 with false, so label and flag read in opposite
    // senses.
    EXPECT_EQ(panel->GetAllowLabel()->getString(), "禁止");
    EXPECT_EQ(panel->GetSpeedLabel()->getString(), "较快");

    EventLog log(m_scene.get(), {CChessPad::EVENT_GAMESETTING_FLIP_PIECES});
    Press(panel, GameSetting::kTagFace);
    EXPECT_EQ(panel->GetFaceLabel()->getString(), "相反方向");
    EXPECT_TRUE(m_data->GetGameSettingVO().isFace);
    // Already in the file before 确定: this panel saves each change as it is made, while the sound
    // panel waits.
    EXPECT_TRUE(ConfigHas("isface=\"true\""));
    // Posted exactly once, and without a number, which the log would have added to the name.
    EXPECT_EQ(log.seen, std::vector<std::string>{CChessPad::EVENT_GAMESETTING_FLIP_PIECES});
    Press(panel, GameSetting::kTagAllow);
    EXPECT_EQ(panel->GetAllowLabel()->getString(), "允许");
    EXPECT_TRUE(ConfigHas("isallow=\"false\""));
    Press(panel, GameSetting::kTagOk);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_TRUE(ConfigHas("isface=\"true\""));
    EXPECT_TRUE(ConfigHas("isallow=\"false\""));
}

// 取消 puts back what the panel opened with, in memory, in the file and on the board.
TEST_F(SettingsTest, GameOptionsCancelRestoresWhatThePanelOpenedWith) {
    // A copy, so the changes below do not reach it.
    const datamanager::GameSettingVO before = m_data->GetGameSettingVO();
    platform::Ptr<GameSetting> panel = Open(GameSetting::create());
    ASSERT_NE(panel, nullptr);
    EventLog log(m_scene.get(), {CChessPad::EVENT_GAMESETTING_FLIP_PIECES});
    Press(panel, GameSetting::kTagFace);
    Press(panel, GameSetting::kTagAllow);
    Press(panel, GameSetting::kTagSpeed);
    // Stands in for choosing row 2 of the speed list; the row travels as the event's number.
    platform::EventCenter::getInstance()->postInt(BtnsPanel::EVENT_CHOSED, 2);
    // Makes sure the choice arrived; otherwise the check after 取消 would pass with nothing to
    // restore.
    ASSERT_EQ(m_data->GetGameSettingVO().speedType, 2);
    Press(panel, GameSetting::kTagCancel);
    EXPECT_EQ(panel->getParent(), nullptr);
    const datamanager::GameSettingVO now = m_data->GetGameSettingVO();
    EXPECT_EQ(now.isFace, before.isFace);
    EXPECT_EQ(now.isAllow, before.isAllow);
    EXPECT_EQ(now.speedType, before.speedType);
    EXPECT_FLOAT_EQ(now.speedNum, before.speedNum);
    // The presses had already been saved, so 取消 must write the old values back and not merely drop
    // the new ones.
    EXPECT_TRUE(ConfigHas("isface=\"false\""));
    EXPECT_TRUE(ConfigHas("isallow=\"true\""));
    EXPECT_TRUE(ConfigHas("speedtype=\"0\""));
    EXPECT_EQ(log.seen.size(), 2u) << "the board turned the pieces and turned them back";
}

TEST_F(SettingsTest, SpeedListPresetsAndClosingWithoutAChoice) {
    platform::Ptr<GameSetting> panel = Open(GameSetting::create());
    ASSERT_NE(panel, nullptr);
    Press(panel, GameSetting::kTagSpeed);
    Advance(0.5);
    BtnsPanel* list = panel->GetSpeedList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    // The panel's own buttons are off while the list is open, so a touch cannot reach both.
    EXPECT_FALSE(panel->AreButtonsEnabled());

    list->GetItem(2)->activate();  // 较慢
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(panel->AreButtonsEnabled());
    EXPECT_EQ(panel->GetSpeedLabel()->getString(), "较慢");
    EXPECT_TRUE(ConfigHas("speedtype=\"2\""));
    // Choosing a preset stores its seconds beside its type: row 2 gives type 2 and 15 seconds.
    EXPECT_TRUE(ConfigHas("speednum=\"15.000000\""));

    // A touch beside the open list closes it and changes nothing.
    Press(panel, GameSetting::kTagSpeed);
    Advance(0.5);
    // Opened again, the list marks the row chosen last time.
    EXPECT_EQ(list->GetChosen(), 2);
    Tap({40, 900});
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(panel->AreButtonsEnabled());
    EXPECT_EQ(m_data->GetGameSettingVO().speedType, 2);
}

// The framed panels come to rest in the middle of the screen, and the speed list
// opens with the current speed on the row of its button.
TEST_F(SettingsTest, PanelsStandCentredAndTheSpeedListBesideItsRow) {
    std::vector<platform::Ptr<CSettingsPanel>> panels = {GameSetting::create(), CVoiceSetMenuLayer::create(),
                                                         CInterfaceSet::create(), CSoftInfo::create()};
    for (const platform::Ptr<CSettingsPanel>& panel : panels) {
        ASSERT_NE(panel, nullptr);
        Open(panel);
        Advance(0.5);
        // The frame is reached by its place in the tree, the first child of the panel's last
        // child. A panel that adds another child after its container would break this lookup.
        PanelTitleAndBack* frame =
            FindChild<PanelTitleAndBack>(panel->getChildren().back()->getChildren()[0].get());
        ASSERT_NE(frame, nullptr);
        // 320 is the horizontal middle of the screen, with one unit allowed for rounding.
        EXPECT_NEAR(frame->GetBackground()->getWorldBoundingBox().center().x, 320, 1)
            << typeid(*panel).name();
    }
    // The cast holds because the first panel in the list above was created as a GameSetting.
    auto* game = static_cast<GameSetting*>(panels[0].get());
    Press(game, GameSetting::kTagSpeed);
    Advance(0.5);
    BtnsPanel* list = game->GetSpeedList();
    ASSERT_NE(list, nullptr);
    // It drops down from its row, as every list does.
    const platform::Rect button = game->GetItem(GameSetting::kTagSpeed)->getWorldBoundingBox();
    const platform::Rect rows = list->GetListRect();
    // The y axis points up, so the top of the list must lie at or below the bottom edge of the
    // button.
    EXPECT_LE(rows.getMaxY(), button.getMinY());
    EXPECT_NEAR(rows.center().x, button.center().x, 1);
}

// Each panel's heading keeps clear of the buttons under it.
TEST_F(SettingsTest, HeadingsStandClearOfTheRowsUnderThem) {
    const struct {
        platform::Ptr<CSettingsPanel> panel;
        const char* heading;
    } panels[] = {{GameSetting::create(), "游戏设置"},
                  {CVoiceSetMenuLayer::create(), "声音设置"},
                  {CInterfaceSet::create(), "界面设置"},
                  {CSoftInfo::create(), "软件信息"}};
    constexpr float kLeastGap = 12;
    for (const auto& p : panels) {
        ASSERT_NE(p.panel, nullptr);
        Open(p.panel);
        Advance(0.5);
        const platform::Label* heading = nullptr;
        // The heading is known by its text among the container's direct children; a changed
        // caption fails the ASSERT below instead of skipping the check.
        for (const platform::Ptr<platform::Node>& child : p.panel->GetContainer()->getChildren()) {
            auto* label = dynamic_cast<platform::Label*>(child.get());
            if (label && label->getString() == p.heading) heading = label;
        }
        ASSERT_NE(heading, nullptr) << p.heading;
        const float headingBottom = heading->getWorldBoundingBox().getMinY();
        // The top of each item must lie at least 12 units below the bottom of the heading.
        for (const platform::Ptr<platform::Node>& item : p.panel->GetMenu()->getChildren())
            EXPECT_LE(item->getWorldBoundingBox().getMaxY(), headingBottom - kLeastGap) << p.heading;
        // Closed so that the next panel stands alone on the scene.
        p.panel->Close();
    }
}

TEST_F(SettingsTest, CustomSpeedIsClampedAndTextKeepsThePreviousValue) {
    platform::Ptr<GameSetting> panel = Open(GameSetting::create());
    ASSERT_NE(panel, nullptr);
    Press(panel, GameSetting::kTagSpeed);
    Advance(0.5);
    BtnsPanel* list = panel->GetSpeedList();
    ASSERT_NE(list, nullptr);
    // The rows depend on their order, since refused text keeps the value of the row before: "abc"
    // keeps the 2.5, and "" keeps the 12. Numbers are brought between 0.1 and 99, so "0" gives 0.1
    // and "1e400", too large for a double, gives 99. "2,5" and "nan" count as text.
    const struct {
        const char* typed;
        float stored;
        const char* shown;
        bool prompt;
    } cases[] = {
        {"0", 0.1f, "0.1秒", false},    {"150", 99, "99.0秒", false}, {"2.5", 2.5f, "2.5秒", false},
        {"abc", 2.5f, "2.5秒", true},   {"-4", 0.1f, "0.1秒", false}, {" 12 ", 12, "12.0秒", false},
        {"", 12, "12.0秒", true},       {"2,5", 12, "12.0秒", true},  {"nan", 12, "12.0秒", true},
        {"1e400", 99, "99.0秒", false},
    };
    for (const auto& c : cases) {
        // Hides a bubble left by the row before, so a visible one afterwards belongs to this row.
        if (platform::Node* bubble = panel->getChildByTag(kPromptTextTag)) bubble->setVisible(false);
        // Hands over the typed text as a confirmed edit would, without opening the edit layer.
        list->OnEditFuncCallBack(c.typed, CEditLayer::kEditConfirmed);
        EXPECT_FLOAT_EQ(m_data->GetGameSettingVO().speedNum, c.stored) << c.typed;
        // Type 3 is the custom speed. Refused rows stay on it because the first row has already
        // set it.
        EXPECT_EQ(m_data->GetGameSettingVO().speedType, 3) << c.typed;
        EXPECT_EQ(panel->GetSpeedLabel()->getString(), c.shown) << c.typed;
        platform::Node* bubble = panel->getChildByTag(kPromptTextTag);
        // Only refused text brings up the prompt; a number moved into range is accepted without a
        // word.
        EXPECT_EQ(bubble != nullptr && bubble->isVisible(), c.prompt) << c.typed;
        EXPECT_TRUE(panel->AreButtonsEnabled()) << c.typed;
    }
    EXPECT_TRUE(ConfigHas("speednum=\"99.000000\""));
}

TEST_F(SettingsTest, CustomRowAsksForSecondsAndCancelChangesNothing) {
    m_data->SetChessSpeedNum(4.25f);
    platform::Ptr<GameSetting> panel = Open(GameSetting::create());
    ASSERT_NE(panel, nullptr);
    Press(panel, GameSetting::kTagSpeed);
    Advance(0.5);
    // Opens the edit layer from the custom row of the open speed list and returns it, or null if
    // none appeared.
    auto ask = [&]() -> CEditLayer* {
        panel->GetSpeedList()->GetItem(BtnsPanel::kCustomRow)->activate();
        Advance(0.1);
        return FindChild<CEditLayer>(panel);
    };
    CEditLayer* edit = ask();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetTitleLabel()->getString(), "请输入每步间隔时间（秒）：");
    // Shown with one decimal. 4.25 is exact in binary, so it is a true tie, and rounding to the
    // even digit gives 4.2.
    EXPECT_EQ(edit->GetField()->getString(), "4.2");
    EXPECT_FALSE(panel->AreButtonsEnabled());
    edit->Cancel();
    EXPECT_TRUE(panel->AreButtonsEnabled());
    // Neither opening the custom row nor cancelling it may select the custom speed; the type stays
    // 0, as it was.
    EXPECT_EQ(m_data->GetGameSettingVO().speedType, 0);
    EXPECT_EQ(panel->GetSpeedList()->GetChosen(), 0);

    Press(panel, GameSetting::kTagSpeed);
    Advance(0.5);
    // Asked for anew, as the pointer from the cancelled edit must not be used again.
    edit = ask();
    ASSERT_NE(edit, nullptr);
    edit->GetField()->setString("7.5");
    edit->Confirm();
    EXPECT_EQ(m_data->GetGameSettingVO().speedType, 3);
    EXPECT_FLOAT_EQ(m_data->GetGameSettingVO().speedNum, 7.5f);
    EXPECT_EQ(panel->GetSpeedLabel()->getString(), "7.5秒");
}

TEST_F(SettingsTest, TextAsTheFirstCustomValueLeavesTheSpeedAlone) {
    // Starts from a preset, type 1 with 8 seconds, unlike the test above, where a custom value was
    // already in place when text was refused.
    m_data->SetChessSpeedType(datamanager::SPEED_MEDIUM);
    m_data->SetChessSpeedNum(8);
    platform::Ptr<GameSetting> panel = Open(GameSetting::create());
    ASSERT_NE(panel, nullptr);
    Press(panel, GameSetting::kTagSpeed);
    Advance(0.5);
    panel->GetSpeedList()->OnEditFuncCallBack("fast", CEditLayer::kEditConfirmed);
    // Refused text must not switch the type to 3, or the panel would show a custom speed that
    // nobody entered.
    EXPECT_EQ(m_data->GetGameSettingVO().speedType, 1);
    EXPECT_FLOAT_EQ(m_data->GetGameSettingVO().speedNum, 8);
    EXPECT_EQ(panel->GetSpeedLabel()->getString(), "适中");
    EXPECT_EQ(panel->GetSpeedList()->GetChosen(), 1);
}

// ---------------------------------------------------------------- styles

class StyleTest : public SettingsTest {
protected:
    void SetUp() override {
        // The base comes first, as it provides the scene the layer is added to and loads the
        // board's pictures.
        SettingsTest::SetUp();
        m_layer = COfflineGameLayer::Create();
        ASSERT_NE(m_layer, nullptr);
        m_scene->addChild(m_layer);
        Advance(0.2);
    }
    // The tests compare frames by pointer, so a sprite passes only if it holds the very frame the
    // cache has under that name.
    platform::SpriteFrame* Frame(const char* name) const {
        return platform::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    // The board is the sprite at z order -1 among the pad's children; null if there is none.
    platform::SpriteFrame* BoardFrame() const {
        for (const platform::Ptr<platform::Node>& child : m_layer->GetChessPad()->getChildren())
            if (child->getLocalZOrder() == -1)
                if (auto* sprite = dynamic_cast<platform::Sprite*>(child.get()))
                    return sprite->getSpriteFrame();
        return nullptr;
    }
    platform::SpriteFrame* BlackKingFrame() const {
        auto* king =
            dynamic_cast<platform::Sprite*>(m_layer->GetChessPad()->getChildByTag(CChessPad::PieceTag(7, 3)));
        return king ? king->getSpriteFrame() : nullptr;
    }
    // Adds the panel to the game layer rather than the scene, so pickers and board are tested
    // under the same parent. Returns null if the panel could not be made, which the callers check.
    platform::Ptr<CInterfaceSet> OpenStyles() {
        platform::Ptr<CInterfaceSet> panel = CInterfaceSet::create();
        if (!panel) return nullptr;
        m_layer->addChild(panel);
        Advance(0.5);
        return panel;
    }

    platform::Ptr<COfflineGameLayer> m_layer;
};

TEST_F(StyleTest, BoardRedrawsWhilePickingAndCancelPutsBothBack) {
    platform::Ptr<CInterfaceSet> panel = OpenStyles();
    ASSERT_NE(panel, nullptr);
    const std::string before = ConfigText();
    EventLog log(m_scene.get(),
                 {CChessPad::EVENT_INTERFACESET_BOARD_STYLE, CChessPad::EVENT_INTERFACESET_CHESSES_STYLE});

    Press(panel, CInterfaceSet::kTagBoardStyle);
    auto* boards = FindChild<CBoardStyleSelect>(panel);
    ASSERT_NE(boards, nullptr);
    boards->GetItem(0)->activate();  // the style in use: the picker stays
    EXPECT_EQ(FindChild<CBoardStyleSelect>(panel), boards);
    // Items count from 0 and captions from 1, so item 3 shows 棋盘4 and uses the frame numbered 3.
    boards->GetItem(3)->activate();
    EXPECT_EQ(FindChild<CBoardStyleSelect>(panel), nullptr);
    EXPECT_EQ(panel->GetBoardStyleLabel()->getString(), "棋盘4");
    // The board has changed although 确定 was not pressed.
    EXPECT_EQ(BoardFrame(), Frame("BoardStyle_Board_3.png"));

    Press(panel, CInterfaceSet::kTagChessStyle);
    auto* pieces = FindChild<CChessStyleSelect>(panel);
    ASSERT_NE(pieces, nullptr);
    // The caption of the style in use is picked out by colour; here that is still style 0.
    EXPECT_EQ(pieces->GetCaption(0)->getColor(), platform::Color3B(221, 221, 51));
    pieces->GetItem(2)->activate();
    EXPECT_EQ(BlackKingFrame(), Frame("ChessStyle_2_BK.png"));

    Press(panel, CInterfaceSet::kTagCancel);
    // Style 0 uses the plain chesspad pictures and not a numbered style frame.
    EXPECT_EQ(BoardFrame(), Frame("chesspad_BOARD.png"));
    EXPECT_EQ(BlackKingFrame(), Frame("chesspad_BK.png"));
    EXPECT_EQ(m_data->GetChessboardStyle(), 0);
    EXPECT_EQ(m_data->GetChessesStyle(), 0);
    EXPECT_EQ(ConfigText(), before);
    const std::vector<std::string> expected = {
        CChessPad::EVENT_INTERFACESET_BOARD_STYLE, CChessPad::EVENT_INTERFACESET_CHESSES_STYLE,
        CChessPad::EVENT_INTERFACESET_BOARD_STYLE, CChessPad::EVENT_INTERFACESET_CHESSES_STYLE};
    // One event for each pick, then one each for board and pieces from 取消. Without the last two
    // the data would be restored but the board would keep the picked look.
    EXPECT_EQ(log.seen, expected);
}

TEST_F(StyleTest, PieceStyleIsSavedOnOk) {
    platform::Ptr<CInterfaceSet> panel = OpenStyles();
    ASSERT_NE(panel, nullptr);
    Press(panel, CInterfaceSet::kTagChessStyle);
    FindChild<CChessStyleSelect>(panel)->GetItem(4)->activate();
    // Picking redraws the board but writes nothing; the element first appears in the file with 确定.
    EXPECT_FALSE(ConfigHas("interfacesettitng"));
    Press(panel, CInterfaceSet::kTagOk);
    EXPECT_EQ(BlackKingFrame(), Frame("ChessStyle_4_BK.png"));
    EXPECT_TRUE(ConfigHas("<interfacesettitng chessesstyle=\"4\" chessboardstyle=\"0\"/>"));
}

TEST_F(StyleTest, TouchBesideAPickerClosesItWithoutAChoice) {
    platform::Ptr<CInterfaceSet> panel = OpenStyles();
    ASSERT_NE(panel, nullptr);
    Press(panel, CInterfaceSet::kTagBoardStyle);
    Advance(0.1);
    ASSERT_NE(FindChild<CBoardStyleSelect>(panel), nullptr);
    // A point outside the picker.
    Tap({60, 120});
    EXPECT_EQ(FindChild<CBoardStyleSelect>(panel), nullptr);
    EXPECT_EQ(m_data->GetChessboardStyle(), 0);
    // The touch closes the picker only; the panel under it stays open.
    EXPECT_NE(panel->getParent(), nullptr);
}

TEST_F(StyleTest, PieceDirectionTurnsTheOpponentsPiecesAtOnce) {
    platform::Ptr<GameSetting> panel = Open(GameSetting::create());
    ASSERT_NE(panel, nullptr);
    CChessPad* pad = m_layer->GetChessPad();
    EXPECT_EQ(pad->getChildByTag(CChessPad::PieceTag(7, 3))->getRotation(), 0);
    // The panel stands on the scene and has no link to the layer passed to it, yet the pieces turn
    // at once.
    Press(panel, GameSetting::kTagFace);
    EXPECT_EQ(pad->getChildByTag(CChessPad::PieceTag(7, 3))->getRotation(), 180);
    // The piece of the near side stays upright; only the opponent's is turned by 180 degrees.
    EXPECT_EQ(pad->getChildByTag(CChessPad::PieceTag(7, 12))->getRotation(), 0);
    Press(panel, GameSetting::kTagFace);
    EXPECT_EQ(pad->getChildByTag(CChessPad::PieceTag(7, 3))->getRotation(), 0);
}

// ---------------------------------------------------------------- hub and information

TEST_F(StyleTest, MenuButtonOpensTheMenuWhoseSettingsEntryOpensTheHub) {
    m_layer->GetItem(COfflineGameLayer::kTagMenu)->activate();
    platform::Ptr<COfflineMenu> menu = FindChild<COfflineMenu>(m_layer.get());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    Advance(0.5);
    // The entry may lie deeper than the menu's direct children, so the whole tree is searched.
    platform::MenuItem* settings = FindItem(menu.get(), COfflineMenu::kTagSettings);
    ASSERT_NE(settings, nullptr);
    settings->activate();
    // The hub is expected on the game layer, beside the menu and not inside it.
    platform::Ptr<CFunctionSet> hub = FindChild<CFunctionSet>(m_layer.get());
    ASSERT_NE(hub, nullptr);
    Advance(0.5);
    Press(hub, CFunctionSet::kTagGame);
    // Choosing an entry replaces the hub: it leaves the layer, and the chosen panel is opened
    // there in its place.
    EXPECT_EQ(FindChild<CFunctionSet>(m_layer.get()), nullptr);
    EXPECT_NE(FindChild<GameSetting>(m_layer.get()), nullptr);

    // A touch beside the hub's entries closes it.
    platform::Ptr<CFunctionSet> second = CFunctionSet::Show(m_scene.get());
    ASSERT_NE(second, nullptr);
    Advance(0.5);
    Tap({320, 60});
    EXPECT_EQ(second->getParent(), nullptr);
}

TEST_F(SettingsTest, InformationShowsTheBuildsVersion) {
    platform::Ptr<CSoftInfo> panel = CSoftInfo::Show(m_scene.get());
    ASSERT_NE(panel, nullptr);
    Advance(0.5);
    EXPECT_NE(CSoftInfo::ProductText().find(ZERODUZ_PROJECT_VERSION), std::string::npos);
    EXPECT_EQ(CSoftInfo::WebPageText().rfind("https://", 0), 0u);
    Press(panel, CSoftInfo::kTagFeedback);
    // The feedback button leaves the panel open; only the close button takes it away.
    EXPECT_NE(panel->getParent(), nullptr);
    Press(panel, CSoftInfo::kTagClose);
    EXPECT_EQ(panel->getParent(), nullptr);
}

TEST_F(SettingsTest, DimmingOverlayTakesTheLowBitsOfTheBrightness) {
    SlideLayer::InitBoard(300);
    ASSERT_NE(SlideLayer::GetBoard(), nullptr);
    // Only the low eight bits count: 300 - 256 = 44.
    EXPECT_EQ(SlideLayer::GetBoard()->getOpacity(), 44);
    EXPECT_EQ(SlideLayer::GetBoard()->getContentSize().width, util::WindowUtil::width);
    SlideLayer::AddBoard(m_scene.get());
    EXPECT_EQ(SlideLayer::GetBoard()->getParent(), m_scene.get());
    EXPECT_EQ(SlideLayer::GetBoard()->getLocalZOrder(), SlideLayer::kBoardZOrder);
    // Called a second time, InitBoard must give the existing overlay the new opacity; a fresh data
    // manager's brightness leads to 50.
    SlideLayer::InitBoard(m_data->GetBrightNess());
    EXPECT_EQ(SlideLayer::GetBoard()->getOpacity(), 50);
    // The overlay is held statically and would outlast the test, so it is released here, after
    // which GetBoard gives null.
    SlideLayer::ReleaseBoard();
    EXPECT_EQ(SlideLayer::GetBoard(), nullptr);
}

}  // namespace
