// CChessPad: the interactive board every game screen embeds: the view and input of
// a game (board::CGame, which owns the position, its record and the rules). It
// turns touches into selections and moves, asks the engine for the computer's
// moves on a worker thread, shows verdicts and take-backs with their sounds, and
// draws itself (the drawing half lives in ChessPadDraw.cpp). Owners hear from it
// through five (target, member function) callbacks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Board/ExternalPlayer.h"
#include "Board/FileNumbers.h"
#include "Board/MoveArrow.h"
#include "Board/TurnIndicator.h"
#include "Chess/Position.h"
#include "Game/BoardGeometry.h"
#include "Game/Game.h"
#include "Game/GameJudge.h"
#include "Game/SearchJob.h"
#include "Platform/Layer.h"
#include "Platform/Sprite.h"

namespace pgn {
class PGNFile;
}

// A (target, member function) pair; holding it keeps the target alive.
template <class... Args>
class CPadCallback {
public:
    template <class T>
    void Set(T* target, void (T::*fn)(Args...)) {
        if (target == nullptr || fn == nullptr) {
            Clear();
            return;
        }
        m_target = platform::Ptr<platform::Ref>(target);
        m_call = [target, fn](Args... args) { (target->*fn)(args...); };
    }
    void Clear() {
        m_call = nullptr;
        m_target.reset();
    }
    bool IsSet() const { return static_cast<bool>(m_call); }
    // The target may clear or replace the callback while it runs.
    void operator()(Args... args) const {
        if (!m_call) return;
        platform::Ptr<platform::Ref> keep = m_target;
        std::function<void(Args...)> call = m_call;
        call(args...);
    }

private:
    platform::Ptr<platform::Ref> m_target;
    std::function<void(Args...)> m_call;
};

// What the board shows and which cell is selected.
struct BoardStateStruct {
    int selFile = 0;       // display file 3..11 of the selection
    int selRank = 0;       // display rank 3..12
    int selSquare = 0;     // position square of the selection, 0 = none
    int lastMove = 0;      // last move made on the board, 0 = none
    bool flipped = false;  // drawn half a turn round: Black at the bottom
    bool gameOver = false;
};

class CChessPad : public platform::LayerColor {
public:
    static const char* EVENT_INTERFACESET_BOARD_STYLE;
    static const char* EVENT_INTERFACESET_CHESSES_STYLE;
    static const char* EVENT_GAMESETTING_FLIP_PIECES;

    // Null when the board's pictures cannot be found.
    static platform::Ptr<CChessPad> Create();
    CChessPad();
    ~CChessPad() override;

    // ---- callbacks (a null target clears one)
    template <class T>
    void SetMoveCallBack(T* target, void (T::*fn)(int)) {
        m_moveCallBack.Set(target, fn);
    }
    template <class T>
    void SetMoveNTF(T* target, void (T::*fn)(int)) {
        m_moveNTF.Set(target, fn);
    }
    template <class T>
    void SetRegretCallBack(T* target, void (T::*fn)(bool)) {
        m_regretCallBack.Set(target, fn);
    }
    template <class T>
    void SetStatusCallBack(T* target, void (T::*fn)(bool)) {
        m_statusCallBack.Set(target, fn);
    }
    template <class T>
    void SetResultCallBack(T* target, void (T::*fn)(bool, int, std::string)) {
        m_resultCallBack.Set(target, fn);
    }

    // ---- set-up
    bool InitLayer();
    void SetIsOffLine(bool offline) { m_isOffline = offline; }
    void StartUp();
    // A new game: from the standard start with the stored handicap, or, when a
    // FEN is given, from that position without one (a set-up position).
    void InitBoard(bool redAtBottom, bool twoPlayers, bool selfPlay, const std::string& fen = "");
    void RestartChess(const std::string& fen = "");
    void InitChessPadByFEN(std::string fen);
    void ReadChessManual(std::string path);
    void ClearChess();
    void ResetPieces();
    void ReSetUserStatus();
    void WriteToPgnOnline();

    // A puzzle's move budget (board::CGame::SetMoveBudget).
    void SetMoveBudget(int moves, const std::string& failText);
    // Whether a hint has shown or played a move since the position was set up.
    bool WasHintUsed() const { return m_hintUsed; }

    // ---- play
    void ClickSquare(int file, int rank, int square);
    void AIResponseMove(const board::SearchLevel& strength);
    // Hint: the first press searches and shows the move found (its squares, an arrow
    // and its notation) without playing it; the next press plays it for the person.
    // A move of the person's own, or any change of the position, drops it.
    void DoTips();
    // The hint's move on show, 0 for none.
    int GetShownHint() const { return m_shownHint; }
    board::CMoveArrow* GetHintArrow() const { return m_hintArrow.get(); }
    // The arrows of moves the views beside the board suggest for the position
    // shown, one each: the analysis's best move, the review's better move; 0 hides it.
    enum class Suggestion { kAnalysis, kReview };
    void ShowSuggestedMove(Suggestion which, int move);
    board::CMoveArrow* GetSuggestionArrow(Suggestion which) const {
        return m_suggestionArrows[static_cast<int>(which)].get();
    }
    bool UndoMove(bool arg);
    bool IsAllowUndo() const;
    void PauseStartAiPlay();
    bool FlipBoard();
    void InitPieceSel();
    void SetMove(int move);
    void SetMoveInside(int move);

