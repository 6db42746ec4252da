// CChessPad, the input half: set-up, touches, the computer's moves, hints,
// self-play and take-backs, played on the game (board::CGame), which owns the
// position, the record and the rules. The search runs on a copy of the position
// (CSearchJob), so the game is only ever touched here, on the main thread.
#include "Board/ChessPad.h"

#include "Board/EngineSearch.h"
#include "Data/DataManager.h"
#include "Game/BoardGeometry.h"
#include "Game/PlayerNames.h"
#include "Pgn/PGNFile.h"
#include "Platform/Touch.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Util/Tool.h"
#include "Widgets/PromptText.h"

using board::MoveSound;
using board::Verdict;
using datamanager::CDataManager;

// Turns touches, search results, hint requests and take-backs into moves on m_game, then redraws,
// plays sounds and reports through callbacks. A person's move runs from ClickSquare to
// AfterPersonMove, which judges it and may call AIResponseMove; the answer returns through
// OnAIMoveAck, a delay, AIMove and PlayFoundMove, which may start the next search. Flags for a
// requested or running search, a pending hint, a take-back and a replay gate these paths, so a
// path that ends a search has to clear its flags or the board stops taking clicks. Networked moves
// leave through m_moveCallBack and arrive through SetMove.
CChessPad* g_pChess = nullptr;

const char* CChessPad::EVENT_INTERFACESET_BOARD_STYLE = "EVENT_INTERFACESET_BOARD_STYLE";
const char* CChessPad::EVENT_INTERFACESET_CHESSES_STYLE = "EVENT_INTERFACESET_CHESSES_STYLE";
const char* CChessPad::EVENT_GAMESETTING_FLIP_PIECES = "EVENT_GAMESETTING_FLIP_PIECES";

namespace {

constexpr float kSecondHalfOfUndoDelay = 0.4f;
constexpr float kPromptSeconds = 2.0f;
constexpr float kVerdictPromptRise = 100;

const char kRedChecked[] = "帅被将军";
const char kBlackChecked[] = "将被将军";
const char kKingsFacing[] = "将帅不能照面";
const char kKingExposed[] = "不能送将";

CDataManager* Data() {
    return CDataManager::ShareDataManager();
}

// The level's strength as the engine is handed it; one second at depth 1 without settings.
board::SearchLevel LevelOf(const datamanager::EngineStrength& strength) {
    return board::SearchLevel{strength.depth, strength.thinkMs, strength.strong};
}
board::SearchLevel AIStrength() {
    return Data() != nullptr ? LevelOf(Data()->GetAIStrength())
                             : board::SearchLevel{1, datamanager::kLevelThinkMs};
}
board::SearchLevel TipsStrength() {
    return Data() != nullptr ? LevelOf(Data()->GetTipsStrength())
                             : board::SearchLevel{1, datamanager::kLevelThinkMs};
}

// False without a data manager, so code behind a true result may use Data() unchecked, as
// ResetPieces and ConfigureEngines do.
bool IsGameType(datamanager::emGameType type) {
    CDataManager* data = Data();
    return data != nullptr && data->GetCurrentGameType() == type;
}

}  // namespace

// ---------------------------------------------------------------- construction

platform::Ptr<CChessPad> CChessPad::Create() {
    platform::Ptr<CChessPad> pad = platform::make<CChessPad>();
    if (!pad->InitLayer()) return nullptr;
    return pad;
}

// m_pgn is taken from m_game, so m_game has to be declared before it in the class. The side lookup
// asks the data manager whenever the game calls it; without a data manager both sides are a
// person's.
CChessPad::CChessPad() : m_pgn(m_game.Record()), m_searcher(&board::EngineSearch) {
    m_game.SetComputerSides([](int side) {
        bool red = false, black = false;
        if (CDataManager* data = Data()) data->GetCurrentChessUser(red, black);
        return side == 0 ? red : black;
    });
    if (CDataManager* data = Data()) data->SetChessPgn(m_pgn);
    g_pChess = this;
}

