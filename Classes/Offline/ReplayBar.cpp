// The replay controls of the offline game screen.
#include "Offline/ReplayBar.h"

#include <string>

#include "Board/GameScreenFrame.h"
#include "Data/DataManager.h"
#include "Platform/Touch.h"
#include "Services/MusicUtil.h"
#include "Services/ScreenLayout.h"
#include "Services/WindowUtil.h"
#include "Settings/SettingsTexts.h"
#include "Widgets/CheckDialog.h"
#include "Widgets/MenuItemFactory.h"

namespace {

// These two captions take turns on the 自动 button: StopAuto puts the first back, ToggleAuto shows
// the second while the replay runs.
const char* const kAutoCaption = "自动";
const char* const kPauseCaption = "暂停";
// The timer's name. ToggleAuto schedules under it and StopAuto unschedules by it, so both must use
// the same key or the timer would run on.
const char* const kAutoKey = "CReplayBar::AutoStep";
constexpr float kFontSize = 28;  // as on the game's own buttons
// A move slides for 0.4 s; quicker replays put the pieces down at once.
constexpr float kShortestSlideInterval = 0.45f;
constexpr float kMinSecondsPerMove = 0.1f, kMaxSecondsPerMove = 99;

}  // namespace

platform::Ptr<CReplayBar> CReplayBar::create(CChessPad* pad) {
    platform::Ptr<CReplayBar> bar = platform::make<CReplayBar>(pad);
    if (!bar->init()) return nullptr;
    return bar;
}

// Transparent: the board stays in full view; the layer only keeps touches off it.
CReplayBar::CReplayBar(CChessPad* pad)
    : util::ModalLayer(util::kModalPriority, platform::Color4B(0, 0, 0, 0)), m_pad(pad) {
    KeepOutOfColumn();
}

// A preset speed type is looked up in the table; any other type uses the player's own number, held
// between 0.1 and 99 seconds. Without a data manager the first preset serves.
float CReplayBar::SecondsPerMove() {
    datamanager::CDataManager* data = datamanager::CDataManager::ShareDataManager();
    if (data == nullptr) return settings::kPresetSpeedSeconds[0];
    const datamanager::GameSettingVO& setting = data->GetGameSettingVO();
    // The check also guards the array index: a stored type outside the presets falls through to
    // the custom number instead of reading past the table.
    if (setting.speedType >= datamanager::SPEED_FAST && setting.speedType < datamanager::SPEED_CUSTOM)
        return settings::kPresetSpeedSeconds[setting.speedType];
    const float seconds = setting.speedNum;
    // The list stores only values in range; a hand-edited file may hold anything.
    if (!(seconds >= kMinSecondsPerMove)) return kMinSecondsPerMove;
    // The negated comparison above has also caught NaN, which fails every comparison, so just the
    // upper end is left to cut: 250 becomes 99, while 5 stays 5.
    return seconds > kMaxSecondsPerMove ? kMaxSecondsPerMove : seconds;
}

// A button of the bar on a plaque of the game's own buttons, its caption drawn as theirs are.
platform::Ptr<platform::MenuItemSprite> CReplayBar::MakeButton(const char* caption, int tag,
                                                               const char* image) {
    // Every button calls the same MenuCall, which tells them apart by tag; GetItem finds them by
    // it too, so no two may share one.
    platform::Ptr<platform::MenuItemSprite> item = CreateMenuItemWithLabel(
        image, caption, kFontSize, platform::Color3B::white(), this, &CReplayBar::MenuCall);
    if (!item) return nullptr;
    item->setScale(util::WindowUtil::button_scale);
    item->setTag(tag);
    return item;
}

