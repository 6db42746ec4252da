// ChessManual: the panel "棋谱" that lists the moves of the game on the board in
// Chinese notation after the opening row "开局", one full move per row - its
// number, Red's move in red, Black's reply - with the count of full moves.
// Touching a move marks it and shows its move number (the board does not change). It leads on to the game's information (CGameInfo, or
// CChallengeInfo in a challenge), whose back buttons bring it back through
// "Display_ChessManual", and to the save dialog.
//
// Extending it: what the player picks is a ply (0 = the opening, p = the
// position after p moves; the "row" of SelectRow, GetSelectedRow and
// SetRowCallBack), and SetRowCallBack tells an owner which one, so replay controls
// (step, play on) can drive the board from the list and move the mark with
// SelectRow; AddButton puts more buttons in the bottom row.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Record/RecordPanel.h"

class CGameInfo;
class CChallengeInfo;
class CSavePgn;

class ChessManual : public CRecordTableDialog {
public:
    // offline: handed to CGameInfo and the save dialog (the game is an offline
    // game); challengeMode: the information is the challenge's.
    static platform::Ptr<ChessManual> create(bool offline, bool challengeMode);
    // A screen's move list: made and added to `screen` on first use (`kept` null),
    // later shown again; it slides in. Returns the panel (null when it cannot be made).
    static ChessManual* ShowOn(platform::Node* screen, ChessManual* kept, bool offline, bool challengeMode);
    ChessManual(bool offline, bool challengeMode);

    // Takes the game record's moves again; the list is rebuilt whenever they
    // differ from the ones shown (not only their number).
    void RefreshChessManual();
    // The panel slides in from the right, then the scroll bar is rebuilt.
    void EnterAction();
    // Shown again after the first use: visible, refreshed, sliding in.
    void Show();
    // Marks a ply (0 = the opening), shows its move number and scrolls the list
    // just enough to show its row.
    void SelectRow(int row);
    void SetRowCallBack(std::function<void(int row)> callback) { m_rowCallBack = std::move(callback); }
    // A button at the end of the bottom row.
    platform::MenuItem* AddButton(const std::string& caption, int tag, platform::MenuCallback callback);

    // "Display_ChessManual": visible again.
    void DisPlay(platform::Ref*);
    void OnInfo();
    void OnSave();
    void OnClose();

    int GetSelectedRow() const { return m_selected; }
    const std::vector<std::string>& GetMoveTexts() const { return m_texts; }
    platform::Label* GetCounter() const { return m_counter; }
    platform::Menu* GetMenu() const { return m_menu; }
    CSavePgn* GetSaveDialog() const { return m_save; }
    util::ModalLayer* GetInfoDialog() const { return m_info; }
    // The full-move number of a ply: 0 for the opening, a Red move and Black's
    // reply share one (and one row of the list). `firstMover` 1: the record
    // starts with Black's move (a set-up).
    static int MoveNumberOfRow(int row, int firstMover = 0);

    void onEnter() override;
    void onExit() override;

    enum Tag { kTagInfo = 1, kTagSave = 2, kTagClose = 3 };
    enum CellTag { kCellNumber = 1, kCellRedMove, kCellBlackMove };
    static constexpr float kRowHeight = 78, kTableHeight = 480;
    static const char* const EVENT_DISPLAY_CHESSMANUAL;

    // Table callbacks.
    platform::Size tableCellSizeForIndex(platform::TableView*, unsigned) override;
    platform::Ptr<platform::TableViewCell> tableCellAtIndex(platform::TableView* table,
                                                            unsigned idx) override;
    unsigned numberOfCellsInTableView(platform::TableView*) override;
    void tableCellTouched(platform::TableView* table, platform::TableViewCell* cell) override;

private:
    bool init();
    void MenuCall(platform::Ref* sender);
    void ShowCounter(int moveNumber);
    // Cells learn their row only after the data source made them.
    void ShowSelection(platform::TableViewCell* cell, int row);
    int FullMoves() const { return MoveNumberOfRow(static_cast<int>(m_moves.size()), m_firstMover); }
    int Plies() const { return static_cast<int>(m_moves.size()); }
    // Rows: the opening and one per full move.
    int RowCount() const { return 1 + FullMoves(); }
    int PlyOfRow(int row, bool black) const;
    float BlackColumnX() const;
    void ScrollToRow(int row);
    void PutAside();
    void onCleanup() override;

    bool m_offline;
    bool m_challengeMode;
    std::vector<int> m_moves;
    std::vector<std::string> m_texts;  // UTF-8
    int m_firstMover = 0;              // who made the first move: 0 Red, 1 Black
    int m_selected = -1;
    std::function<void(int)> m_rowCallBack;

    platform::Label* m_counter = nullptr;
    platform::Menu* m_menu = nullptr;
    util::ModalLayer* m_info = nullptr;
    CSavePgn* m_save = nullptr;
};
