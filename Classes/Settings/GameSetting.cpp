// Game-option panel.
#include "Settings/GameSetting.h"

#include <cstdio>

#include "Board/ChessPad.h"
#include "Data/DataManager.h"
#include "Platform/EventCenter.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Settings/BtnsPanel.h"
#include "Settings/SettingsTexts.h"
#include "Widgets/MenuItemFactory.h"

namespace {

// The first row keeps clear of the heading above it.
const float kRowY[3] = {-128, -222, -316};
constexpr float kValueX = dialogstyle::kValueX;

datamanager::CDataManager* Data() {
    return datamanager::CDataManager::ShareDataManager();
}

// A missing payload or one that is not an Integer becomes -1, which speedChosed takes as closing
// without a choice.
int EventIndex(platform::Ref* object) {
    auto* number = dynamic_cast<platform::Integer*>(object);
    return number ? number->getValue() : -1;
}

// State 0 ("相同方向") while every piece stands upright, 1 ("相反方向") while the
// opponent's pieces are turned to face their player.
unsigned FaceState(bool turned) {
    return turned ? 1 : 0;
}

}  // namespace

platform::Ptr<GameSetting> GameSetting::create() {
    platform::Ptr<GameSetting> panel = platform::make<GameSetting>();
    if (!panel->init()) return nullptr;
    return panel;
}

bool GameSetting::init() {
    const datamanager::GameSettingVO stored = Data()->GetGameSettingVO();
    // Taken before any button exists, so it holds the values from before the first change, which
    // RestoreOpened compares against.
    m_opened = stored;
    if (!InitFrame("游戏设置", "setup_icon.png", 0.6f)) return false;
    for (int row = 0; row < 3; ++row) AddRowLabel(titles[row], kRowY[row]);

    m_faceToggle = AddToggle(kTagFace, 2, FaceState(stored.isFace), kRowY[0]);
    m_allowToggle = AddToggle(kTagAllow, 2, stored.isAllow ? 1 : 0, kRowY[1]);
    platform::MenuItemSprite* speed = AddValueButton(kTagSpeed, kRowY[2]);
    if (!m_faceToggle || !m_allowToggle || !speed) return false;
    // The captions follow the toggles' own index, not the stored flags, so text and toggle agree
    // from the start. The null check above must come first.
    m_faceLabel = AddValueLabel(pChrFace[m_faceToggle->getSelectedIndex()], kValueX, kRowY[0]);
    m_allowLabel = AddValueLabel(pChrAllow[m_allowToggle->getSelectedIndex()], kValueX, kRowY[1]);
    m_speedLabel = AddValueLabel("", kValueX, kRowY[2]);
    setTextSpeedType(stored.speedType);

    if (!AddOkAndCancel(kTagOk, kTagCancel, -405)) return false;
    RunAction();
    return true;
}

void GameSetting::onEnter() {
    CSettingsPanel::onEnter();
    // The callback holds a plain pointer to this panel, so onExit has to remove the observer.
    platform::EventCenter::getInstance()->addObserver(
        this, BtnsPanel::EVENT_CHOSED, [this](platform::Ref* object) { speedChosed(EventIndex(object)); });
}

void GameSetting::onExit() {
    platform::EventCenter::getInstance()->removeObserver(this, BtnsPanel::EVENT_CHOSED);
    CSettingsPanel::onExit();
}

void GameSetting::RunAction() {
    using util::WindowUtil;
    SlideIn({WindowUtil::width, WindowUtil::height / 2 + 229.2f * WindowUtil::button_scale},
            -625 * WindowUtil::scale_x);
}

// Types below the last one show their fixed caption. Anything else, negative numbers included,
// shows the stored seconds with one decimal and a suffix, so 2.5 reads as "2.5" plus pChrSpeed[4].
void GameSetting::setTextSpeedType(int type) {
    if (type >= 0 && type < settings::kSpeedCount - 1) {
        m_speedLabel->setString(pChrSpeed[type]);
        return;
    }
    char text[32];
    // The seconds come from the data manager, not from the caller, so they must be stored before
    // this is called.
    std::snprintf(text, sizeof text, "%.1f", Data()->GetGameSettingVO().speedNum);
    m_speedLabel->setString(std::string(text) + pChrSpeed[4]);
}

