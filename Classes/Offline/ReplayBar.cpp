// The replay controls of the offline game screen.
#include "Offline/ReplayBar.h"

#include <string>

#include "Data/DataManager.h"
#include "Data/SettingsTexts.h"
#include "Pgn/PGNFile.h"
#include "Platform/Sprite.h"
#include "Platform/Touch.h"
#include "Shell/MusicUtil.h"
#include "Shell/WindowUtil.h"
#include "Widgets/CheckDialog.h"
#include "Widgets/MenuItemFactory.h"

namespace {

const char* const kSystemFont = "Helvetica";
const char* const kAutoCaption = "自动";
const char* const kPauseCaption = "暂停";
const char* const kOpening = "开局";
const platform::Color3B kRedMoveColour(0, 254, 0);
const char* const kAutoKey = "CReplayBar::AutoStep";
constexpr float kButtonScale = 0.85f;
constexpr float kFontSize = 28;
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
    : util::ModalLayer(util::kModalPriority, platform::Color4B(0, 0, 0, 0)), m_pad(pad) {}

float CReplayBar::SecondsPerMove() {
    datamanager::CDataManager* data = datamanager::CDataManager::ShareDataManager();
    if (data == nullptr) return settings::kPresetSpeedSeconds[0];
    const datamanager::GameSettingVO& setting = data->GetGameSettingVO();
    if (setting.speedType >= datamanager::SPEED_FAST && setting.speedType < datamanager::SPEED_CUSTOM)
        return settings::kPresetSpeedSeconds[setting.speedType];
    const float seconds = setting.speedNum;
    // The list stores only values in range; a hand-edited file may hold anything.
    if (!(seconds >= kMinSecondsPerMove)) return kMinSecondsPerMove;
    return seconds > kMaxSecondsPerMove ? kMaxSecondsPerMove : seconds;
}

bool CReplayBar::init() {
    using util::WindowUtil;
    const float width = WindowUtil::width, height = WindowUtil::height;
    // Where the game screen's own buttons stand: its row below the board and its top corners.
    const float rowX[4] = {92, 244, 396, 548};
    const float rowY = 0.14f * height, lowerY = 50, topY = 0.92f * height;
    const struct {
        int tag;
        const char* caption;
        float x, y;
    } buttons[] = {
        {kTagStart, "最前", rowX[0], rowY},        {kTagBack, "后退", rowX[1], rowY},
        {kTagOn, "前进", rowX[2], rowY},           {kTagEnd, "最后", rowX[3], rowY},
        {kTagAuto, kAutoCaption, rowX[0], lowerY}, {kTagContinue, "从此处续下", rowX[3], lowerY},
        {kTagLeave, "退出", 0.1f * width, topY},   {kTagList, "棋谱", 0.88f * width, topY},
    };
    platform::Ptr<platform::Menu> menu = platform::Menu::create();
    for (const auto& b : buttons) {
        platform::Ptr<platform::MenuItemSprite> item = CreateMenuItemWithLabel(
            "btnBg.png", b.caption, kFontSize, platform::Color3B::white(), this, &CReplayBar::MenuCall);
        if (!item) return false;
        item->setTag(b.tag);
        item->setScale(kButtonScale);
        item->setPosition(b.x, b.y);
        menu->addChild(item);
    }
    menu->setPosition(0, 0);
    addChild(menu, 1);
    m_menu = menu;

    // The move shown, on a dark plate between 自动 and 从此处续下 (over the strip's pattern).
    const float plateWidth = rowX[3] - rowX[0] - 140;
    platform::Ptr<platform::Scale9Sprite> plate = platform::Scale9Sprite::create("prompt_bg@2x.png");
    if (!plate) return false;
    plate->setPreferredSize({plateWidth, 48});
    plate->setAnchorPoint({0.5f, 0.5f});
    plate->setPosition(width / 2, lowerY);
    plate->setOpacity(235);
    addChild(plate, 0);
    platform::Ptr<platform::Label> move = platform::Label::create("", kSystemFont, 30);
    move->setPosition(width / 2, lowerY);
    move->setMaxWidth(plateWidth - 16);
    addChild(move, 1);
    m_moveLabel = move;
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
    if (!m_pad->BeginReplay()) return false;
    RegisterTouch();
    setVisible(true);
    m_pad->ShowReplayPly(ply, false);
    Shown();
    return true;
}

void CReplayBar::StepTo(int ply) {
    if (!isVisible()) return;
    m_pad->ShowReplayPly(ply, SecondsPerMove() >= kShortestSlideInterval || !m_autoPlaying);
    Shown();
}

void CReplayBar::ToStart() {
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

// The move just shown under the buttons, in the move list's colours; the owner follows.
void CReplayBar::Shown() {
    const int ply = GetPly();
    const pgn::PGNFile* record = m_pad->GetChessPgn();
    if (ply == 0 || record == nullptr || ply > static_cast<int>(record->manual.moveTexts.size())) {
        m_moveLabel->setString(kOpening);
        m_moveLabel->setColor(platform::Color3B::white());
    } else {
        m_moveLabel->setString(std::to_string((ply + record->FirstMover() + 1) / 2) + ". " +
                               record->ToUTF8(record->manual.moveTexts[ply - 1]));
        const bool redMoved = (record->FirstMover() + ply - 1) % 2 == 0;
        m_moveLabel->setColor(redMoved ? kRedMoveColour : platform::Color3B::white());
    }
    if (m_onPly) m_onPly(ply);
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
    schedule([this](float dt) { AutoStep(dt); }, SecondsPerMove(), kAutoKey);
}

void CReplayBar::AutoStep(float) {
    StepTo(GetPly() + 1);
    if (GetPly() >= m_pad->GetRecordLength()) StopAuto();
}

void CReplayBar::StopAuto() {
    if (!m_autoPlaying) return;
    m_autoPlaying = false;
    unschedule(kAutoKey);
    if (platform::Label* caption = GetMenuItemLabel(GetItem(kTagAuto))) caption->setString(kAutoCaption);
}

// ---------------------------------------------------------------- leaving

void CReplayBar::AskToContinue() {
    StopAuto();
    const int later = m_pad->GetRecordLength() - GetPly();
    if (later <= 0) {
        // Nothing would be dropped: the game simply goes on.
        Leave();
        return;
    }
    platform::Node* parent = getParent();
    if (parent == nullptr) return;
    const std::string question = "从此处续下，之后的" + std::to_string(later) + "步着法将被删除。";
    parent->addChild(CCheckDialog::create(question, this, &CReplayBar::OnContinueAnswer));
}

void CReplayBar::OnContinueAnswer(bool confirmed) {
    if (!confirmed || !isVisible()) return;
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

void CReplayBar::Close() {
    StopAuto();
    setVisible(false);
    UnRegisterTouch();
}

// ---------------------------------------------------------------- input

void CReplayBar::MenuCall(platform::Ref* sender) {
    util::MusicUtil::PlayEffectMusic();
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item) return;
    switch (item->getTag()) {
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
            StopAuto();
            if (m_onList) m_onList();
            break;
        default:
            break;
    }
}

void CReplayBar::keyBackClicked() {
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