bool CReplayBar::init() {
    using util::WindowUtil;
    const float width = WindowUtil::width;
    // In the bars above and below the board, where the game's own buttons stand.
    const float top = board::TopBarRowY(), bottom = board::BottomBarRowY();
    const struct {
        int tag;
        const char* caption;
    } row[] = {{kTagStart, "最前"}, {kTagBack, "后退"},       {kTagOn, "前进"},
               {kTagEnd, "最后"},   {kTagAuto, kAutoCaption}, {kTagContinue, "续下"}};
    platform::Ptr<platform::Menu> menu = platform::Menu::create();
    platform::MenuItemSprite* items[6] = {};
    // The widths are summed as drawn, after scaling, because the gaps are shared out from what is
    // left of the screen's width: six buttons have seven gaps.
    float used = 0;
    for (int i = 0; i < 6; ++i) {
        platform::Ptr<platform::MenuItemSprite> item =
            MakeButton(row[i].caption, row[i].tag, "bar_btn_red.png");
        if (!item) return false;
        items[i] = item;
        used += item->getContentSize().width * item->getScaleX();
        menu->addChild(item);
    }
    // Equal gaps between the buttons and at both ends.
    const float gap = (width - used) / 7;
    // x is the left edge of the next button, while a position is its middle. With a gap of 10 and
    // buttons 90 wide, the first middle is 55 and the next left edge 110.
    float x = gap;
    for (platform::MenuItemSprite* item : items) {
        const float w = item->getContentSize().width * item->getScaleX();
        item->setPosition(x + w / 2, bottom);
        x += w + gap;
    }
    const struct {
        int tag;
        const char* caption;
        float x;
    } corners[] = {{kTagLeave, "退出", 0.1f * width}, {kTagList, "棋谱", 0.88f * width}};
    platform::MenuItemSprite* cornerItems[2] = {};
    for (int i = 0; i < 2; ++i) {
        platform::Ptr<platform::MenuItemSprite> item = MakeButton(corners[i].caption, corners[i].tag, "bar_btn.png");
        if (!item) return false;
        item->setPosition(corners[i].x, top);
        menu->addChild(item);
        cornerItems[i] = item;
    }
    // Landscape: where the game's buttons stand in the panel beside the board.
    if (util::ScreenLayout::Current().landscape) {
        // In the order of the panel's slots, with 棋谱 before 退出, the reverse of their order in the
        // corners. These positions replace the ones set above.
        platform::MenuItemSprite* all[8] = {items[0], items[1], items[2], items[3],
                                            items[4], items[5], cornerItems[1], cornerItems[0]};
        const std::vector<platform::Vec2> slots = board::LandscapeButtonSlots(8);
        for (int i = 0; i < 8; ++i) all[i]->setPosition(slots[i].x, slots[i].y);
    }
    menu->setPosition(0, 0);
    addChild(menu, 1);
    m_menu = menu;
    // The bar waits hidden in the scene until Start shows it; StepTo and the key handlers check
    // for this.
    setVisible(false);
    return true;
}

void CReplayBar::SetCallBacks(std::function<void(int)> onPly, std::function<void()> onLeft,
                              std::function<void()> onList) {
    m_onPly = std::move(onPly);
    m_onLeft = std::move(onLeft);
    m_onList = std::move(onList);
}

void CReplayBar::onEnter() {
    util::ModalLayer::onEnter();
    setKeypadEnabled(true);
}

void CReplayBar::onExit() {
    setKeypadEnabled(false);
    util::ModalLayer::onExit();
}

// Emptying the callbacks lets go of whatever they captured, so the bar cannot call or hold on to
// its owner after clean-up.
void CReplayBar::onCleanup() {
    m_onPly = nullptr;
    m_onLeft = nullptr;
    m_onList = nullptr;
    util::ModalLayer::onCleanup();
}

platform::MenuItem* CReplayBar::GetItem(int tag) const {
    return dynamic_cast<platform::MenuItem*>(m_menu->getChildByTag(tag));
}

// ---------------------------------------------------------------- stepping

bool CReplayBar::Start(int ply) {
    // The board is asked first: when it refuses, the bar is still hidden and has taken no touches,
    // so there is nothing to undo.
    if (!m_pad->BeginReplay()) return false;
    RegisterTouch();
    setVisible(true);
    // The first position is put down without a slide, since it need not be one move away from what
    // the board showed before.
    m_pad->ShowReplayPly(ply, false);
    Shown();
    return true;
}

// Each step, by button, key or timer, comes through here. The ply is not clamped in this class:
// StepBack at the opening passes -1 on to the board.
void CReplayBar::StepTo(int ply) {
    if (!isVisible()) return;
    // A step by hand slides at any stored speed. Under 自动 it depends on the interval: at 1 s the
    // piece slides, at 0.3 s it would still be moving when the next move came.
    m_pad->ShowReplayPly(ply, SecondsPerMove() >= kShortestSlideInterval || !m_autoPlaying);
    Shown();
}

void CReplayBar::ToStart() {
    // Stopping first keeps the timer from moving on from the position the player asked for, and
    // lets StepTo treat this as a step by hand.
    StopAuto();
    StepTo(0);
}

void CReplayBar::StepBack() {
    StopAuto();
    StepTo(GetPly() - 1);
}

void CReplayBar::StepOn() {
    StopAuto();
    StepTo(GetPly() + 1);
}

void CReplayBar::ToEnd() {
    StopAuto();
    StepTo(m_pad->GetRecordLength());
}

// The board's status line says which move is shown; the owner follows.
void CReplayBar::Shown() {
    // Reports the ply the board says it shows, not the one asked for, so the owner follows the
    // board even where the two differ.
    if (m_onPly) m_onPly(GetPly());
}

// ---------------------------------------------------------------- 自动

