// The puzzle screen: layout, level loading, result, buttons and the way back.
#include "Challenge/ChallengeLayer.h"

#include "Board/GameScreenFrame.h"
#include "Challenge/ChallengeList.h"
#include "Challenge/ChallengeMainLayer.h"
#include "Challenge/ChallengeMenu.h"
#include "Challenge/ChallengeOver.h"
#include "Challenge/LevelSteps.h"
#include "Challenge/SettingLayer.h"
#include "Data/DataManager.h"
#include "Platform/Director.h"
#include "Platform/EventCenter.h"
#include "Platform/UserDefault.h"
#include "Record/ChessManual.h"
#include "Record/SavePgn.h"
#include "Services/GameManager.h"
#include "Services/MusicUtil.h"
#include "Services/SceneFlow.h"
#include "Services/WindowUtil.h"
#include "Settings/FunctionSet.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PromptText.h"

namespace {

const char* const kWinSound = "sound/win.ogg";
const char* const kLossSound = "sound/loss.ogg";
const char* const kCannotUndo = "暂时不能悔棋!";
const char* const kMoveBudgetFailed = "挑战失败：未在";
const char* const kSolvedWithHint = "用了提示，不计入过关";
const platform::Color3B kSolvedTitleColour(0, 254, 0);
constexpr int kRestartAdvertPercent = 50;
constexpr int kAdvertPercent = 20;
constexpr float kPromptSeconds = 2.0f;

datamanager::CDataManager* Data() {
    return datamanager::CDataManager::ShareDataManager();
}

// The cached level list's entry of the current level, or null.
const datamanager::TagChallengeView* CurrentLevelEntry() {
    int collection = 0, level = 1;
    Data()->GetCurrentChallenge(collection, level);
    const std::vector<datamanager::TagChallengeView>& rows = Data()->GetCurrentChallegeView();
    // The level is 1-based, so 0 or a number beyond the list gives null, as does an empty list.
    // The pointer returned leads into the data manager's own vector: use it at once and don't keep
    // it across a reload of the list.
    if (level < 1 || level > static_cast<int>(rows.size())) return nullptr;
    return &rows[level - 1];
}

}  // namespace

