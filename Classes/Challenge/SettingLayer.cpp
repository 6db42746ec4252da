// Challenge settings dialog.
#include "Challenge/SettingLayer.h"

#include <string>

#include "Data/DataManager.h"
#include "Offline/ChoiceList.h"
#include "Offline/ComputerThink.h"
#include "Offline/OfflineTexts.h"
#include "Platform/Actions.h"
#include "Platform/EventCenter.h"
#include "Platform/Sprite.h"
#include "Platform/Touch.h"
#include "Game/PlayerNames.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Widgets/DialogStyle.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PanelTitleAndBack.h"

namespace {

// Carries the index of the chosen hint row as an Integer, or -1 when the list was closed without a
// choice.
const char* const kEventComTip = "UpdateComTipLabel";
constexpr int kCustomIndex = 2;  // the custom value dialog edits the challenge hints' value
// Added to a list index of 0 to 2 to get the level, so row 1 is level 7.
constexpr int kFirstTipsLevel = 6;
constexpr float kPanelHeightFactor = 0.55f;
constexpr float kRowY[2] = {-150, -250};
constexpr float kCaptionX = dialogstyle::kCaptionX, kValueX = dialogstyle::kValueX, kButtonsY = -365;

datamanager::CDataManager* Data() {
    return datamanager::CDataManager::ShareDataManager();
}

std::string TipsText(int level, int custom) {
    return record::LevelText(level, custom);
}

}  // namespace

// The callback may be empty; OnOk tests it before calling.
CSettingLayer::CSettingLayer(Callback callback)
    : util::ModalLayer(util::kModalPriority), m_callback(std::move(callback)) {}

platform::Ptr<CSettingLayer> CSettingLayer::create(Callback callback) {
    platform::Ptr<CSettingLayer> dialog = platform::make<CSettingLayer>(std::move(callback));
    if (!dialog->init()) return nullptr;
    return dialog;
}

bool CSettingLayer::init() {
    using util::WindowUtil;
    const float b = WindowUtil::button_scale;
    platform::Ptr<PanelTitleAndBack> panel = PanelTitleAndBack::create("挑战设置", "setup_icon.png");
    if (!panel) return false;
    panel->changeHeight(kPanelHeightFactor);
    const platform::Sprite* background = panel->GetBackground();
    // Height in container units, read after changeHeight so that it is the final one. RunAction
    // multiplies it by button_scale to centre the dialog.
    m_panelHeight = background->getContentSize().height * background->getScaleY();

    platform::Ptr<platform::Node> container = platform::Node::create();
    container->setScale(b);
    container->addChild(panel);
    if (!dialogstyle::AddTitle(container, "挑战设置", "setup_icon.png")) return false;

    const char* const captions[2] = {"黑方：", "电脑提示："};
    platform::Label* values[2] = {};
    for (int row = 0; row < 2; ++row) {
        container->addChild(dialogstyle::CreateCaption(captions[row], kCaptionX, kRowY[row]), 1);
        platform::Ptr<platform::Label> value = dialogstyle::CreateValue("", kValueX, kRowY[row]);
        FitLabelInto(value, dialogstyle::ValueWidth());
        // The values stand at order 3, above the menu at 2, so that each text is drawn over its
        // own button.
        container->addChild(value, 3);
        values[row] = value;
    }
    m_blackValue = values[0];
    m_tipsValue = values[1];

    const platform::MenuCallback call = platform::bind(this, &CSettingLayer::MenuCall);
    platform::Ptr<platform::MenuItemSprite> black = dialogstyle::CreateValueButton(call);
    platform::Ptr<platform::MenuItemSprite> tips = dialogstyle::CreateValueButton(call);
    platform::Ptr<platform::MenuItemSprite> ok = dialogstyle::CreateOkButton(call);
    platform::Ptr<platform::MenuItemSprite> cancel = dialogstyle::CreateCancelButton(call);
    // One missing button fails the whole dialog, and create then returns null.
    if (!black || !tips || !ok || !cancel) return false;
    black->setTag(kTagBlack);
    tips->setTag(kTagTips);
    ok->setTag(kTagOk);
    cancel->setTag(kTagCancel);
    SetEscapeButton(kTagCancel);
    black->setPosition(kValueX, kRowY[0]);
    tips->setPosition(kValueX, kRowY[1]);
    ok->setPosition(dialogstyle::kOkX, kButtonsY);
    cancel->setPosition(dialogstyle::kCancelX, kButtonsY);
    platform::Ptr<platform::Menu> menu =
        platform::Menu::createWithItems(black.get(), tips.get(), ok.get(), cancel.get());
    menu->setPosition(0, 0);
    container->addChild(menu, 2);
    m_menu = menu;

    addChild(container);
    m_container = container;
    // Comes last because ShowPending writes through m_blackValue and m_tipsValue, which must be
    // set by then.
    ReadStored();
    ShowPending();
    return true;
}