void CReplayBar::ToggleAuto() {
    if (m_autoPlaying) {
        StopAuto();
        return;
    }
    // From the end, a replay starts again at the opening.
    if (GetPly() >= m_pad->GetRecordLength()) StepTo(0);
    m_autoPlaying = true;
    if (platform::Label* caption = GetMenuItemLabel(GetItem(kTagAuto))) caption->setString(kPauseCaption);
    // The timer's interval is fixed here; a replay speed changed while it runs reaches the timer
    // at the next start of 自动.
    schedule([this](float dt) { AutoStep(dt); }, SecondsPerMove(), kAutoKey);
}

void CReplayBar::AutoStep(float) {
    StepTo(GetPly() + 1);
    // Checked after the step, so the timer ends with the last move: in a record of 40 moves, the
    // tick that shows ply 40 also stops it. An empty record stops at the first tick.
    if (GetPly() >= m_pad->GetRecordLength()) StopAuto();
}

void CReplayBar::StopAuto() {
    // Lets callers stop without asking whether 自动 is running, as the steps and Close do.
    if (!m_autoPlaying) return;
    m_autoPlaying = false;
    unschedule(kAutoKey);
    if (platform::Label* caption = GetMenuItemLabel(GetItem(kTagAuto))) caption->setString(kAutoCaption);
}

// ---------------------------------------------------------------- leaving

void CReplayBar::AskToContinue() {
    StopAuto();
    // The number of moves the question names: at ply 25 of 40 it is 15.
    const int later = m_pad->GetRecordLength() - GetPly();
    if (later <= 0) {
        // Nothing would be dropped: the game simply goes on.
        Leave();
        return;
    }
    platform::Node* parent = getParent();
    if (parent == nullptr) return;
    const std::string question = "从此处续下，之后的" + std::to_string(later) + "步着法将被删除。";
    // The question goes on the bar's parent. The bar stays up behind it, and nothing is dropped
    // until OnContinueAnswer hears a yes.
    parent->addChild(CCheckDialog::create(question, this, &CReplayBar::OnContinueAnswer));
}

void CReplayBar::OnContinueAnswer(bool confirmed) {
    // The replay may have been left while the question was open; a hidden bar means there is no
    // longer a position to continue from.
    if (!confirmed || !isVisible()) return;
    // The bar closes before the board takes up the game, and the owner hears last, when the board
    // is out of the replay. Leave keeps the same order but ends with EndReplay, which drops no
    // moves.
    Close();
    m_pad->ContinueFromReplay();
    if (m_onLeft) m_onLeft();
}

void CReplayBar::Leave() {
    StopAuto();
    Close();
    m_pad->EndReplay();
    if (m_onLeft) m_onLeft();
}

// Undoes what Start did to the bar itself. The board's replay is ended separately by the caller,
// which chooses between EndReplay and ContinueFromReplay.
void CReplayBar::Close() {
    StopAuto();
    setVisible(false);
    UnRegisterTouch();
}

// ---------------------------------------------------------------- input

void CReplayBar::MenuCall(platform::Ref* sender) {
    util::MusicUtil::PlayEffectMusic();
    switch (SenderTag(sender)) {
        case kTagStart:
            ToStart();
            break;
        case kTagBack:
            StepBack();
            break;
        case kTagOn:
            StepOn();
            break;
        case kTagEnd:
            ToEnd();
            break;
        case kTagAuto:
            ToggleAuto();
            break;
        case kTagContinue:
            AskToContinue();
            break;
        case kTagLeave:
            Leave();
            break;
        case kTagList:
            // The position stands still while the owner deals with the move list.
            StopAuto();
            if (m_onList) m_onList();
            break;
        default:
            break;
    }
}

void CReplayBar::keyBackClicked() {
    // The keypad stays on as long as the bar is in the scene, even hidden, so keys must be ignored
    // here unless the replay is up and no other dialog, such as the 续下 question, is open.
    if (!isVisibleInTree() || IsAnotherDialogOpen()) return;
    util::MusicUtil::PlayEffectMusic();
    Leave();
}

void CReplayBar::keyPressed(platform::Key key, char) {
    if (!isVisibleInTree() || IsAnotherDialogOpen()) return;
    using platform::Key;
    switch (key) {
        case Key::Left:
            StepBack();
            break;
        case Key::Right:
            StepOn();
            break;
        case Key::Home:
        case Key::Up:
            ToStart();
            break;
        case Key::End:
        case Key::Down:
            ToEnd();
            break;
        case Key::Space:
            util::MusicUtil::PlayEffectMusic();
            ToggleAuto();
            break;
        case Key::Return:
            util::MusicUtil::PlayEffectMusic();
            AskToContinue();
            break;
        default:
            break;
    }
}
