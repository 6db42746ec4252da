// The offline game screen: layout, buttons, temporary record, result panel.
#include "Offline/OfflineGameLayer.h"

#include <cstdio>

#include "Board/GameScreenFrame.h"
#include "Data/DataManager.h"
#include "Editor/PositionEditor.h"
#include "Offline/NewGame.h"
#include "Offline/OfflineMenu.h"
#include "Offline/ReplayBar.h"
#include "Offline/ResultLayer.h"
#include "Pgn/FENUtils.h"
#include "Pgn/PGNFile.h"
#include "Platform/AudioEngine.h"
#include "Platform/EventCenter.h"
#include "Platform/SafeFile.h"
#include "Record/ChessManual.h"
#include "Record/LoadPgn.h"
#include "Record/SavePgn.h"
#include "Services/GameManager.h"
#include "Services/MusicUtil.h"
#include "Services/SceneFlow.h"
#include "Services/WindowUtil.h"
#include "Settings/FunctionSet.h"
#include "Util/Tool.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PromptText.h"

namespace {

const char* const kEventRollChessPad = "RollChessPad";
const char* const kEndSound = "sound/win.ogg";
const char* const kReplayCaption = "打谱";
const char* const kAnalysisCaption = "分析";
const char* const kReviewCaption = "复盘";
const char* const kRecordCutShort = "上局棋谱有误，已恢复出错之前的着法";
const char* const kRecordUnusable = "上局棋谱无法读取，已开始新对局";
constexpr int kAdvertPercent = 20;

datamanager::CDataManager* Data() {
    return datamanager::CDataManager::ShareDataManager();
}

}  // namespace

SavedGame InspectSavedGame(const std::string& path) {
    std::string text;
    const platform::ReadResult read =
        platform::readRegularFile(path, text, kMaxSavedGameBytes, platform::FinalLink::kRefuse);
    if (read == platform::ReadResult::kMissing) return SavedGame::kNone;
    if (read != platform::ReadResult::kRead || text.find("[FEN \"") == std::string::npos)
        return SavedGame::kUnusable;
    pgn::PGNFile record(false);
    record.ReadText(text.data(), text.size());
    if (!record.ReadStatus().start.IsLegal()) return SavedGame::kUnusable;
    if (record.tag.result != 0) return SavedGame::kFinished;
    return record.ReadStatus().complete ? SavedGame::kWhole : SavedGame::kCutShort;
}

platform::Ptr<COfflineGameLayer> COfflineGameLayer::Create() {
    platform::Ptr<COfflineGameLayer> layer = platform::make<COfflineGameLayer>();
    if (!layer->InitLayer() || !layer->InitMenu()) return nullptr;
    return layer;
}

bool COfflineGameLayer::InitLayer() {
    platform::Ptr<CChessPad> pad = CChessPad::Create();
    if (!pad || !board::AddBoardFrame(this, pad)) return false;
    pad->SetIsOffLine(true);
    pad->SetMoveNTF(this, &COfflineGameLayer::CallMove);
    pad->SetStatusCallBack(this, &COfflineGameLayer::OnStatusChangeCall);
    pad->SetResultCallBack(this, &COfflineGameLayer::OnResult);
    addChild(pad);
    m_pad = pad;
    return true;
}

bool COfflineGameLayer::InitMenu() {
    const board::FrameButton buttons[6] = {{kTagBack, "main_fanhui.png", 1}, {kTagMenu, "menu.png", 1},
                                           {kTagNewGame, "xinju.png", 1},    {kTagSetup, "setting.png", 1},
                                           {kTagUndo, "huiqi.png", 1},       {kTagTips, "tishi.png", 1}};
    platform::Ptr<platform::Menu> menu =
        board::CreateFrameButtons(buttons, platform::bind(this, &COfflineGameLayer::MenuCall));
    if (!menu) return false;
    addChild(menu, 10);
    m_menu = menu;

    GetItem(kTagUndo)->setEnabled(false);
    return true;
}

platform::MenuItem* COfflineGameLayer::GetItem(int tag) const {
    return m_menu ? dynamic_cast<platform::MenuItem*>(m_menu->getChildByTag(tag)) : nullptr;
}