platform::MenuItem* CSettingLayer::GetItem(int tag) const {
    return dynamic_cast<platform::MenuItem*>(m_menu->getChildByTag(tag));
}

// Observes the hint event only while the dialog is on stage; onExit removes the observer again,
// and the two must stay paired.
void CSettingLayer::onEnter() {
    util::ModalLayer::onEnter();
    platform::EventCenter::getInstance()->addObserver(this, kEventComTip, &CSettingLayer::OnComTip);
}

void CSettingLayer::onExit() {
    platform::EventCenter::getInstance()->removeObserver(this, kEventComTip);
    util::ModalLayer::onExit();
}

// Drops the callback together with whatever it has captured.
void CSettingLayer::onCleanup() {
    m_callback = nullptr;
    util::ModalLayer::onCleanup();
}

// Overwrites all four pending fields, so unsaved choices are lost. The last preset goes back to -1
// because it counts only choices made since this reading.
void CSettingLayer::ReadStored() {
    datamanager::CDataManager* data = Data();
    m_pending.blackComputer = data->GetChallengeBlack();
    m_pending.level = data->GetChallengeAITips();
    m_pending.lastPreset = -1;
    m_pending.custom = data->GetComlevel(kCustomIndex);
}

void CSettingLayer::ShowPending() {
    m_blackValue->setString(record::PlayerText(m_pending.blackComputer));
    m_tipsValue->setString(TipsText(m_pending.level, m_pending.custom));
}

// Starts each opening from the stored settings with the buttons enabled, even if the last one
// ended while they were off.
void CSettingLayer::RunAction() {
    using util::WindowUtil;
    ReadStored();
    ShowPending();
    SetButtonsEnabled(true);
    const float b = WindowUtil::button_scale;
    // Centred on the screen.
    const float top = WindowUtil::height / 2 + m_panelHeight * b / 2;
    // A slide still running would add its own movement to the new one and leave the dialog in the
    // wrong place.
    m_container->stopAllActions();
    // Starts just past the right edge and moves left by one screen width, so it comes to rest at x
    // = 15 * b. With width 1000 and b = 2 it goes from 1030 to 30.
    m_container->setPosition(WindowUtil::width + 15 * b, top);
    m_container->runAction(platform::MoveBy::create(0.4f, {-WindowUtil::width, 0}));
}

void CSettingLayer::SetButtonsEnabled(bool on) {
    m_buttonsEnabled = on;
    SetMenuItemsEnabled(m_menu, on);
}

// A hidden dialog refuses the touch; a visible one takes it wherever it lands.
bool CSettingLayer::onTouchBegan(platform::Touch* touch) {
    if (!isVisibleInTree()) return false;
    // A touch beside the open hint list closes it without a choice.
    if (m_tipsList && m_tipsList->isVisible() &&
        !m_tipsList->GetListRect().containsPoint(touch->getLocation())) {
        m_tipsList->Dismiss();
        // The -1 reaches OnComTip, which changes no setting and only enables the buttons that
        // OpenTipsList turned off.
        platform::EventCenter::getInstance()->postInt(kEventComTip, -1);
    }
    return true;
}

void CSettingLayer::MenuCall(platform::Ref* sender) {
    auto* node = dynamic_cast<platform::Node*>(sender);
    if (!node) return;
    util::MusicUtil::PlayEffectMusic();
    switch (node->getTag()) {
        case kTagBlack:
            // Changes the pending choice only; nothing is stored before OnOk.
            m_pending.blackComputer = !m_pending.blackComputer;
            m_blackValue->setString(record::PlayerText(m_pending.blackComputer));
            break;
        case kTagTips:
            OpenTipsList();
            break;
        case kTagOk:
            OnOk();
            break;
        case kTagCancel:
            OnCancel();
            break;
        default:
            break;
    }
}