CChessPad::~CChessPad() {
    // The search's callback holds a plain pointer to this pad, so the job is cancelled before the
    // pad goes. No status is sent from here.
    AbandonSearch(false);
    // A newer pad may have taken over g_pChess and the data manager's record pointer already; they
    // are cleared only if they still refer to this one.
    if (g_pChess == this) g_pChess = nullptr;
    if (CDataManager* data = Data()) {
        if (data->GetChessPgn() == m_pgn) data->SetChessPgn(nullptr);
    }
}

// Leaving the tree for good: drop the search and let go of the callback targets,
// which usually own this board (a cycle that would otherwise never end).
void CChessPad::onCleanup() {
    AbandonSearch(false);
    m_moveCallBack.Clear();
    m_moveNTF.Clear();
    m_regretCallBack.Clear();
    m_statusCallBack.Clear();
    m_resultCallBack.Clear();
    m_capturedSprite.reset();
    m_movingSprite.reset();
    LayerColor::onCleanup();
}

void CChessPad::StartUp() {
    m_game.Start();
    ClearSelection();
    m_state.lastMove = 0;
    m_state.gameOver = false;
    m_hintPending = false;
    if (IsGameType(datamanager::GAMETYPE_CHALLENGE)) WriteToPgnOnline();
}

// redAtBottom lasts only outside the offline game type: there ResetPieces, called from
// RestartChess, replaces it with the saved flip setting.
void CChessPad::InitBoard(bool redAtBottom, bool twoPlayers, bool selfPlay, const std::string& fen) {
    m_blackAtBottom = redAtBottom ? 0 : 1;
    m_twoPlayers = twoPlayers;
    m_selfPlay = selfPlay;
    RestartChess(fen);
}

void CChessPad::ClearChess() {
    m_game.ResetPosition();
    ClearBoardState();
}

void CChessPad::ClearBoardState() {
    // What is still due to fire, a search's answer, the rest of a take-back or a delayed sound, is
    // stopped before the reset; otherwise it would act on the next game.
    AbandonSearch(true);
    unschedule(&CChessPad::UndoSecondMove);
    unschedule(&CChessPad::PlayDelayedSound);
    m_undoInProgress = false;
    m_undoMovesLeft = 0;
    HideAllMarkers();
    RemoveAllPieceSprites();
    ClearSelection();
    m_state.lastMove = 0;
    m_state.gameOver = false;
    m_state.flipped = m_blackAtBottom != 0;
    m_hintPending = false;
    m_hintUsed = false;
    HideHint();
    m_replaying = false;
}

void CChessPad::ResetPieces() {
    if (!IsGameType(datamanager::GAMETYPE_OFFLINE)) return;
    m_state.flipped = Data()->GetOfflineSetting().flip;
    m_blackAtBottom = m_state.flipped ? 1 : 0;
}

// An empty `fen` starts with the offline comity setting; a given one ignores it. ResetPieces runs
// after ClearChess, which derives the flip from m_blackAtBottom, and before DrawBoard, which needs
// the final orientation.
void CChessPad::RestartChess(const std::string& fen) {
    ClearChess();
    ResetPieces();
    if (!fen.empty()) {
        m_game.StartFromFen(fen);
    } else {
        m_game.Start(IsGameType(datamanager::GAMETYPE_OFFLINE) ? Data()->GetOfflineSetting().comity
                                                                : datamanager::COMITY_NONE);
    }
    // Engines come before the names and the first search, as ComputerName and ExternalFor read
    // m_external. Passing true also replaces an engine that failed in the last game.
    ConfigureEngines(true);
    if (m_isOffline) FillPlayerInfo();
    DrawBoard();
    if (m_isOffline && IsComputerSide(m_position.side)) AIResponseMove(AIStrength());
}

