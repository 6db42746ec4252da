// CPositionEditor: "摆设棋局", the screen on which the player sets up a position.
// It lies over the game screen as a modal layer: a smaller board, under it a
// tray with the seven kinds of pieces of each side and how many of each are
// still off the board, and the buttons 清空 (empty board), 初始局面 (the
// standard start), the side to move, 完成 and 保存. A tray piece is chosen and
// then placed by tapping empty points (as long as some are left); tapping a
// piece on the board takes it back and chooses its kind, so that the next tap
// puts it elsewhere. Kings, advisors, elephants and pawns go only on points
// they can reach. 完成 and 保存 accept the position only when it could arise in
// a game (Chess::CheckSetup) and otherwise name the first rule it breaks; the
// owner then starts a game from it or saves it. On a desktop the arrow keys
// move a cursor over the board, a FEN letter puts that piece there (upper case
// Red, lower case Black), Delete takes a piece away, Space acts as a tap, Tab
// changes the side to move, Return is 完成 and Escape 返回.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Board/TurnIndicator.h"
#include "Chess/Position.h"
#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Platform/Sprite.h"
#include "Widgets/ModalLayer.h"

class CPositionEditor : public util::ModalLayer {
public:
    // Receives the accepted position as FEN text.
    using PositionCallback = std::function<void(const std::string& fen)>;

    // onPlay: 完成, a game from the position (the editor closes first); onSave:
    // 保存, a record of it (the editor stays open beneath the save dialog). Without
    // onSave the editor has no 保存 button. Null when a picture is missing.
    static platform::Ptr<CPositionEditor> create(PositionCallback onPlay, PositionCallback onSave);
    CPositionEditor(PositionCallback onPlay, PositionCallback onSave);

    // Shows the editor (again) with this position on it.
    void Open(const Chess::PositionStruct& start);
    void Close();

    // What taps, buttons and keys come down to.
    // A tray piece (its code, 8..22); choosing the chosen one again, or 0, chooses none.
    void ChooseKind(int code);
    // A board square: takes its piece back, or places the chosen kind there.
    void TouchSquare(int square);
    // Puts a piece of `code` on `square` (replacing what stands there); false when refused.
    bool PutPiece(int code, int square);
    void OnClear();
    void OnStartPosition();
    void OnToggleSide();
    void OnDone();
    void OnSave();
    void OnBack();

    int GetPiece(int square) const { return m_squares[square]; }
    int GetSideToMove() const { return m_side; }
    int GetChosenKind() const { return m_chosen; }
    int GetCursor() const { return m_cursor; }
    // Pieces of `code` still off the board.
    int Available(int code) const;
    std::string GetFEN() const;
    platform::Label* GetCountLabel(int code) const;
    platform::Label* GetSideLabel() const { return m_sideLabel; }
    platform::Menu* GetMenu() const { return m_menu; }
    // The piece sprite on a board square (null when it is empty).
    platform::Sprite* GetPieceSprite(int square) const;
    // The parts of the layout: the board, the tray's plate and the title on the strip.
    platform::Node* GetBoard() const { return m_board; }
    platform::Node* GetTrayPlate() const { return m_trayPlate; }
    board::CTurnIndicator* GetTitle() const { return m_title; }

    enum Tag { kTagClear = 1, kTagStart, kTagSide, kTagDone, kTagSave, kTagBack, kTagAnalyse };
    // 分析 in the row of buttons: like 完成, the position goes to `onAnalyse`
    // (a game from it with the analysis open). False when there is one already.
    bool AddAnalyseButton(PositionCallback onAnalyse);
    void OnAnalyse();

    // Layout in design units: the board's scale and lower-left corner, the tray's rows.
    static constexpr float kBoardScale = 0.75f;
    static constexpr float kBoardX = 80, kBoardY = 290;
    static constexpr float kTrayRowY[2] = {170, 244};  // Red, Black
    static constexpr float kTrayBottom = 133,
                           kTrayTop = 281;  // its plate, clear of the board and the buttons
    static constexpr float kTrayLeft = 48, kTrayPitch = 86;
    // Centre of a tray slot (side 0 Red, 1 Black; type 0..6) and of a board square, in the editor's space.
    static platform::Vec2 TraySlotCentre(int side, int type);
    platform::Vec2 SquareCentre(int square) const;
    // Where a square named like "e7" is shown; false while the editor is hidden.
    bool LocateSquare(const std::string& name, platform::Vec2& at) const;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(platform::Touch* touch) override;
    void keyBackClicked() override;
    void keyPressed(platform::Key key, char character) override;

private:
    bool init();
    bool InitBoard();
    bool InitTray();
    bool InitButtons();
    void MenuCall(platform::Ref* sender);
    // The square under a point of the editor's space (0 when off the board), the tray piece (0 when none).
    int SquareAt(platform::Vec2 at) const;
    int TrayKindAt(platform::Vec2 at) const;
    void RemovePiece(int square);
    void Refresh();
    void RefreshTray();
    void MoveCursor(int dFile, int dRank);
    // True when the position may be accepted; otherwise prompts why not.
    bool Accepts();
    // 完成 and 分析: a position a game can start from goes to `play`, the editor closing first.
    void PlayFrom(const PositionCallback& play);
    void Prompt(const std::string& text);
    void onCleanup() override;

    PositionCallback m_onPlay;
    PositionCallback m_onSave;
    PositionCallback m_onAnalyse;
    uint8_t m_squares[256] = {};
    int m_side = 0;
    int m_chosen = 0;
    int m_cursor = 0x87;  // file 7, rank 8: the middle of the board

    platform::Node* m_board = nullptr;
    platform::Node* m_trayPlate = nullptr;
    board::CTurnIndicator* m_title = nullptr;
    float m_boardHeight = 0;
    platform::Sprite* m_cursorMarker = nullptr;
    platform::Sprite* m_trayMarker = nullptr;
    platform::Sprite* m_trayPieces[2][7] = {};
    platform::Label* m_counts[2][7] = {};
    platform::Label* m_sideLabel = nullptr;
    platform::Menu* m_menu = nullptr;
};