void COfflineGameLayer::onEnter() {
    platform::Layer::onEnter();
    platform::EventCenter::getInstance()->addObserver(this, kEventRollChessPad,
                                                      &COfflineGameLayer::RollChessPad);
    setKeypadEnabled(true);
    RestoreGame();
    UpdateUndoButton();
    m_pad->InitPieceSel();
    scheduleUpdate();
    scheduleOnce(&COfflineGameLayer::AskForAdvert, 0.1f);
}

void COfflineGameLayer::onExit() {
    platform::EventCenter::getInstance()->removeObserver(this, kEventRollChessPad);
    setKeypadEnabled(false);
    platform::Layer::onExit();
}

// A record that cannot be used whole is kept as "TempZERoduz.pgn.bad" (the player may
// want it), the player is told, and the game goes on from what could be read.
void COfflineGameLayer::RestoreGame() {
    const std::string path = Data()->GetTempOfflineChessManualPath();
    const std::string aside = path + ".bad";
    switch (InspectSavedGame(path)) {
        case SavedGame::kWhole:
            m_pad->ReadChessManual(path);
            return;
        case SavedGame::kCutShort:
            // Should the copy fail, the game still goes on from the moves that can be played.
            m_pad->ReadChessManual(std::rename(path.c_str(), aside.c_str()) == 0 ? aside : path);
            CallMove(0);  // the record holds the moves before the fault again
            Data()->PostNotice(kRecordCutShort);
            return;
        case SavedGame::kUnusable:
            std::rename(path.c_str(), aside.c_str());
            Data()->PostNotice(kRecordUnusable);
            break;
        case SavedGame::kNone:
        case SavedGame::kFinished:
            break;
    }
    // A fresh game with the stored settings, which also replaces the record.
    OnReInitBoradCall();
}

void COfflineGameLayer::AskForAdvert(float) {
    GameManager::getInstance()->ShowAdIfEnabled();
}

void COfflineGameLayer::keyBackClicked() {
    if (Data()->canBackCall()) OnBack();
}

void COfflineGameLayer::keyMenuClicked() {
    // The menu acts on the game; a replay shows the record instead.
    if (IsReplaying()) return;
    util::MusicUtil::PlayEffectMusic();
    OnBtnMenu();
}

// On a desktop the arrow keys start a replay from the game screen itself: ←
// one move back, Home from the opening.
void COfflineGameLayer::keyPressed(platform::Key key, char character) {
    const bool analysisKey = key == platform::Key::Character && (character == 'a' || character == 'A');
    if (analysisKey && !util::ModalLayer::IsDialogOpenBelow(this, m_replay)) ToggleAnalysis();
    if (IsReplaying() || util::ModalLayer::IsDialogOpenBelow(this)) return;
    const int length = m_pad->GetRecordLength();
    if (key == platform::Key::Left && length > 0) StartReplay(length - 1);
    if (key == platform::Key::Home && length > 0) StartReplay(0);
}

void COfflineGameLayer::CallMove(int) {
    if (pgn::PGNFile* record = m_pad->GetChessPgn()) {
        const bool saved = record->Write(Data()->GetTempOfflineChessManualPath().c_str()) != 0;
        if (!saved) WriteLog("COfflineGameLayer: the temporary record cannot be written");
        Data()->NoteSave(datamanager::CDataManager::StoredData::kGameRecord, saved);
    }
    UpdateUndoButton();
}

void COfflineGameLayer::UpdateUndoButton() {
    if (platform::MenuItem* undo = GetItem(kTagUndo)) undo->setEnabled(m_pad->GetHistoryLen() > 0);
}

void COfflineGameLayer::OnStatusChangeCall(bool thinking) {
    // The board's own status line says that the computer is thinking.
    m_computerThinking = thinking;
}

void COfflineGameLayer::OnResult(bool, int result, std::string text) {
    m_result = result;
    m_resultText = std::move(text);
    scheduleOnce(&COfflineGameLayer::ShowResult, kResultDelay);
}