void CChessPad::FillPlayerInfo() {
    if (Data() == nullptr) return;
    const std::string red = IsComputerSide(0) ? ComputerName(0) : "棋手";
    const std::string black = IsComputerSide(1) ? ComputerName(1) : "棋手";
    m_pgn->SetPlayerInfo(Tool::UTF8ToGB(red.c_str()).c_str(), Tool::UTF8ToGB(black.c_str()).c_str(),
                         GetDateText().c_str());
}

// An engine program plays the computer's sides, but with the computer on both
// sides it plays Black against the built-in engine on Red.
std::string CChessPad::ComputerName(int side) const {
    const std::string builtIn = record::PlayerName(true, Data()->GetOfflineSetting().aiLevel);
    const board::CExternalPlayer* engine = m_external[0].get();
    if (engine == nullptr || (m_selfPlay && side == 0)) return builtIn;
    if (!engine->HasFailed()) return engine->Title();
    return engine->Title() + "，后由电脑(自定义" + std::to_string(engine->ThinkSeconds()) + "秒)代下";
}

// Brings m_external[0], the opponent, and m_external[1], the hints, into line with the settings. A
// choice counts from 1: 2 picks engines[1], while 0 gives index -1 and clears the slot, which
// means the built-in engine; so does a choice past the end of the list.
void CChessPad::ConfigureEngines(bool retry) {
    if (!m_isOffline || !IsGameType(datamanager::GAMETYPE_OFFLINE)) return;
    const datamanager::EngineRoles& roles = Data()->GetEngineRoles();
    const int chosen[2] = {roles.opponent, roles.hints};
    for (int role = 0; role < 2; ++role) {
        const int index = chosen[role] - 1;
        if (index < 0 || index >= static_cast<int>(roles.engines.size())) {
            m_external[role].reset();
            continue;
        }
        const datamanager::ExternalEngine& engine = roles.engines[index];
        const int seconds = Data()->GetComlevel(role);
        const bool same = m_external[role] && m_external[role]->Plays(engine, seconds);
        // An unchanged engine is kept, so its failed state lasts through a settings change in
        // mid-game; a new or loaded game passes retry and gets a fresh one.
        if (same && !(retry && m_external[role]->HasFailed())) continue;
        m_external[role] = std::make_shared<board::CExternalPlayer>(engine, seconds);
    }
}

std::shared_ptr<board::CExternalPlayer> CChessPad::ExternalFor(bool hint) const {
    if (hint) return m_external[1];
    if (m_selfPlay && m_position.side == 0) return nullptr;
    return m_external[0];
}

void CChessPad::WriteToPgnOnline() {
    m_pgn->SetPlayerInfo("", "", GetDateText().c_str());
}

void CChessPad::InitChessPadByFEN(std::string fen) {
    ClearChess();
    m_game.StartFromFen(fen);
    DrawBoard();
}

void CChessPad::ReadChessManual(std::string path) {
    if (!m_game.Load(path)) {
        RestartChess();
        return;
    }
    // ClearChess would reset the position just loaded, so just the board state is cleared. That
    // also resets gameOver, hence the finished-game test comes after it.
    ClearBoardState();
    if (m_pgn->tag.result != board::kResultNone) m_state.gameOver = true;
    ResetPieces();
    DrawBoard();
    ReadPlayers();
    ConfigureEngines(true);
    if (m_position.side == 1 && !IsComputerSide(1)) m_statusCallBack(false);
    if (!m_state.gameOver && IsComputerSide(m_position.side)) AIResponseMove(AIStrength());
}

// Applies changed settings to the game in progress. A search under way is left to finish; if its
// side has become a person's by then, AIMove drops the move.
void CChessPad::ReSetUserStatus() {
    if (!m_isOffline) return;
    ResetPieces();
    ReadPlayers();
    ConfigureEngines(false);
    m_statusCallBack(false);
    if (!m_state.gameOver && IsComputerSide(m_position.side) && !m_searchRunning) {
        AIResponseMove(AIStrength());
    }
    UpdateGameMarks();
}

