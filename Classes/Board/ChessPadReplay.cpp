// CChessPad, the replay half: showing the positions of the game record one after
// another, back to the game's position afterwards, or going on from a position
// shown with the later moves dropped. The game keeps its own position aside
// while the board shows the replayed ones.
#include "Board/ChessPad.h"
#include "Data/DataManager.h"
#include "Game/BoardGeometry.h"
#include "Pgn/PGNFile.h"
#include "Services/MusicUtil.h"

namespace {

const char* const kStepSound = "sound/makemove.ogg";

}  // namespace

int CChessPad::GetRecordLength() const {
    return m_game.RecordLength();
}

bool CChessPad::BeginReplay() {
    if (m_replaying) return true;
    if (m_undoInProgress) return false;
    AbandonSearch(true);
    HideHint();
    unschedule(&CChessPad::PlayDelayedSound);
    m_game.BeginViewing();
    m_gameState = m_state;
    ClearSelection();
    m_selMarker->setVisible(false);
    HideDestinations();
    m_replaying = true;
    m_replayPly = GetRecordLength();
    UpdateGameMarks();
    return true;
}

void CChessPad::ShowReplayPly(int ply, bool slide) {
    if (!m_replaying) return;
    const int length = GetRecordLength();
    ply = ply < 0 ? 0 : (ply > length ? length : ply);
    if (ply == m_replayPly) return;
    const bool oneOn = slide && ply == m_replayPly + 1;
    const int move = ply > 0 ? m_pgn->manual.moves[ply - 1] : 0;
    // The piece the move takes, for the fading capture effect, before the squares change.
    m_capturedPiece = oneOn ? m_position.squares[(move >> 8) & 0xFF] : 0;
    m_game.ViewPly(ply);
    m_replayPly = ply;
    m_state.lastMove = move;
    // The end of a finished game shows as it ended.
    m_state.gameOver = ply == length && m_gameState.gameOver;
    if (oneOn) {
        m_animateMoves = true;
        DrawMoveOnBoard(move);
        UpdateGameMarks();
        PlaySound(board::SoundOfLastMove(m_position));
        return;
    }
    RemoveAllPieceSprites();
    HideAllMarkers();
    DrawBoard();
    util::MusicUtil::PlayEffectMusic(kStepSound);
}

void CChessPad::EndReplay() {
    if (!m_replaying) return;
    m_game.EndViewing();
    // The board may have been turned round meanwhile.
    const bool flipped = m_state.flipped;
    m_state = m_gameState;
    m_state.flipped = flipped;
    ResumeGame();
}

void CChessPad::ContinueFromReplay() {
    if (!m_replaying) return;
    const int keep = m_replayPly;
    if (keep == GetRecordLength()) {
        // Nothing comes after the position shown: the game simply goes on.
        EndReplay();
        return;
    }
    m_game.KeepFirstMoves(keep);
    const bool flipped = m_state.flipped;
    m_state = m_gameState;
    m_state.flipped = flipped;
    m_state.gameOver = false;
    m_state.lastMove = keep > 0 ? m_pgn->manual.moves[keep - 1] : 0;
    ResumeGame();
    m_moveNTF(0);
}