void COfflineGameLayer::ShowResult(float) {
    // A draw's message is its reason; under a winner stands how the game was won:
    // the verdict, or whether the loser was mated or had no move without being in check.
    std::string message, reason;
    switch (m_result) {
        case 1:
        case 3: {
            message = m_result == 1 ? "红方胜！" : "黑方胜！";
            reason = m_resultText;
            Chess::PositionStruct shown;
            shown.CopyFrom(m_pad->GetPosition());
            if (reason.empty() && shown.IsMate()) reason = shown.Checked() ? "将死" : "困毙";
            break;
        }
        case 2:
            message = m_resultText;
            break;
        default:
            return;
    }
    GameManager::getInstance()->ShowAdIfEnabled();
    util::MusicUtil::PlayEffectMusic(kEndSound);
    addChild(CResultLayer::create(message, reason, [this](CResultLayer::Action action) {
        if (action == CResultLayer::kActionAgain) OnReInitBoradCall();
        if (action == CResultLayer::kActionReplay) StartReplay(0);
        if (action == CResultLayer::kActionSave) ShowSavePgn();
    }));
}

void COfflineGameLayer::OnReInitBoradCall() {
    StartFromPosition("");
}

void COfflineGameLayer::StartFromPosition(const std::string& fen) {
    const datamanager::OfflineSetting& setting = Data()->GetOfflineSetting();
    const bool red = setting.redIsComputer, black = setting.blackIsComputer;
    // A person playing one side alone sits at the bottom; with both or neither
    // side played by a person the orientation last chosen stays.
    if (red != black) Data()->SetOfflineFlip(red);
    m_pad->InitBoard(!setting.flip, !red && !black, red && black, fen);
    CallMove(0);
}

void COfflineGameLayer::ShowPositionEditor() {
    if (!m_editor) {
        platform::Ptr<CPositionEditor> editor =
            CPositionEditor::create(platform::bind(this, &COfflineGameLayer::StartFromPosition),
                                    platform::bind(this, &COfflineGameLayer::SavePosition));
        if (!editor) return;
        editor->AddAnalyseButton([this](const std::string& fen) {
            StartFromPosition(fen);
            if (m_analysis == nullptr) ToggleAnalysis();
        });
        addChild(editor);
        m_editor = editor;
    }
    // The editor takes the position as it stands, so a computer's search under
    // way is of no concern: its move would come after the editor has copied.
    m_editor->Open(m_pad->GetPosition());
}

void COfflineGameLayer::OnReInitPlayerCall() {
    m_pad->ReSetUserStatus();
}

void COfflineGameLayer::RollChessPad(platform::Ref*) {
    m_pad->FlipBoard();
}