void CChessPad::ResumeGame() {
    m_replaying = false;
    ClearSelection();
    RemoveAllPieceSprites();
    HideAllMarkers();
    DrawBoard();
    if (!m_state.gameOver && !m_selfPlay && IsComputerSide(m_position.side)) AIResponseMove(AIStrength());
}

bool CChessPad::IsComputerSide(int side) const {
    return m_game.IsComputerSide(side);
}

// A person may pick up the pieces of any side a person plays, whichever colour
// is drawn at the bottom. Networked play moves only the colour at the bottom.
bool CChessPad::IsPersonSide(int side) const {
    if (m_twoPlayers) return true;
    // m_blackAtBottom is 0 or 1 and so doubles as the number of the side at the bottom: 0 Red, 1
    // Black.
    if (!m_isOffline) return side == m_blackAtBottom;
    return !IsComputerSide(side);
}

void CChessPad::ReadPlayers() {
    const bool red = IsComputerSide(0), black = IsComputerSide(1);
    m_selfPlay = red && black;
    m_twoPlayers = !red && !black;
}

void CChessPad::ClearSelection() {
    m_state.selSquare = 0;
    m_state.selFile = 0;
    m_state.selRank = 0;
    HideDestinations();
}

// ---------------------------------------------------------------- feedback

void CChessPad::Prompt(const std::string& text, float rise) {
    PromptText(this, util::WindowUtil::height * 0.5f + rise, text.c_str(), false, "", kPromptSeconds,
               platform::Color3B::white());
}

void CChessPad::PlaySound(MoveSound sound) {
    const char* file = board::SoundFile(sound);
    if (file == nullptr) return;
    if (board::SoundDelay(sound) <= 0) {
        util::MusicUtil::PlayEffectMusic(file);
        return;
    }
    m_pendingSound = sound;
    scheduleOnce(&CChessPad::PlayDelayedSound, board::SoundDelay(sound));
}

void CChessPad::PlayDelayedSound(float) {
    unschedule(&CChessPad::PlayDelayedSound);
    if (const char* file = board::SoundFile(m_pendingSound)) util::MusicUtil::PlayEffectMusic(file);
    m_pendingSound = MoveSound::kNone;
}

// ---------------------------------------------------------------- touches

bool CChessPad::onTouchBegan(platform::Touch* touch) {
    if (m_replaying) return true;
    // In self-play a touch anywhere pauses or resumes the play, before the tests of place and
    // permission; ClickSquare then ignores the click because m_selfPlay is set.
    if (m_selfPlay) PauseStartAiPlay();
    if (!m_touchAllowed || getParent() == nullptr) return true;
    // In the board's own space, so a board placed anywhere or drawn larger maps alike.
    const platform::Vec2 at = convertToNodeSpace(touch->getLocation());
    const platform::Size size = getContentSize();
    if (!platform::Rect(0, 0, size.width, size.height).containsPoint(at)) return true;
    int file = 0, rank = 0;
    if (!board::TouchToCell(at.x, at.y, size.height, util::WindowUtil::scale_x, &file, &rank)) return true;
    // Squares number a grid 16 wide: file 3, rank 3 gives 3 + 3 * 16 = 51.
    ClickSquare(file, rank, file + rank * 16);
    return false;
}