// The list is created on the first use and kept for later ones. If creation fails, the buttons
// stay enabled and nothing else happens.
void CSettingLayer::OpenTipsList() {
    if (!m_tipsList) {
        platform::Ptr<CComTip> list = CComTip::create();
        if (!list) return;
        addChild(list, 10);
        ChangeMenuPriority(list);
        m_tipsList = list;
    }
    m_tipsList->RefeshList(m_pending.level);
    m_tipsList->setPosition(0, 0);
    // The list is a child of this layer, not of the scaled and shifted container, so the position
    // of the hint row goes through world coordinates. The list's own position is set first because
    // the conversion depends on it.
    m_tipsList->EnterAction(m_tipsList->convertToNodeSpace(m_container->convertToWorldSpace({kValueX, kRowY[1]})));
    // They stay off until the list answers through OnComTip.
    SetButtonsEnabled(false);
}

// An object that is no Integer counts as -1, so the buttons come back on and the settings stay as
// they were.
void CSettingLayer::OnComTip(platform::Ref* object) {
    auto* number = dynamic_cast<platform::Integer*>(object);
    const int index = number ? number->getValue() : -1;
    if (index >= 0 && index <= 2) {
        m_pending.level = index + kFirstTipsLevel;
        // Remembered so that cancelling the custom value dialog later can return to this preset.
        m_pending.lastPreset = m_pending.level;
        m_tipsValue->setString(pComLevel[index]);
    } else if (index == 3) {
        // The buttons wait for the custom value dialog.
        m_pending.level = datamanager::AILEVEL_CUSTOM;
        SetButtonsEnabled(false);
        OpenCustomDialog();
        return;
    }
    SetButtonsEnabled(true);
}

void CSettingLayer::OpenCustomDialog() {
    // It starts from the stored value.
    m_custom = CComputerThink::ShowOn(this, m_custom, kCustomIndex, &CSettingLayer::OnCallComThink,
                                      Data()->GetComlevel(kCustomIndex));
    // Without a dialog no answer will ever arrive, so the buttons have to be enabled here.
    if (!m_custom) SetButtonsEnabled(true);
}

// Runs after OnComTip has already made the pending level custom, so confirming needs only the
// value, while cancelling has to put a level back.
void CSettingLayer::OnCallComThink(bool confirmed, const char* text, int) {
    SetButtonsEnabled(true);
    if (confirmed) {
        // Text that is no number leaves the value as it was (the dialog said so).
        int seconds = 0;
        if (CComputerThink::ParseSeconds(text ? text : "", seconds)) m_pending.custom = seconds;
        m_tipsValue->setString(TipsText(m_pending.level, m_pending.custom));
        return;
    }
    // With level 8 stored, choosing row 0 and then cancelling the custom dialog gives 6, the last
    // preset. Without the row 0 choice lastPreset is -1 and the stored 8 returns. If the stored
    // level is itself custom, it stays custom.
    if (m_pending.level == datamanager::AILEVEL_CUSTOM)
        m_pending.level = m_pending.lastPreset >= 0 ? m_pending.lastPreset : Data()->GetChallengeAITips();
    m_tipsValue->setString(TipsText(m_pending.level, m_pending.custom));
}

void CSettingLayer::OnOk() {
    setVisible(false);
    UnRegisterTouch();
    datamanager::CDataManager* data = Data();
    data->SetChallengeBlack(m_pending.blackComputer);
    data->SetChallengeAITips(static_cast<datamanager::EmAILevel>(m_pending.level));
    // A custom value is stored only with the custom level; one entered before switching to a
    // preset is dropped.
    if (m_pending.level == datamanager::AILEVEL_CUSTOM) data->SetComlevel(kCustomIndex, m_pending.custom);
    data->UpdateToFile();
    // Called last, so the owner already finds the new settings in the data manager.
    if (m_callback) m_callback();
}

// Reads the stored settings back over the pending ones. The owner is not called, since nothing has
// changed for it.
void CSettingLayer::OnCancel() {
    setVisible(false);
    UnRegisterTouch();
    ReadStored();
    ShowPending();
}