void COfflineGameLayer::MenuCall(platform::Ref* sender) {
    util::MusicUtil::PlayEffectMusic();
    switch (SenderTag(sender)) {
        case kTagNewGame:
            ShowNewGame();
            break;
        case kTagSetup:
            ShowSetup();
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

void COfflineGameLayer::OnUndo() {
    if (m_pad->IsAllowUndo()) {
        m_pad->UndoMove(true);
    } else {
        PromptText(this, 400, "暂时不能悔棋！");
        GetItem(kTagUndo)->setEnabled(false);
    }
    GameManager::getInstance()->ShowAdIfEnabledWithChance(kAdvertPercent);
}

void COfflineGameLayer::OnTips() {
    GameManager::getInstance()->ShowAdIfEnabledWithChance(kAdvertPercent);
    m_pad->DoTips();
}

void COfflineGameLayer::ShowNewGame() {
    // A running computer-against-computer game waits while the dialog is open.
    if (m_pad->IsSelfPlay() && m_computerThinking) m_pad->PauseStartAiPlay();
    if (!m_newGame) {
        platform::Ptr<CNewGame> dialog = CNewGame::create(this, &COfflineGameLayer::OnReInitBoradCall);
        if (!dialog) return;
        addChild(dialog);
        m_newGame = dialog;
        m_newGame->RunAction();
        return;
    }
    m_newGame->RegisterTouch();
    m_newGame->setVisible(true);
    m_newGame->RefreshInfo();
    m_newGame->RunAction();
}

void COfflineGameLayer::ShowSetup() {
    if (!m_setup) {
        platform::Ptr<CSetupLayer> dialog = CSetupLayer::create(this, &COfflineGameLayer::OnReInitPlayerCall);
        if (!dialog) return;
        addChild(dialog);
        m_setup = dialog;
        m_setup->RunAction();
        return;
    }
    m_setup->RegisterTouch();
    m_setup->setVisible(true);
    m_setup->RefreshInfo();
    m_setup->RunAction();
}

void COfflineGameLayer::OnBtnMenu() {
    if (!m_popupMenu) {
        platform::Ptr<COfflineMenu> menu = COfflineMenu::create();
        if (!menu) return;
        addChild(menu);
        m_popupMenu = menu;
    } else {
        m_popupMenu->RegisterTouch();
        m_popupMenu->setVisible(true);
    }
    m_popupMenu->RunActionOfUp();
}

// The record screens are made on first use, then shown again as they were left:
// the browsers back at the default folder.
void COfflineGameLayer::ShowLoadPgn() {
    if (!m_loadPgn) {
        platform::Ptr<CLoadPgn> browser = CLoadPgn::create(m_pad, this, &COfflineGameLayer::OnPgnLoaded);
        if (!browser) return;
        addChild(browser);
        m_loadPgn = browser;
    } else {
        m_loadPgn->Show();
        m_loadPgn->initPath();
        m_loadPgn->RefreshList();
    }
    m_loadPgn->EnterAction();
}

void COfflineGameLayer::ShowSavePgn(pgn::PGNFile* record) {
    m_savePgn = CSavePgn::ShowOn(this, m_savePgn, true, true);
    if (m_savePgn) m_savePgn->SetRecord(record);
}

void COfflineGameLayer::SavePosition(const std::string& fen) {
    Chess::PositionStruct position;
    pgn::FENUtils::FromFEN(&position, fen.c_str());
    m_setupRecord = std::make_unique<pgn::PGNFile>(false);
    m_setupRecord->FromPosition(&position);
    m_setupRecord->tag.date = GetDateText();
    ShowSavePgn(m_setupRecord.get());
}

void COfflineGameLayer::ShowChessManual() {
    const bool first = m_manual == nullptr;
    m_manual = ChessManual::ShowOn(this, m_manual, true, false);
    if (!m_manual) return;
    if (first) {
        m_manual->AddButton(kReplayCaption, kTagManualReplay,
                            platform::bind(this, &COfflineGameLayer::OnManualReplay));
        m_manual->AddButton(kAnalysisCaption, kTagManualAnalysis, [this](platform::Ref*) {
            m_manual->OnClose();
            ToggleAnalysis();
        });
        m_manual->AddButton(kReviewCaption, kTagManualReview, [this](platform::Ref*) {
            m_manual->OnClose();
            ShowReview();
        });
        // During a replay a row of the list shows its position on the board.
        m_manual->SetRowCallBack([this](int row) {
            if (IsReplaying()) m_replay->StepTo(row);
        });
    }
    if (IsReplaying()) m_manual->SelectRow(m_replay->GetPly());
}

// The list's 打谱: the replay starts at the marked move (the last one when none is).
void COfflineGameLayer::OnManualReplay(platform::Ref*) {
    util::MusicUtil::PlayEffectMusic();
    const int row = m_manual->GetSelectedRow();
    m_manual->OnClose();
    if (IsReplaying()) {
        m_replay->StepTo(row);
        return;
    }
    StartReplay(row >= 0 ? row : m_pad->GetRecordLength());
}

void COfflineGameLayer::OnPgnLoaded() {
    // The loaded game is the one to continue after leaving the screen.
    CallMove(0);
    // The replay starts at once, on the game's last position as loaded: a step
    // back or 最前 plays the record through, 退出 goes on with the game (and the
    // computer then moves when it is its turn).
    if (m_pad->GetRecordLength() > 0) StartReplay(m_pad->GetRecordLength());
}

bool COfflineGameLayer::IsReplaying() const {
    return m_replay != nullptr && m_replay->isVisible();
}

void COfflineGameLayer::StartReplay(int ply) {
    if (!m_replay) {
        platform::Ptr<CReplayBar> bar = CReplayBar::create(m_pad);
        if (!bar) return;
        bar->SetCallBacks([this](int shown) { OnReplayPly(shown); }, [this] { OnReplayLeft(); },
                          [this] { ShowChessManual(); });
        addChild(bar);
        m_replay = bar;
    }
    // The game's buttons act on the game: the bar's own stand in their place.
    m_menu->setVisible(false);
    if (!m_replay->Start(ply)) m_menu->setVisible(true);
}

void COfflineGameLayer::OnReplayPly(int ply) {
    if (m_manual) m_manual->SelectRow(ply);
}

void COfflineGameLayer::OnReplayLeft() {
    m_menu->setVisible(true);
    UpdateUndoButton();
}

void COfflineGameLayer::OnBack() {
    sceneflow::ReplaceWithTitle(sceneflow::kFadeToTitle);
}