void CChessPad::ClickSquare(int file, int rank, int square) {
    if (m_hintPending || m_searchRequested || m_searchRunning || m_selfPlay || m_undoInProgress) return;
    if (m_replaying) return;
    if (!m_isOffline && !m_myTurn) return;
    if (m_pgn->tag.result != board::kResultNone) return;

    // Turns the square half round for a flipped board: 51 (file 3, rank 3) becomes 203 (file 11,
    // rank 12). From here sq is a board square, while file and rank stay display coordinates for
    // drawing.
    const int sq = m_state.flipped ? 254 - square : square;
    const int piece = m_position.squares[sq];
    const int side = m_position.side;
    // The value 8 in a piece marks Red and 16 marks Black, so with side 1 the mask is 8 + 8 = 16.
    // Clicking a piece of the side to move selects it, or moves the selection to it, and is never
    // tried as a capture.
    if ((piece & (8 + 8 * side)) != 0) {
        if (!IsPersonSide(side)) return;
        m_state.selSquare = sq;
        m_state.selFile = file;
        m_state.selRank = rank;
        m_pieceLifted = false;
        DrawSquare(file, rank, sq);
        DrawPiecesSel(file, rank, kMarkSelected);
        ShowDestinations();
        util::MusicUtil::PlayEffectMusic("sound/selpiece.ogg");
        return;
    }
    if (m_state.selSquare == 0 || m_state.gameOver) return;

    m_animateMoves = true;
    // Packs the start in the low byte and the target in the next: 51 to 67 gives 51 + 67 * 256 =
    // 17203. The captured piece and the mover are read before Play, which changes the board and
    // the side to move.
    const int move = m_state.selSquare + sq * 256;
    m_capturedPiece = piece;
    const int mover = m_position.side;
    const board::PlayResult played = m_game.Play(move);
    // A refused move keeps the selection, so another target can be clicked at once.
    if (played == board::PlayResult::kIllegal) return;
    if (played == board::PlayResult::kLeavesKingInCheck) {
        // The position is as it was: say why the move is refused.
        util::MusicUtil::PlayEffectMusic("sound/check.ogg");
        const board::Refusal refusal = board::WhyRefused(m_position, move);
        if (refusal == board::Refusal::kKingsFacing)
            Prompt(kKingsFacing);
        else if (refusal == board::Refusal::kKingExposed)
            Prompt(kKingExposed);
        else
            Prompt(mover == 0 ? kRedChecked : kBlackChecked);
        return;
    }
    m_state.lastMove = move;
    HideHint();
    DrawPiecesSel(m_state.selFile, m_state.selRank, kMarkMoveFrom);
    DrawSquare(file, rank, sq);
    DrawPiecesSel(file, rank, kMarkMoveTo);
    // Comes after the start marker is drawn, as this zeroes selFile and selRank.
    ClearSelection();

    if (m_isOffline) {
        AfterPersonMove(mover);
        UpdateGameMarks();
        return;
    }
    PlaySound(board::SoundOfLastMove(m_position));
    m_game.RestartRepetitionAfterCapture();
    // Blocks clicks until SetMoveInside plays the opponent's move. No verdict is reached here: the
    // move is handed on through m_moveCallBack.
    m_myTurn = false;
    UpdateGameMarks();
    m_moveCallBack(move);
}

void CChessPad::SetMoveBudget(int moves, const std::string& failText) {
    m_game.SetMoveBudget(moves, failText);
}

// Judge takes the side that moved, since Play has already passed the turn. m_moveNTF fires for the
// move and again after the result callback when the game ends, so its target has to accept two
// calls for one move.
void CChessPad::AfterPersonMove(int mover) {
    m_moveNTF(0);
    const Verdict verdict = m_game.Judge(mover);
    PlaySound(verdict.sound);
    if (verdict.result == board::kResultNone) {
        if (IsComputerSide(m_position.side))
            AIResponseMove(AIStrength());
        else
            m_statusCallBack(false);
        return;
    }
    ApplyVerdict(verdict);
    m_resultCallBack(mover == 0, verdict.result, verdict.text);
    m_moveNTF(0);
}

// Returns whether the game is over. It sends no result callback; callers do that at their own
// point in the order.
bool CChessPad::ApplyVerdict(const Verdict& verdict) {
    if (verdict.result == board::kResultNone) return false;
    m_state.gameOver = true;
    // Above the middle, where the result panel that follows leaves it in view.
    if (!verdict.prompt.empty()) Prompt(verdict.prompt, kVerdictPromptRise);
    return true;
}

// ---------------------------------------------------------------- the computer