    // ---- replay (ChessPadReplay.cpp): the board shows the positions of its own
    // record one after another, then comes back to the game's last position or
    // goes on from the one shown. Touches, take-backs and hints wait meanwhile.
    // False while a take-back is under way. A search under way is dropped; the
    // computer starts it again when the replay ends.
    bool BeginReplay();
    // The position after `ply` recorded moves (clamped), with its last-move
    // markers and sound; one move on slides the piece (unless `slide` is false).
    void ShowReplayPly(int ply, bool slide = true);
    // Back to the game's last position, as it was when the replay began.
    void EndReplay();
    // Drops the recorded moves after the position shown and goes on from there
    // (the owner hears of it through the move notification).
    void ContinueFromReplay();
    bool IsReplaying() const { return m_replaying; }
    int GetReplayPly() const { return m_replayPly; }
    // Moves in the game record.
    int GetRecordLength() const;

    // ---- queries and small setters
    int GetHistoryLen() const { return m_position.gameMoveCount - 1; }
    bool IsRed() const { return m_position.side == 0; }
    bool IsGameOver() const { return m_state.gameOver; }
    void SetGameOver(bool over) { m_state.gameOver = over; }
    bool IsTouchAllow() const { return m_touchAllowed; }
    void SetTouchAllow(bool allow) { m_touchAllowed = allow; }
    bool ISHasProgChess() const { return m_position.ISHasProgChess() != 0; }
    const Chess::PositionStruct& GetPosition() const { return m_position; }
    pgn::PGNFile* GetChessPgn() const { return m_pgn; }
    const BoardStateStruct& GetBoardState() const { return m_state; }
    // A search has been started and its move is not yet played or dropped.
    bool IsSearchRequested() const { return m_searchRequested; }
    bool IsSelfPlay() const { return m_selfPlay; }
    bool IsTwoPlayers() const { return m_twoPlayers; }

    // Replaces the engine (tests use a scripted or slow searcher).
    void SetSearcher(board::CSearchJob::Searcher searcher) { m_searcher = std::move(searcher); }
    // The engine program playing the computer's moves (role 0) or giving hints
    // (1) in the offline game, null for the built-in engine.
    board::CExternalPlayer* GetExternalPlayer(int role) const { return m_external[role].get(); }
    // Seconds between the end of a search and the computer's move on the board.
    static constexpr float kComputerMoveDelay = 1.0f;

    // ---- drawing (ChessPadDraw.cpp)
    void DrawBoard();
    void DrawSquare(int x, int y, int square);
    void DrawPieces(int x, int y, int piece);
    void DrawPiecesSel(int x, int y, int mode);
    void flipPieces(platform::Ref* unused);
    void flipOnePiece(int x, int y);
    void UpdataBoardStyle(platform::Ref* unused);
    void UpdataChessStyle(platform::Ref* unused);
    void ReleaseCapturedPC(float dt);
    // Frame name of a piece in the stored piece style (null for a non-piece).
    static const char* GetPiecesPng(int piece);
    // Frame name of the board picture in the stored board style.
    static const char* GetBoardPng();
    // Loads the board's sprite sheets into the frame cache once; false when one is missing.
    static bool LoadSpriteSheets();
    // The line saying how the game stands; it starts centred above the board,
    // and a screen may place it anywhere in the board's space.
    board::CTurnIndicator* GetTurnIndicator() const { return m_turnIndicator.get(); }
    // The numbers along the board's edges.
    const board::CFileNumbers* GetFileNumbers() const { return m_fileNumbers.get(); }
    // The markers on the squares the selected piece may move to (shown ones only).
    std::vector<platform::Sprite*> GetShownDestinationMarkers() const;
    // The glow under the king in check or mated (null when none shows).
    platform::Sprite* GetShownKingMarker() const;
    static int PieceTag(int x, int y) { return 10000 + 100 * x + y; }

    // ---- platform
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(platform::Touch* touch) override;

private:
    enum MarkerMode { kMarkMoveTo = 0, kMarkMoveFrom = 1, kMarkSelected = 2, kMarkNone = 3 };