void GameSetting::MenuCall(platform::Ref* sender) {
    util::MusicUtil::PlayEffectMusic();
    switch (SenderTag(sender)) {
        case kTagFace:
            OnFaceToggled();
            break;
        case kTagAllow:
            OnAllowToggled();
            break;
        case kTagSpeed:
            OpenSpeedList();
            break;
        case kTagOk:
            // Every change was saved when it was made.
            Close();
            break;
        case kTagCancel:
            RestoreOpened();
            Close();
            break;
        default:
            break;
    }
}

void GameSetting::OnFaceToggled() {
    const unsigned state = m_faceToggle->getSelectedIndex();
    m_faceLabel->setString(pChrFace[state]);
    Data()->SetGameSettingIsFace(state == 1);
    // Posted after the setting is stored, so an observer that reads the setting sees the new
    // direction.
    platform::EventCenter::getInstance()->post(CChessPad::EVENT_GAMESETTING_FLIP_PIECES);
}

// Puts back (and saves) what the panel opened with; the board turns its pieces back.
void GameSetting::RestoreOpened() {
    datamanager::CDataManager* data = Data();
    // One copy taken before the writes below, so each field is compared as it stood when cancel
    // was touched, and only fields that differ are written again.
    const datamanager::GameSettingVO now = data->GetGameSettingVO();
    if (now.isFace != m_opened.isFace) {
        data->SetGameSettingIsFace(m_opened.isFace);
        platform::EventCenter::getInstance()->post(CChessPad::EVENT_GAMESETTING_FLIP_PIECES);
    }
    if (now.isAllow != m_opened.isAllow) data->SetGameSettingIsAllow(m_opened.isAllow);
    // Seconds and type are compared separately, because the seconds can differ while the type is
    // the same.
    if (now.speedNum != m_opened.speedNum) data->SetChessSpeedNum(m_opened.speedNum);
    if (now.speedType != m_opened.speedType) data->SetChessSpeedType(static_cast<datamanager::EnumSpeed>(m_opened.speedType));
}

void GameSetting::OnAllowToggled() {
    const unsigned state = m_allowToggle->getSelectedIndex();
    m_allowLabel->setString(pChrAllow[state]);
    Data()->SetGameSettingIsAllow(state == 1);
}

void GameSetting::OpenSpeedList() {
    // The list is built once and added as a child, which keeps it alive behind the plain pointer.
    // Later openings only refresh it. If it cannot be made, the method returns before the buttons
    // are disabled.
    if (!m_speedList) {
        platform::Ptr<BtnsPanel> list = BtnsPanel::create();
        if (!list) return;
        addChild(list, 10);
        ChangeMenuPriority(list);
        m_speedList = list;
    } else {
        m_speedList->RefeshList();
    }
    if (platform::Node* row = GetMenu()->getChildByTag(kTagSpeed))
        m_speedList->EnterAction(m_speedList->convertToNodeSpace(row->getWorldBoundingBox().center()));
    // The buttons stay off while the list is open and come back in speedChosed, so each way of
    // closing the list has to post EVENT_CHOSED.
    SetButtonsEnabled(false);
}

void GameSetting::speedChosed(int index) {
    // Done before the range check, so that -1 also gives the buttons back.
    SetButtonsEnabled(true);
    if (index < 0 || index >= settings::kSpeedCount) return;
    datamanager::CDataManager* data = Data();
    // A preset row stores its own seconds. From kCustomRow on the stored seconds are left alone,
    // and setTextSpeedType below shows them.
    if (index < BtnsPanel::kCustomRow) data->SetChessSpeedNum(settings::kPresetSpeedSeconds[index]);
    setTextSpeedType(index);
    data->SetChessSpeedType(static_cast<datamanager::EnumSpeed>(index));
}

// A visible panel claims the touch whether or not the list is open; a hidden one lets it pass.
// With the list open, a touch outside its rectangle also dismisses it.
bool GameSetting::onTouchBegan(platform::Touch* touch) {
    if (!isVisibleInTree()) return false;
    if (m_speedList && m_speedList->isVisible() &&
        !m_speedList->GetListRect().containsPoint(touch->getLocation())) {
        // The -1 reaches speedChosed through the observer added in onEnter; it enables the buttons
        // again and changes no setting.
        platform::EventCenter::getInstance()->postInt(BtnsPanel::EVENT_CHOSED, -1);
        m_speedList->Dismiss();
    }
    return true;
}

void GameSetting::SetButtonsEnabled(bool on) {
    m_buttonsEnabled = on;
    // The cast skips children of the menu that are not menu items.
    for (const platform::Ptr<platform::Node>& child : GetMenu()->getChildren()) {
        if (auto* item = dynamic_cast<platform::MenuItem*>(child.get())) item->setEnabled(on);
    }
}