void CChessPad::AIResponseMove(const board::SearchLevel& strength) {
    // m_searchRequested stays set from here until the move is played or dropped, which keeps a
    // second search from starting. m_searchRunning is separate because pausing self-play clears it
    // while the job goes on.
    if (m_searchRequested || m_replaying) return;
    m_searchRequested = true;
    m_searchRunning = true;
    CChessPad* self = this;
    // An engine program searches with the built-in engine standing by at its think time.
    const std::shared_ptr<board::CExternalPlayer> engine = ExternalFor(m_hintPending);
    const board::SearchLevel level =
        engine ? board::SearchLevel{datamanager::kCustomLevelDepth, engine->ThinkSeconds() * 1000} : strength;
    m_job = board::CSearchJob::Start(m_position, level, engine ? board::ExternalSearcher(engine) : m_searcher,
                                     [self](int move) { self->OnAIMoveAck(move); });
    // Without this reset a failed start would leave the flags set and ClickSquare would refuse
    // clicks.
    if (m_job == nullptr) {
        WriteLog("CChessPad::AIResponseMove cannot start the search thread");
        m_searchRequested = false;
        m_searchRunning = false;
        m_hintPending = false;
        m_statusCallBack(false);
        UpdateTurnIndicator();
        return;
    }
    m_statusCallBack(true);
    UpdateTurnIndicator();
}

void CChessPad::AbandonSearch(bool notify) {
    // The search may have ended with its move waiting out the delay, so the timer is stopped as
    // well as the job.
    unschedule(&CChessPad::AIMove);
    if (m_job != nullptr) {
        m_job->Cancel();
        m_job->release();
        m_job = nullptr;
    }
    const bool wasThinking = m_searchRequested;
    m_searchRequested = false;
    m_searchRunning = false;
    m_hintPending = false;
    if (!notify) return;
    if (wasThinking) m_statusCallBack(false);
    UpdateTurnIndicator();
}

void CChessPad::OnAIMoveAck(int move) {
    WriteLog("CChessPad::OnThreadAI search end");
    if (m_job != nullptr) {
        m_job->release();
        m_job = nullptr;
    }
    m_foundMove = move;
    std::string notice;
    // The names are written again after a notice because ComputerName changes once an engine has
    // failed. The search flags stay set through the delay below, so clicks are still refused.
    for (const std::shared_ptr<board::CExternalPlayer>& engine : m_external) {
        if (engine && engine->TakeNotice(notice)) {
            Prompt(notice);
            FillPlayerInfo();
        }
    }
    scheduleOnce(&CChessPad::AIMove, kComputerMoveDelay);
}

void CChessPad::AIMove(float) {
    unschedule(&CChessPad::AIMove);
    if (!m_hintPending && !IsComputerSide(m_position.side)) {
        // The players were changed during the search.
        m_searchRunning = false;
        m_searchRequested = false;
        m_statusCallBack(false);
        UpdateTurnIndicator();
        return;
    }
    // Self-play was paused during the search, so the move is thrown away and resuming searches
    // afresh. If play was resumed before the search ended, m_searchRunning is true again and the
    // move is played.
    if (m_selfPlay && !m_searchRunning) {
        m_searchRequested = false;
        UpdateTurnIndicator();
        return;
    }
    const int move = m_foundMove;
    m_foundMove = 0;
    if (m_hintPending) {
        ShowHint(move);
        return;
    }
    PlayFoundMove(move);
}