    // Whether the computer plays `side` in the current game type.
    bool IsComputerSide(int side) const;
    // Whether a touch may select the pieces of `side`.
    bool IsPersonSide(int side) const;
    void ReadPlayers();
    void ClearSelection();
    // The fading prompt over the board, `rise` above its middle.
    void Prompt(const std::string& text, float rise = 0);
    void PlaySound(board::MoveSound sound);
    void PlayDelayedSound(float dt);
    // The move just made by a person: notifications, judging, the reply.
    void AfterPersonMove(int mover);
    // Applies a verdict; true when the game ended.
    bool ApplyVerdict(const board::Verdict& verdict);
    void FillPlayerInfo();
    // The engine programs of the roles as the settings name them; `retry` starts
    // again one that failed (a new game).
    void ConfigureEngines(bool retry);
    // The player of the side or the hint about to be searched, null for the built-in engine.
    std::shared_ptr<board::CExternalPlayer> ExternalFor(bool hint) const;
    // What the record and the board say for the computer on a side.
    std::string ComputerName(int side) const;
    // ClearChess but for the position: the search, markers, sprites, selection and flags.
    void ClearBoardState();
    // After the game's position changed under it (a replay ended): the markers,
    // and the computer's move when it is the computer's turn.
    void ResumeGame();
    // Drops the search in progress (its move will not be played); `notify`
    // tells the owner that the computer stopped thinking.
    void AbandonSearch(bool notify);
    void OnAIMoveAck(int move);
    void AIMove(float dt);
    // Plays the move a search found (or the hint on show) for the side to move.
    void PlayFoundMove(int move);
    void ShowHint(int move);
    void HideHint();
    // Shows `move`, one of the position's, with `arrow`; false (nothing shown) for another move.
    bool ShowArrowOfMove(board::CMoveArrow* arrow, int move);
    void DrawMoveOnBoard(int move);
    // How many moves a take-back would remove now (0: none of a person's to take back).
    int MovesToTakeBackNow() const;
    void UndoMakeShow(int move, int captured);
    void UndoLastMoveOfHistory();
    void UndoSecondMove(float dt);
    void RemoveAllPieceSprites();
    void HideAllMarkers();
    // Dots on the empty squares the selected piece may move to, rings around
    // the pieces it may take.
    void ShowDestinations();
    void HideDestinations();
    // The king glow (in check, or mated at the end) and the status line.
    void UpdateGameMarks();
    void UpdateKingMarker();
    void UpdateTurnIndicator();
    // Gives every marker the pictures of the stored board style.
    void RestyleMarkers();
    board::BoardMetrics Metrics() const;
    // Where a square named as in "e7" is shown, on the screen (false for no such square).
    bool LocateSquare(const std::string& square, platform::Vec2& at) const;

    void onCleanup() override;

    // Callbacks.
    CPadCallback<int> m_moveCallBack;
    CPadCallback<int> m_moveNTF;
    CPadCallback<bool> m_regretCallBack;
    CPadCallback<bool> m_statusCallBack;
    CPadCallback<bool, int, std::string> m_resultCallBack;

    board::CGame m_game;
    // The game's position (or, during a replay, the one shown), read by the drawing.
    const Chess::PositionStruct& m_position = m_game.Position();
    BoardStateStruct m_state;

    // Markers.
    platform::Ptr<platform::Sprite> m_selMarker, m_moveToMarker, m_moveFromMarker, m_spareMarker[2];
    platform::Ptr<platform::Sprite> m_kingMarker;
    std::vector<platform::Ptr<platform::Sprite>> m_destMarkers;
    platform::Ptr<board::CTurnIndicator> m_turnIndicator;
    platform::Ptr<board::CFileNumbers> m_fileNumbers;
    platform::Ptr<board::CMoveArrow> m_hintArrow;
    platform::Ptr<board::CMoveArrow> m_suggestionArrows[2];
    int m_shownHint = 0;

    // Flags.
    bool m_searchRequested = false;
    bool m_selfPlay = false;
    bool m_twoPlayers = false;
    bool m_isOffline = false;
    bool m_hintPending = false;
    bool m_searchRunning = false;
    bool m_undoInProgress = false;
    int m_undoMovesLeft = 0;  // of the take-back under way, after its first move
    bool m_animateMoves = true;
    bool m_myTurn = false;
    int m_blackAtBottom = 0;
    bool m_undoArg = false;
    bool m_touchAllowed = true;
    bool m_hintUsed = false;

    pgn::PGNFile* m_pgn = nullptr;

    // Replay: the ply shown, and the game's state to return to.
    bool m_replaying = false;
    int m_replayPly = 0;
    BoardStateStruct m_gameState;

    // Animation state. A piece lifted off its source (marker mode 1) slides
    // into the next cell drawn.
    bool m_pieceLifted = false;
    platform::Vec2 m_slideStart;
    int m_capturedPiece = 0;
    platform::Ptr<platform::Sprite> m_capturedSprite;
    platform::Ptr<platform::Node> m_movingSprite;
    int m_movingZOrder = 0;
    platform::Ptr<platform::Sprite> m_background;

    // The search in progress and the move it found.
    board::CSearchJob* m_job = nullptr;
    board::CSearchJob::Searcher m_searcher;
    std::shared_ptr<board::CExternalPlayer> m_external[2];
    int m_foundMove = 0;
    board::MoveSound m_pendingSound = board::MoveSound::kNone;
};

// The most recently constructed board (null once it is destroyed).
extern CChessPad* g_pChess;
