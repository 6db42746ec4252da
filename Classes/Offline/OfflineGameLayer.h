// COfflineGameLayer: the game on one device - a person against the computer, two
// people, or the computer against itself. It embeds the board, puts the buttons
// around it, opens the new-game and opponent dialogs and the pop-up menu, shows the
// result panel at the end of a game, and keeps the game in the temporary record
// after every move so that it continues after leaving the screen or the app. The
// position editor starts games from set-up positions; the replay bar plays the
// game record through (from the move list, after a load, or by the arrow keys).
#pragma once

#include <memory>
#include <string>

#include "Board/ChessPad.h"
#include "Platform/Label.h"
#include "Platform/Layer.h"
#include "Platform/Menu.h"

class CNewGame;
class CSetupLayer;
class COfflineMenu;
class CLoadPgn;
class CSavePgn;
class ChessManual;
class CPositionEditor;
class CReplayBar;
class CReviewDialog;
namespace pgn {
class PGNFile;
}
namespace analysis {
struct GameReview;
}
namespace board {
class CAnalysisPanel;
class CReviewGraph;
}  // namespace board

class COfflineGameLayer : public platform::Layer {
public:
    // Null when a picture or button is missing.
    static platform::Ptr<COfflineGameLayer> Create();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;
    void keyPressed(platform::Key key, char character) override;

    // Board callbacks.
    void CallMove(int);
    void OnStatusChangeCall(bool thinking);
    void OnResult(bool redMovedLast, int result, std::string text);
    // Dialog callbacks.
    void OnReInitBoradCall();
    // A game from a set-up position (FEN) with the stored players and strength.
    void StartFromPosition(const std::string& fen);
    void OnReInitPlayerCall();
    // "RollChessPad": turn the board round.
    void RollChessPad(platform::Ref*);

    // Opens the pop-up menu.
    void OnBtnMenu();
    // "摆设棋局": the position editor, starting from the position on the board.
    void ShowPositionEditor();
    void OnBack();
    // The pop-up menu's record entries: the load browser, the save dialog, the move list.
    void ShowLoadPgn();
    // Saves the game on the board, or `record` when one is given (a set-up position).
    void ShowSavePgn(pgn::PGNFile* record = nullptr);
    // The editor's 保存: a record of the set-up position through the save dialog.
    void SavePosition(const std::string& fen);
    void ShowChessManual();
    // A game was loaded from a file onto the board: its replay starts at its end.
    void OnPgnLoaded();
    // The replay of the game record from the position after `ply` moves.
    void StartReplay(int ply);
    bool IsReplaying() const;
    CReplayBar* GetReplayBar() const { return m_replay; }

    // 分析 (the move list's button, or the A key): the analysis panel of the
    // position shown, opened or closed (OfflineAnalysis.cpp).
    void ToggleAnalysis();
    board::CAnalysisPanel* GetAnalysisPanel() const { return m_analysis; }
    // 复盘 (the move list's button): the review dialog for the game record; the
    // finished review goes into the record and shows as the graph in the replay.
    void ShowReview();
    board::CReviewGraph* GetReviewGraph() const { return m_reviewGraph; }

    CChessPad* GetChessPad() const { return m_pad; }
    platform::MenuItem* GetItem(int tag) const;
    COfflineMenu* GetPopupMenu() const { return m_popupMenu; }
    CLoadPgn* GetLoadPgn() const { return m_loadPgn; }
    CSavePgn* GetSavePgn() const { return m_savePgn; }
    ChessManual* GetChessManual() const { return m_manual; }

    enum Tag { kTagNewGame = 1, kTagSetup = 2, kTagUndo = 3, kTagTips = 4, kTagMenu = 5, kTagBack = 6 };
    // The button the move list gets on this screen: 打谱.
    static constexpr int kTagManualReplay = 10;
    static constexpr int kTagManualAnalysis = 11, kTagManualReview = 12;

    // Seconds between the end of a game and its result panel.
    static constexpr float kResultDelay = 0.4f;

private:
    bool InitLayer();
    bool InitMenu();
    void MenuCall(platform::Ref* sender);
    void OnUndo();
    void OnTips();
    void ShowNewGame();
    void ShowSetup();
    void ShowResult(float);
    void AskForAdvert(float);
    // Continues the game kept in the temporary record, or starts a fresh one.
    void RestoreGame();
    void UpdateUndoButton();
    void OnManualReplay(platform::Ref*);
    void OnReplayPly(int ply);
    void OnReplayLeft();
    // Where the analysis panel (or the review's graph) stands.
    platform::Rect AnalysisArea(bool review) const;
    void OnReviewed(const analysis::GameReview& review);
    // Portrait: the analysis panel and the graph share the row above the board.
    void ShowGraphUnlessCovered();
    // Portrait: the board drawn smaller while that row shows, at full size otherwise.
    void FitBoardToAnalysis();

    CChessPad* m_pad = nullptr;
    platform::Menu* m_menu = nullptr;
    // Created on first use, then kept as hidden children.
    CNewGame* m_newGame = nullptr;
    CSetupLayer* m_setup = nullptr;
    COfflineMenu* m_popupMenu = nullptr;
    CLoadPgn* m_loadPgn = nullptr;
    CSavePgn* m_savePgn = nullptr;
    ChessManual* m_manual = nullptr;
    CPositionEditor* m_editor = nullptr;
    CReplayBar* m_replay = nullptr;
    // Children while shown; their Close takes them away.
    board::CAnalysisPanel* m_analysis = nullptr;
    board::CReviewGraph* m_reviewGraph = nullptr;
    bool m_boardMadeRoom = false;  // portrait: the board stands below the analysis row
    // The record the editor's 保存 writes, kept while the save dialog may show it.
    std::unique_ptr<pgn::PGNFile> m_setupRecord;
    // What the board last said through its status callback; in a game of the
    // computer against itself it is true exactly while that game runs.
    bool m_computerThinking = false;
    int m_result = 0;
    std::string m_resultText;
};

// What the temporary record at `path` holds at start.
enum class SavedGame {
    kNone,      // no record: a new game
    kFinished,  // a game with a result: a new game
    kWhole,     // every move playable: the game goes on from its last move
    kCutShort,  // a move that cannot be played: the game goes on from the move before it
    kUnusable,  // not a plain file (a link included), not a record of this game (no FEN
                // tag, or a position no game can reach), or larger than any game record
                // grows: a new game
};
// A game record is never more than a few hundred KB.
constexpr size_t kMaxSavedGameBytes = 1 << 20;
SavedGame InspectSavedGame(const std::string& path);