// Plays a move from a search or, through DoTips, a hint already shown. The three search flags are
// cleared on both ways out; one left set would block clicks, hints and take-backs.
void CChessPad::PlayFoundMove(int move) {
    HideHint();
    const int mover = m_position.side;
    m_capturedPiece = m_position.squares[(move >> 8) & 0xFF];
    if (move == 0 || m_game.Play(move) != board::PlayResult::kPlayed) {
        // Nothing playable came back (the side to move has no move): leave the thinking state.
        m_searchRunning = false;
        m_searchRequested = false;
        m_hintPending = false;
        m_statusCallBack(false);
        UpdateTurnIndicator();
        return;
    }
    WriteLog("---------------------------------------%d", m_position.side);
    m_moveNTF(0);

    m_spareMarker[0]->setVisible(false);
    m_spareMarker[1]->setVisible(false);
    m_state.lastMove = move;
    m_animateMoves = true;
    DrawMoveOnBoard(move);

    const MoveSound sound = board::SoundOfLastMove(m_position);
    PlaySound(sound);
    const Verdict verdict = m_game.Judge(mover);
    const bool over = ApplyVerdict(verdict);

    // Cleared before the next AIResponseMove, which returns at once while m_searchRequested is set
    // and would pick the hint engine while m_hintPending is. Self-play runs on that call: a move
    // played starts the search for the next.
    m_searchRunning = false;
    m_searchRequested = false;
    m_hintPending = false;
    m_statusCallBack(false);

    if (!over && IsComputerSide(m_position.side)) AIResponseMove(AIStrength());
    UpdateGameMarks();
    // The result goes out last, after the status, so a target that writes both to one line ends
    // with the result.
    if (over) {
        m_moveNTF(0);
        m_resultCallBack(mover == 0, verdict.result, verdict.text);
    }
}

void CChessPad::DrawMoveOnBoard(int move) {
    const int from = move & 0xFF, to = (move >> 8) & 0xFF;
    int x = 0, y = 0;
    board::SquareToDisplay(from, m_state.flipped, &x, &y);
    WriteLog("CChessPad::OnThreadAI search From x=%d, y=%d", x, y);
    DrawPiecesSel(x, y, kMarkMoveFrom);
    DrawSquare(x, y, from);
    WriteLog("CChessPad::OnThreadAI DrawPrieces end");
    board::SquareToDisplay(to, m_state.flipped, &x, &y);
    WriteLog("CChessPad::OnThreadAI search To x=%d, y=%d", x, y);
    DrawSquare(x, y, to);
    DrawPiecesSel(x, y, kMarkMoveTo);
}

void CChessPad::DoTips() {
    if (m_hintPending || m_searchRunning || m_searchRequested || m_undoInProgress || m_replaying) return;
    if (m_pgn->tag.result != board::kResultNone || m_state.gameOver) return;
    if (m_shownHint != 0) {
        // The second press: the move shown is played for the person, as a search's would be.
        m_hintPending = true;
        m_searchRequested = true;
        m_searchRunning = true;
        PlayFoundMove(m_shownHint);
        return;
    }
    // Set before AIResponseMove, since it makes ExternalFor choose the hint engine and AIMove show
    // the move instead of playing it.
    m_hintPending = true;
    // A selection kept through the hint would outlive the move played for the
    // person; the last-move markers stay until that move replaces them.
    ClearSelection();
    m_selMarker->setVisible(false);
    m_hintUsed = true;
    AIResponseMove(TipsStrength());
}

void CChessPad::PauseStartAiPlay() {
    if (!m_selfPlay || m_replaying) return;
    // Pausing leaves the job running and lets AIMove discard its move. On resuming, AIResponseMove
    // starts a search, or returns at once if the paused one has not yet finished.
    m_searchRunning = !m_searchRunning;
    if (!m_searchRunning && m_statusCallBack.IsSet()) {
        m_statusCallBack(false);
    } else if (!m_state.gameOver && m_searchRunning) {
        m_statusCallBack(true);
        AIResponseMove(AIStrength());
    }
    UpdateTurnIndicator();
}

// ---------------------------------------------------------------- take-backs

bool CChessPad::IsAllowUndo() const {
    if (m_hintPending || m_searchRunning || m_searchRequested || m_undoInProgress || m_replaying)
        return false;
    return MovesToTakeBackNow() > 0;
}

// Networked play takes back one move at a time; here a person takes back their
// own last move and the computer's replies after it.
int CChessPad::MovesToTakeBackNow() const {
    if (!m_isOffline) return GetHistoryLen() > 0 ? 1 : 0;
    return m_game.MovesToTakeBack();
}

