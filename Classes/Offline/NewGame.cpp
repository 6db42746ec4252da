// New-game and opponent-settings dialogs.
#include "Offline/NewGame.h"

#include "Board/ExternalPlayer.h"
#include "Data/DataManager.h"
#include "Offline/ChoiceList.h"
#include "Offline/ComputerThink.h"
#include "Offline/LevelLayer.h"
#include "Offline/OfflineTexts.h"
#include "Pgn/PGNFile.h"
#include "Platform/Actions.h"
#include "Platform/EventCenter.h"
#include "Platform/Sprite.h"
#include "Game/PlayerNames.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Util/Tool.h"
#include "Widgets/DialogStyle.h"
#include "Widgets/MaskUtil.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PanelTitleAndBack.h"

namespace {

// Row centres in container units, counted downwards from the container's origin and indexed by the
// Row enum. The spacing of 100 is what the separators and touch areas in init rely on.
const float kRowY[4] = {-160, -260, -360, -460};
constexpr float kValueX = dialogstyle::kValueX;  // the values and their buttons

datamanager::CDataManager* Data() {
    return datamanager::CDataManager::ShareDataManager();
}

// An object that is no Integer gives -1, the same value that is posted when a list is closed by a
// touch outside. Handlers can thus treat every negative index as "nothing chosen".
int EventIndex(platform::Ref* object) {
    auto* number = dynamic_cast<platform::Integer*>(object);
    return number ? number->getValue() : -1;
}

// The engine program of a role (0 the computer opponent, 1 the hints) with the
// seconds it thinks and its strength option, shown in place of the built-in
// levels; "" for the built-in engine.
std::string EngineTitle(int role, int seconds) {
    const datamanager::EngineRoles& roles = Data()->GetEngineRoles();
    // The stored role counts engines from 1, with 0 for the built-in one. A role of 2 becomes
    // index 1, the second engine; 0 becomes -1 and gives "". An index past the end of the list
    // also counts as built-in.
    const int index = (role == 0 ? roles.opponent : roles.hints) - 1;
    if (index < 0 || index >= static_cast<int>(roles.engines.size())) return "";
    return board::EngineTitle(roles.engines[index], seconds);
}

}  // namespace

// ---------------------------------------------------------------- CGameSetupDialog

CGameSetupDialog::CGameSetupDialog(Texts texts, Callback callback)
    : util::ModalLayer(util::kModalPriority), m_texts(texts), m_callback(std::move(callback)) {}