platform::Ptr<CChallengeLayer> CChallengeLayer::create() {
    platform::Ptr<CChallengeLayer> layer = platform::make<CChallengeLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool CChallengeLayer::init() {
    platform::Ptr<CChessPad> pad = CChessPad::Create();
    if (!pad || !board::AddBoardFrame(this, pad)) return false;
    pad->SetIsOffLine(true);
    // The board reports back through these three callbacks: OnResult at the end of a game,
    // OnStatusChangeCall, and CallMove, which keeps the undo button in step with the history.
    pad->SetResultCallBack(this, &CChallengeLayer::OnResult);
    pad->SetStatusCallBack(this, &CChallengeLayer::OnStatusChangeCall);
    pad->SetMoveNTF(this, &CChallengeLayer::CallMove);
    addChild(pad);
    m_pad = pad;

    const board::FrameButton buttons[6] = {
        {kTagBack, "main_fanhui.png", 1}, {kTagMenu, "menu.png", 1},  {kTagRestart, "chognlai.png", 0.85f},
        {kTagSetting, "setting.png", 1},  {kTagUndo, "huiqi.png", 1}, {kTagTips, "tishi.png", 1}};
    platform::Ptr<platform::Menu> menu =
        board::CreateFrameButtons(buttons, platform::bind(this, &CChallengeLayer::MenuCall));
    if (!menu) return false;
    addChild(menu, 10);
    m_menu = menu;
    // No move has been made yet; UpdateUndoButton switches the button on once the history is
    // longer than zero.
    GetItem(kTagUndo)->setEnabled(false);
    return true;
}

platform::MenuItem* CChallengeLayer::GetItem(int tag) const {
    return m_menu ? dynamic_cast<platform::MenuItem*>(m_menu->getChildByTag(tag)) : nullptr;
}

void CChallengeLayer::onEnter() {
    platform::Layer::onEnter();
    setKeypadEnabled(true);
    // Added on entering and removed in onExit, so the reset event reaches this screen only while
    // it is on stage.
    platform::EventCenter::getInstance()->addObserver(this, challenge::kEventResetChallenge,
                                                      &CChallengeLayer::OnReSetChallenge);
    // The level is loaded here and not in init, so each entry starts the current level afresh.
    // This call shows the title in white, and the lines after it show it again in its final
    // colour.
    OnReSetChallenge();
    // The title once more: green when the level has been solved before.
    const datamanager::TagChallengeView* entry = CurrentLevelEntry();
    ShowTitle(entry && entry->solved ? kSolvedTitleColour : platform::Color3B::white());
    scheduleOnce(&CChallengeLayer::AskForAdvert, 0.1f);
}

void CChallengeLayer::onExit() {
    platform::EventCenter::getInstance()->removeObserver(this, challenge::kEventResetChallenge);
    setKeypadEnabled(false);
    platform::Layer::onExit();
}

void CChallengeLayer::AskForAdvert(float) {
    GameManager::getInstance()->ShowAdIfEnabled();
}

void CChallengeLayer::keyBackClicked() {
    // The check applies to the key alone; the button on the screen goes straight to OnBack through
    // MenuCall.
    if (Data()->canBackCall()) OnBack();
}

void CChallengeLayer::keyMenuClicked() {
    util::MusicUtil::PlayEffectMusic();
    OnBtnMenu();
}

std::string CChallengeLayer::CurrentFEN() const {
    int collection = 0, level = 1;
    Data()->GetCurrentChallenge(collection, level);
    // The position is read anew on each call, so a change of the current level takes effect at the
    // next reset or restart without anything to update here.
    return Data()->GetChessManualFEN(collection, level);
}

void CChallengeLayer::ShowTitle(platform::Color3B colour) {
    // Without the level list (no database) there is no title, and no empty bubble either.
    const datamanager::TagChallengeView* entry = CurrentLevelEntry();
    if (!entry || entry->title.empty()) return;
    PromptText(this, util::WindowUtil::height / 2, entry->title.c_str(), false, "", kPromptSeconds, colour);
}

void CChallengeLayer::OnReSetChallenge(platform::Ref*) {
    // A result dialog still open belongs to the game that is being replaced.
    if (m_over) {
        m_over->setVisible(false);
        m_over->UnRegisterTouch();
    }
    m_pad->InitChessPadByFEN(CurrentFEN());
    const datamanager::TagChallengeView* entry = CurrentLevelEntry();
    const int budget = entry ? entry->mateLength : 0;
    m_pad->SetMoveBudget(budget, std::string(kMoveBudgetFailed) + std::to_string(budget) + "步内将死");
    ShowTitle(platform::Color3B::white());
    m_pad->ReSetUserStatus();
    UpdateUndoButton();
}

void CChallengeLayer::CallMove(int) {
    UpdateUndoButton();
}

void CChallengeLayer::UpdateUndoButton() {
    if (platform::MenuItem* undo = GetItem(kTagUndo)) undo->setEnabled(m_pad->GetHistoryLen() > 0);
}

void CChallengeLayer::OnStatusChangeCall(bool) {}

void CChallengeLayer::OnResult(bool, int result, std::string text) {
    ++m_finishedGames;
    platform::UserDefault* stored = platform::UserDefault::getInstance();
    stored->setIntegerForKey(kGameEndKey, m_finishedGames);
    if (stored->getIntegerForKey(kGameEndKey, 0) % 3 == 1) GameManager::getInstance()->ShowAdIfEnabled();

    // Only a win for Red solves the puzzle: a draw, or a loss by perpetual check or
    // chase, is no solution even when Red made the last move. A mate the hint showed
    // or played is the player's success, but the level stays unsolved.
    const bool solved = result == board::kResultRedWins;
    if (solved && !m_pad->WasHintUsed()) Data()->SetChallengeSucceed();
    if (solved && m_pad->WasHintUsed()) text = kSolvedWithHint;
    util::MusicUtil::PlayEffectMusic(solved ? kWinSound : kLossSound);

    if (m_over) m_over->removeFromParent();
    m_over = nullptr;
    platform::Ptr<CChallengeOver> dialog = CChallengeOver::create(solved, text, result == board::kResultDraw);
    if (!dialog) return;
    addChild(dialog);
    m_over = dialog;
}

void CChallengeLayer::OnReInitPlayerCall() {
    // Takes over changed players without loading the position again, so a game in progress keeps
    // its moves.
    m_pad->ReSetUserStatus();
}

void CChallengeLayer::MenuCall(platform::Ref* sender) {
    util::MusicUtil::PlayEffectMusic();
    switch (SenderTag(sender)) {
        case kTagRestart:
            OnRestart();
            break;
        case kTagSetting:
            ShowSetting();
            break;
        case kTagUndo:
            OnUndo();
            break;
        case kTagTips:
            OnTips();
            break;
        case kTagMenu:
            // The whole menu, the settings among its entries; also on the Menu key
            // (F1 or a right click on a desktop).
            OnBtnMenu();
            break;
        case kTagBack:
            OnBack();
            break;
        default:
            break;
    }
}

void CChallengeLayer::OnRestart() {
    GameManager::getInstance()->ShowAdIfEnabledWithChance(kRestartAdvertPercent);
    // Switched off directly rather than through UpdateUndoButton, since the board returns to the
    // starting position with nothing to take back.
    GetItem(kTagUndo)->setEnabled(false);
    // The same position and players: no title, no new player set-up.
    m_pad->InitChessPadByFEN(CurrentFEN());
}

void CChallengeLayer::OnUndo() {
    GameManager::getInstance()->ShowAdIfEnabledWithChance(kAdvertPercent);
    // Read once, before anything changes the board, as three of the branches below depend on it.
    const bool moved = m_pad->GetHistoryLen() > 0;
    // A finished puzzle starts again rather than taking back the move that ended it.
    if (m_pad->IsGameOver() && moved) {
        // A full reset, which also hides the result dialog and shows the title, unlike the plain
        // restart button.
        OnReSetChallenge();
    } else if (m_pad->IsAllowUndo()) {
        // Reached in a running game, or in a finished one without moves, when the board permits
        // it.
        m_pad->UndoMove(true);
    } else if (moved) {
        // There are moves, but the board refuses to take one back just now, so the player is told
        // and the button stays on for another try.
        PromptText(this, 400, kCannotUndo);
    } else {
        // Nothing has been played, so the button is brought back in line with the empty history.
        GetItem(kTagUndo)->setEnabled(false);
    }
}

void CChallengeLayer::OnTips() {
    GameManager::getInstance()->ShowAdIfEnabledWithChance(kAdvertPercent);
    m_pad->DoTips();
}

void CChallengeLayer::ShowSetting() {
    scheduleOnce(&CChallengeLayer::AskForAdvert, 0.1f);
    if (!m_setting) {
        platform::Ptr<CSettingLayer> dialog =
            CSettingLayer::create(this, &CChallengeLayer::OnReInitPlayerCall);
        if (!dialog) return;
        addChild(dialog);
        m_setting = dialog;
    } else {
        // A dialog used before is hidden and needs its touch registered again before it is shown.
        // A new one skips this, and both then run the same opening action.
        m_setting->RegisterTouch();
        m_setting->setVisible(true);
    }
    m_setting->RunAction();
}

void CChallengeLayer::OnBtnMenu() {
    if (!m_popupMenu) {
        platform::Ptr<CChallengeMenu> menu = CChallengeMenu::create();
        if (!menu) return;
        addChild(menu);
        m_popupMenu = menu;
        // The first opening runs the upward action directly; later ones go through Open on the
        // menu kept as a child.
        m_popupMenu->RunActionOfUp();
        return;
    }
    m_popupMenu->Open();
}

// ShowOn gets the dialog from the last call, null at first, and its answer is stored for the next
// one. The same pattern serves ShowChessManual.
void CChallengeLayer::ShowSavePgn() {
    // Named after the puzzle, not after the players; reopened in the folder last shown.
    m_savePgn = CSavePgn::ShowOn(this, m_savePgn, false, false);
}

void CChallengeLayer::ShowChessManual() {
    // Its information is the puzzle's.
    m_manual = ChessManual::ShowOn(this, m_manual, true, true);
}

void CChallengeLayer::OnBack() {
    util::MusicUtil::PlayEffectMusic();
    int collection = 0, level = 1;
    Data()->GetCurrentChallenge(collection, level);
    // The hub comes back with the chooser hidden and this collection's list where it was left.
    Data()->SetCurrentType(datamanager::GAMETYPE_CHALLENGE_LIST);
    sceneflow::GameScene hub = sceneflow::BuildGame(datamanager::GAMETYPE_CHALLENGE_LIST);
    platform::Ptr<platform::Scene> scene = hub.scene;
    auto* chooser = dynamic_cast<CChallengeMainLayer*>(hub.layer);
    if (!chooser) {
        Data()->SetCurrentType(datamanager::GAMETYPE_CHALLENGE);
        return;
    }
    if (platform::Ptr<ChallengeList> list = ChallengeList::create(collection)) {
        chooser->setVisible(false);
        chooser->getParent()->addChild(list);
        list->RefreshList(collection);
        list->setVisible(true);
        list->OpenTableViewTouch(true);
        list->OnCallFromGame();
        chooser->SetChallengeList(collection, list);
    }
    platform::Director::getInstance()->replaceScene(scene, sceneflow::kFadeToBrowserFromChallenge);
}