bool CChessPad::UndoMove(bool arg) {
    m_undoArg = arg;
    if (!IsAllowUndo()) return false;
    HideHint();
    // Takes back one move now and the rest after the delay: for a person's move and the computer's
    // reply the count is 2, so 1 is left for UndoSecondMove.
    m_undoMovesLeft = MovesToTakeBackNow() - 1;
    m_undoInProgress = true;
    // ClickSquare refuses clicks while the record holds a result, so a finished game is reopened
    // here.
    m_game.SetResult(board::kResultNone);
    UpdateKingMarker();
    UndoLastMoveOfHistory();
    scheduleOnce(&CChessPad::UndoSecondMove, kSecondHalfOfUndoDelay);
    return true;
}

void CChessPad::UndoLastMoveOfHistory() {
    // Copied before TakeBack removes the entry. There must be a move to read: UndoMove checks this
    // through IsAllowUndo, UndoSecondMove through GetHistoryLen.
    const ChessData::MoveStruct taken = m_position.gameMoves[m_position.gameMoveCount - 1];
    if (!m_game.TakeBack()) return;
    UndoMakeShow(taken.move, taken.captured);
}

// Draws the piece of a move just taken back sliding home, and the piece it had taken.
void CChessPad::UndoMakeShow(int move, int captured) {
    const int from = move & 0xFF, to = (move >> 8) & 0xFF;

    int x = 0, y = 0;
    board::SquareToDisplay(to, m_state.flipped, &x, &y);
    m_animateMoves = true;
    m_capturedPiece = 0;
    DrawPiecesSel(x, y, kMarkMoveFrom);
    int fx = 0, fy = 0;
    board::SquareToDisplay(from, m_state.flipped, &fx, &fy);
    DrawSquare(fx, fy, from);
    if (captured != 0) {
        m_animateMoves = false;
        DrawPieces(x, y, captured);
        m_animateMoves = true;
    }
    DrawPiecesSel(x, y, kMarkNone);
    m_moveNTF(0);
}

void CChessPad::UndoSecondMove(float) {
    unschedule(&CChessPad::UndoSecondMove);
    // The history test ends the loop early should fewer moves remain than were counted.
    for (; m_undoMovesLeft > 0 && GetHistoryLen() >= 1; --m_undoMovesLeft) UndoLastMoveOfHistory();
    m_undoMovesLeft = 0;
    m_state.lastMove = m_game.LastMove();
    ClearSelection();
    m_state.gameOver = false;
    m_undoInProgress = false;
    if (m_state.lastMove != 0) {
        const int from = m_state.lastMove & 0xFF, to = (m_state.lastMove >> 8) & 0xFF;
        int x = 0, y = 0;
        board::SquareToDisplay(to, m_state.flipped, &x, &y);
        // The piece already stands on this square, so the last move is marked again without
        // animation.
        m_animateMoves = false;
        DrawPiecesSel(x, y, kMarkMoveFrom);
        DrawSquare(x, y, to);
        m_animateMoves = true;
        board::SquareToDisplay(from, m_state.flipped, &x, &y);
        DrawPiecesSel(x, y, kMarkMoveTo);
    }
    // The person's move was taken back, so it is their turn; should the players
    // have changed since, the computer moves for its side.
    if (m_isOffline && IsComputerSide(m_position.side) && !m_selfPlay) AIResponseMove(AIStrength());
    UpdateGameMarks();
}

// ---------------------------------------------------------------- outside moves

void CChessPad::SetMoveInside(int move) {
    if (m_game.Play(move) != board::PlayResult::kPlayed) return;
    m_game.RestartRepetitionAfterCapture();
    // SetMove compares against this to see whether the move was played; a refused move leaves it
    // alone.
    m_state.lastMove = move;
    m_myTurn = true;
}

void CChessPad::SetMove(int move) {
    m_capturedPiece = m_position.squares[(move >> 8) & 0xFF];
    SetMoveInside(move);
    if (m_state.lastMove != move) return;
    m_animateMoves = true;
    DrawMoveOnBoard(move);
    PlaySound(board::SoundOfLastMove(m_position));
    UpdateGameMarks();
}