// Builds the picture, rows and menu, then fills the values from the settings. It calls
// StoredFourth and FourthText, which are pure virtual here, so it has to run after construction;
// that is why the create functions call it and not the constructor. It returns false when a
// required part can't be made, and create then returns null.
bool CGameSetupDialog::init() {
    using util::WindowUtil;
    const float b = WindowUtil::button_scale;

    platform::Ptr<platform::Sprite> background = platform::Sprite::create("main_bg.png");
    if (!background) return false;
    background->setAnchorPoint({0, 0});
    background->setScale(WindowUtil::scale_x, WindowUtil::scale_y);
    addChild(background, -1);

    platform::Ptr<platform::Node> container = platform::Node::create();
    container->setScale(b);
    platform::Ptr<PanelTitleAndBack> panel = PanelTitleAndBack::create();
    if (!panel) return false;
    panel->changeHeight(0.77f);
    container->addChild(panel);
    m_panel = panel;
    if (!dialogstyle::AddTitle(container, m_texts.title, "setup_icon.png")) return false;

    for (int row = 0; row < 4; ++row) {
        container->addChild(dialogstyle::CreateCaption(m_texts.rowLabels[row], dialogstyle::kCaptionX, kRowY[row]), 2);
        // The labels start empty; ShowRows at the end of init gives them their text.
        platform::Ptr<platform::Label> value = dialogstyle::CreateValue("", kValueX, kRowY[row]);
        FitLabelInto(value, dialogstyle::ValueWidth());
        container->addChild(value, 3);
        m_values[row] = value;
        if (row < 3) {
            if (platform::Ptr<platform::Sprite> line = platform::Sprite::create("m_line.png")) {
                // The picture is a band with an edge above and below; squeezed flat it
                // is one thin rule between the rows.
                line->setPosition(320, kRowY[row] - 50);
                line->setScale(1.3f, 0.08f);
                container->addChild(line, 1);
            }
        }
    }

    const platform::MenuCallback call = platform::bind(this, &CGameSetupDialog::MenuCall);
    platform::Ptr<platform::MenuItemSprite> ok = dialogstyle::CreateOkButton(call);
    platform::Ptr<platform::MenuItemSprite> cancel = dialogstyle::CreateCancelButton(call);
    platform::Ptr<platform::MenuItemSprite> level = dialogstyle::CreateValueButton(call);
    platform::Ptr<platform::MenuItemSprite> fourth = dialogstyle::CreateValueButton(call);
    // All four buttons are checked together before any is used, so the lines below need no checks
    // of their own.
    if (!ok || !cancel || !level || !fourth) return false;
    ok->setTag(kTagOk);
    cancel->setTag(kTagCancel);
    SetEscapeButton(kTagCancel);
    level->setTag(kTagLevel);
    fourth->setTag(kTagFourth);
    ok->setPosition(dialogstyle::kOkX, -550);
    cancel->setPosition(dialogstyle::kCancelX, -550);
    level->setPosition(kValueX, kRowY[kRowLevel]);
    fourth->setPosition(kValueX, kRowY[kRowFourth]);
    platform::Ptr<platform::Menu> menu =
        platform::Menu::createWithItems(ok.get(), cancel.get(), level.get(), fourth.get());
    // The player rows toggle through an invisible area over the whole row.
    for (int tag : {kTagRed, kTagBlack}) {
        platform::Ptr<platform::MenuItem> toggle =
            platform::MenuItem::create(platform::bind(this, &CGameSetupDialog::MenuCall));
        toggle->setTag(tag);
        // The areas are 80 high while the rows stand 100 apart, so the Red and Black areas don't
        // overlap.
        toggle->setContentSize({420, 80});
        toggle->setPosition(308, kRowY[tag == kTagRed ? kRowRed : kRowBlack]);
        menu->addChild(toggle);
    }
    // With the menu at the origin, the item positions above are container coordinates, the same
    // system the captions and values use.
    menu->setPosition(0, 0);
    container->addChild(menu, 2);
    m_menu = menu;

    // Panel height as laid out: the rows and buttons end 600 units below the top.
    addChild(MaskUtil::create(container,
                              platform::Rect(0, 0, 635 * WindowUtil::scale_x, 880 * WindowUtil::scale_y)));
    m_container = container;
    container->setPosition(panel->CentredContainerPosition());

    // These two come last: ShowRows writes to the value labels and looks up the value buttons
    // through m_menu, so both must exist by now.
    ReadStored();
    ShowRows();
    return true;
}

// Starts from the panel's resting place and not from the container's present position, so the
// result is right even while the dialog is still sliding. With a button_scale of 0.5, the strength
// row at -360 lies 180 below the resting point.
platform::Vec2 CGameSetupDialog::RowCentre(int row) const {
    // Where the value button of the row ends up once the dialog has slid in.
    const platform::Vec2 rest = m_panel->CentredContainerPosition();
    const float b = util::WindowUtil::button_scale;
    return {rest.x + kValueX * b, rest.y + kRowY[row] * b};
}

// Needs m_menu, which init sets. A tag that no item carries gives null.
platform::MenuItem* CGameSetupDialog::GetItem(int tag) const {
    return dynamic_cast<platform::MenuItem*>(m_menu->getChildByTag(tag));
}

// The lists report their choice through the event centre and not by a direct call. Observers are
// added here and removed in onExit under the same names, so the dialog listens just while it is in
// the scene.
void CGameSetupDialog::onEnter() {
    util::ModalLayer::onEnter();
    platform::EventCenter* events = platform::EventCenter::getInstance();
    events->addObserver(this, m_texts.levelEvent, &CGameSetupDialog::OnLevelEvent);
    events->addObserver(this, m_texts.fourthEvent, [this](platform::Ref* object) { OnFourthEvent(object); });
}

void CGameSetupDialog::onExit() {
    platform::EventCenter* events = platform::EventCenter::getInstance();
    events->removeObserver(this, m_texts.levelEvent);
    events->removeObserver(this, m_texts.fourthEvent);
    util::ModalLayer::onExit();
}

void CGameSetupDialog::onCleanup() {
    // Releases whatever the callback has captured. OnOk tests the callback before calling it, so
    // an empty one does no harm.
    m_callback = nullptr;
    util::ModalLayer::onCleanup();
}

// Replaces the whole working copy, so choices not yet stored are lost. OnCancel relies on that to
// undo them.
void CGameSetupDialog::ReadStored() {
    datamanager::CDataManager* data = Data();
    const datamanager::OfflineSetting& setting = data->GetOfflineSetting();
    m_working.redComputer = setting.redIsComputer;
    m_working.blackComputer = setting.blackIsComputer;
    m_working.level = setting.aiLevel;
    m_working.fourth = StoredFourth();
    m_working.custom[0] = data->GetComlevel(0);
    m_working.custom[1] = data->GetComlevel(1);
}

void CGameSetupDialog::ShowRows() {
    m_values[kRowRed]->setString(record::PlayerText(m_working.redComputer));
    m_values[kRowBlack]->setString(record::PlayerText(m_working.blackComputer));
    m_values[kRowLevel]->setString(LevelRowText());
    m_values[kRowFourth]->setString(FourthText());
    WidenEngineRows();
}

void CGameSetupDialog::WidenEngineRows() {
    // The seconds don't matter when the title is merely tested for being empty, so 0 is passed.
    dialogstyle::SetWideValue(GetItem(kTagLevel), m_values[kRowLevel], !EngineTitle(0, 0).empty());
    dialogstyle::SetWideValue(GetItem(kTagFourth), m_values[kRowFourth], FourthIsEngine());
}

// An engine program takes precedence over the built-in level. m_working.level is left as it is and
// shows again once no engine has the role.
std::string CGameSetupDialog::LevelRowText() const {
    const std::string engine = EngineTitle(0, m_working.custom[0]);
    return engine.empty() ? record::LevelText(m_working.level, m_working.custom[0]) : engine;
}

// Red's player and the fourth row's choice keep their working values here, unlike in ReadStored.
// The value buttons are widened again because the opponent engine may have changed along with the
// text.
void CGameSetupDialog::RefreshInfo() {
    datamanager::CDataManager* data = Data();
    const datamanager::OfflineSetting& setting = data->GetOfflineSetting();
    m_working.blackComputer = setting.blackIsComputer;
    m_working.level = setting.aiLevel;
    m_working.custom[0] = data->GetComlevel(0);
    m_values[kRowBlack]->setString(record::PlayerText(m_working.blackComputer));
    m_values[kRowLevel]->setString(LevelRowText());
    WidenEngineRows();
    SetButtonsEnabled(true);
}

void CGameSetupDialog::RunAction() {
    using util::WindowUtil;
    const platform::Vec2 rest = m_panel->CentredContainerPosition();
    // Stops a slide still under way, which would otherwise go on moving the container along with
    // the new one.
    m_container->stopAllActions();
    m_container->setPosition(rest.x + WindowUtil::width, rest.y);
    m_container->runAction(platform::MoveTo::create(0.4f, rest));
}

void CGameSetupDialog::SetButtonsEnabled(bool on) {
    m_buttonsEnabled = on;
    SetMenuItemsEnabled(m_menu, on);
}

// A hidden dialog lets the touch go; a visible one claims it, wherever it lands.
bool CGameSetupDialog::onTouchBegan(platform::Touch* touch) {
    if (!isVisibleInTree()) return false;
    const platform::Vec2 at = touch->getLocation();
    if (m_levelList && m_levelList->isVisible() && !m_levelList->GetListRect().containsPoint(at)) {
        // Dismiss posts nothing by itself. The -1 is what makes OnLevelEvent turn the buttons back
        // on, which were switched off when the list opened.
        platform::EventCenter::getInstance()->postInt(CLevelLayer::EventName(m_texts.levelListMode), -1);
        m_levelList->Dismiss();
    } else {
        CloseFourthListIfTouchedOutside(at);
    }
    return true;
}

void CGameSetupDialog::MenuCall(platform::Ref* sender) {
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item) return;
    util::MusicUtil::PlayEffectMusic();
    switch (item->getTag()) {
        case kTagRed:
            // The toggles change the working copy and the label alone; the settings are written in
            // OnOk.
            m_working.redComputer = !m_working.redComputer;
            m_values[kRowRed]->setString(record::PlayerText(m_working.redComputer));
            break;
        case kTagBlack:
            m_working.blackComputer = !m_working.blackComputer;
            m_values[kRowBlack]->setString(record::PlayerText(m_working.blackComputer));
            break;
        case kTagLevel: {
            // An engine program's strength is its think time.
            if (!EngineTitle(0, 0).empty()) {
                // The buttons stay off until OnCallComThink brings the answer, or until
                // OpenCustomDialog finds that there is no dialog to give one.
                SetButtonsEnabled(false);
                OpenCustomDialog(0);
                break;
            }
            if (!m_levelList) {
                platform::Ptr<CLevelLayer> list = CLevelLayer::create(m_texts.levelListMode);
                // Leaves before the buttons are switched off, so the dialog stays usable when the
                // list can't be made.
                if (!list) return;
                addChild(list, 10);
                ChangeMenuPriority(list);
                m_levelList = list;
            } else if (m_working.level == Data()->GetOfflineSetting().aiLevel) {
                m_levelList->RefeshTableView();
            }
            m_levelList->RunAction(RowCentre(kRowLevel));
            SetButtonsEnabled(false);
            break;
        }
        case kTagFourth:
            OpenFourthList();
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

void CGameSetupDialog::OnLevelEvent(platform::Ref* object) {
    const int index = EventIndex(object);
    if (index < 0) {
        SetButtonsEnabled(true);
        return;
    }
    // The level is recorded before the custom dialog opens, so cancelling that dialog still leaves
    // the custom level chosen, with its former seconds.
    m_working.level = index;
    if (index == record::kCustomLevel) {
        OpenCustomDialog(0);
        // The buttons stay off on this path, as the custom dialog is now open; its answer turns
        // them on.
        return;
    }
    m_values[kRowLevel]->setString(pComputerLevel[index]);
    SetButtonsEnabled(true);
}

void CGameSetupDialog::OpenCustomDialog(int index) {
    // The earlier dialog, null the first time, is handed in and the result replaces it. Index 0
    // stands for the computer's value and 1 for the hints', and the same index comes back to
    // OnCallComThink.
    m_custom[index] = CComputerThink::ShowOn(this, m_custom[index], index, &CGameSetupDialog::OnCallComThink,
                                             m_working.custom[index]);
    if (!m_custom[index]) SetButtonsEnabled(true);
}

void CGameSetupDialog::OnCallComThink(bool confirmed, const char* text, int index) {
    // Done before the index check, so the dialog can be used again even when the answer is dropped
    // for a bad index.
    SetButtonsEnabled(true);
    if (index < 0 || index > 1) return;
    // Text that is no number leaves the value as it was (the dialog said so).
    int seconds = 0;
    // A cancelled answer isn't parsed at all, and a null text is read as an empty one. Parsing
    // goes into a local variable, so a failure can't touch the working value.
    if (confirmed && CComputerThink::ParseSeconds(text ? text : "", seconds))
        m_working.custom[index] = seconds;
    // Cancelled or not, the row shows the custom strength it now stands for.
    if (index == 0)
        m_values[kRowLevel]->setString(LevelRowText());
    else
        m_values[kRowFourth]->setString(FourthText());
}

void CGameSetupDialog::StorePlayersAndLevel() {
    datamanager::CDataManager* data = Data();
    data->SetRedPlayer(m_working.redComputer);
    data->SetBlackPlayer(m_working.blackComputer);
    data->SetAILevel(static_cast<datamanager::EmAILevel>(m_working.level));
    // The custom seconds are stored only where they count: for the custom level or for an engine
    // program. If someone enters 90 seconds and then picks a built-in level, the stored seconds
    // stay as they were.
    if (m_working.level == record::kCustomLevel || !EngineTitle(0, 0).empty())
        data->SetComlevel(0, m_working.custom[0]);
}

// The order matters: the choices go to the data manager, then to the file, and only then is the
// owner called, so that it finds the new settings in place.
void CGameSetupDialog::OnOk() {
    setVisible(false);
    UnRegisterTouch();
    StorePlayersAndLevel();
    StoreFourth();
    Data()->UpdateToFile();
    if (m_callback) m_callback();
}

void CGameSetupDialog::OnCancel() {
    setVisible(false);
    UnRegisterTouch();
    // The dialog object lives on after closing, so the working copy and the rows go back to the
    // stored values; otherwise the next opening would show the abandoned choices. The owner isn't
    // called.
    ReadStored();
    ShowRows();
}

// ---------------------------------------------------------------- CNewGame

CNewGame::CNewGame(Callback callback)
    : CGameSetupDialog({"新局设置", pChrGamelabel, "UpdateLevelLabel", "UpdateRedLetLabel", 0},
                       std::move(callback)) {}

platform::Ptr<CNewGame> CNewGame::create(Callback callback) {
    platform::Ptr<CNewGame> dialog = platform::make<CNewGame>(std::move(callback));
    if (!dialog->init()) return nullptr;
    return dialog;
}

std::string CNewGame::FourthText() const {
    const int comity = m_working.fourth;
    // A value outside the table shows entry 0, so -1 reads like 0. The working value itself isn't
    // corrected.
    return pChrRedLet[(comity >= 0 && comity < offline::kComityCount) ? comity : 0];
}

int CNewGame::StoredFourth() const {
    return Data()->GetOfflineSetting().comity;
}

void CNewGame::StoreFourth() {
    Data()->SetComity(static_cast<datamanager::EmOfflineComity>(m_working.fourth));
}

// Works like the strength list in MenuCall: made on first use, then reset to the stored handicap
// if no unsaved choice is pending. The buttons go off once the list is on its way in.
void CNewGame::OpenFourthList() {
    if (!m_redLet) {
        platform::Ptr<CRedLet> list = CRedLet::create();
        if (!list) return;
        addChild(list, 10);
        ChangeMenuPriority(list);
        m_redLet = list;
    } else if (m_working.fourth == StoredFourth()) {
        m_redLet->RefeshList();
    }
    m_redLet->EnterAction(RowCentre(kRowFourth));
    SetButtonsEnabled(false);
}

// Returns true only if it closed the list. The -1 it posts reaches OnFourthEvent, which leaves the
// row alone and turns the buttons on.
bool CNewGame::CloseFourthListIfTouchedOutside(platform::Vec2 at) {
    if (!m_redLet || !m_redLet->isVisible() || m_redLet->GetListRect().containsPoint(at)) return false;
    platform::EventCenter::getInstance()->postInt("UpdateRedLetLabel", -1);
    m_redLet->Dismiss();
    return true;
}

void CNewGame::OnFourthEvent(platform::Ref* object) {
    const int index = EventIndex(object);
    // Unlike the strength handlers, this one also drops indexes past the end of the table. The
    // buttons come back on in either case.
    if (index >= 0 && index < offline::kComityCount) {
        m_working.fourth = index;
        m_values[kRowFourth]->setString(FourthText());
    }
    SetButtonsEnabled(true);
}

// ---------------------------------------------------------------- CSetupLayer

CSetupLayer::CSetupLayer(Callback callback)
    : CGameSetupDialog({"对局设置", pChrSUlabel, "UpdateSetUpLevelLabel", "UpdateComTipLabel", 1},
                       std::move(callback)) {}

platform::Ptr<CSetupLayer> CSetupLayer::create(Callback callback) {
    platform::Ptr<CSetupLayer> dialog = platform::make<CSetupLayer>(std::move(callback));
    if (!dialog->init()) return nullptr;
    return dialog;
}

std::string CSetupLayer::FourthText() const {
    const std::string engine = EngineTitle(1, m_working.custom[1]);
    return engine.empty() ? record::LevelText(m_working.fourth, m_working.custom[1]) : engine;
}

int CSetupLayer::StoredFourth() const {
    return Data()->GetOfflineSetting().tipsLevel;
}

void CSetupLayer::StoreFourth() {
    datamanager::CDataManager* data = Data();
    data->SetTipsLevel(static_cast<datamanager::EmAILevel>(m_working.fourth));
    // Same rule as for the computer's strength: the hints' seconds are written only for the custom
    // level or when an engine program gives the hints.
    if (m_working.fourth == record::kCustomLevel || !EngineTitle(1, 0).empty())
        data->SetComlevel(1, m_working.custom[1]);
    // The record names the players the way a new game does.
    if (pgn::PGNFile* record = data->GetChessPgn()) {
        const std::string engine = EngineTitle(0, m_working.custom[0]);
        const auto name = [&](bool computer, bool red) {
            // The engine names at most one side. If Red is the computer and Black a person, Red
            // gets the engine's name. If both are computers, Black gets it and Red takes the name
            // of the built-in level. A person takes the ordinary player name.
            const bool byEngine = computer && !engine.empty() && !(red && m_working.blackComputer);
            return byEngine ? engine : record::PlayerName(computer, m_working.level);
        };
        record->tag.red = Tool::UTF8ToString(name(m_working.redComputer, true));
        record->tag.black = Tool::UTF8ToString(name(m_working.blackComputer, false));
    }
}

void CSetupLayer::RefreshInfo() {
    // The base version refreshes the shared rows and turns the buttons on. What is added here is
    // the hints' seconds; the hint level keeps its working value.
    CGameSetupDialog::RefreshInfo();
    m_working.custom[1] = Data()->GetComlevel(1);
    m_values[kRowFourth]->setString(FourthText());
}

void CSetupLayer::OpenFourthList() {
    // An engine program has no list of levels to offer, so the row opens the dialog for its think
    // time directly.
    if (!EngineTitle(1, 0).empty()) {
        SetButtonsEnabled(false);
        OpenCustomDialog(1);
        return;
    }
    if (!m_tipsList) {
        // Mode 2 makes the list read the stored hint level and post "UpdateComTipLabel", the event
        // this dialog passed to its base as fourthEvent.
        platform::Ptr<CLevelLayer> list = CLevelLayer::create(2);
        if (!list) return;
        addChild(list, 10);
        ChangeMenuPriority(list);
        m_tipsList = list;
    } else if (m_working.fourth == StoredFourth()) {
        m_tipsList->RefeshTableView();
    }
    m_tipsList->RunAction(RowCentre(kRowFourth));
    SetButtonsEnabled(false);
}

bool CSetupLayer::FourthIsEngine() const {
    return !EngineTitle(1, 0).empty();
}

bool CSetupLayer::CloseFourthListIfTouchedOutside(platform::Vec2 at) {
    if (!m_tipsList || !m_tipsList->isVisible() || m_tipsList->GetListRect().containsPoint(at)) return false;
    platform::EventCenter::getInstance()->postInt("UpdateComTipLabel", -1);
    m_tipsList->Dismiss();
    return true;
}

void CSetupLayer::OnFourthEvent(platform::Ref* object) {
    const int index = EventIndex(object);
    if (index < 0) {
        SetButtonsEnabled(true);
        return;
    }
    // As with the strength, the level is set before the custom dialog opens and survives its being
    // cancelled. The early return leaves the buttons off until OnCallComThink runs with index 1.
    m_working.fourth = index;
    if (index == record::kCustomLevel) {
        OpenCustomDialog(1);
        return;
    }
    m_values[kRowFourth]->setString(FourthText());
    SetButtonsEnabled(true);
}
