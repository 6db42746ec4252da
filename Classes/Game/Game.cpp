// The game without a screen: moves, verdicts, take-backs and viewing on the
// position and its record, which follow each other move for move.
#include "Game/Game.h"

#include <algorithm>

#include "Game/TakeBack.h"
#include "Pgn/FENUtils.h"
#include "Pgn/PGNFile.h"
#include "Util/Tool.h"

namespace board {

namespace {

// The squares Red's pieces leave by handicap: none, a cannon, a horse, both horses, a rook.
constexpr int kHandicapSquares[][2] = {{0, 0}, {0xA4, 0}, {0xC4, 0}, {0xC4, 0xCA}, {0xC3, 0}};
constexpr int kHandicapCount = sizeof kHandicapSquares / sizeof kHandicapSquares[0];

}  // namespace

CGame::CGame() : m_record(new pgn::PGNFile(false)) {
    m_position.Startup();
}

CGame::~CGame() = default;

void CGame::Start(int comity) {
    m_kept.reset();
    m_position.Startup();
    // Removed through the position so that its values and key stay in step.
    if (comity > 0 && comity < kHandicapCount) {
        for (int sq : kHandicapSquares[comity]) {
            if (sq != 0 && m_position.squares[sq] != 0) m_position.DelPiece(sq, m_position.squares[sq]);
        }
        m_position.SetIrrev();
        m_position.SetInitHistory();
    }
    m_record->tag.result = kResultNone;
    m_record->FromPosition(&m_position);
}

void CGame::StartFromFen(const std::string& fen) {
    m_kept.reset();
    m_position.Startup();
    pgn::FENUtils::FromFEN(&m_position, fen.c_str());
    m_record->FromPosition(&m_position);
    m_record->tag.result = kResultNone;
}

bool CGame::Load(const std::string& path) {
    // A position no game can reach (a side without its king...) is never played on.
    if (!Tool::FileExists(path) || m_record->Read(path.c_str()) == 0 || !m_record->ReadStatus().start.IsLegal())
        return false;
    m_kept.reset();
    TakeRecordPosition();
    return true;
}

void CGame::ResetPosition() {
    m_kept.reset();
    m_position.Startup();
}

void CGame::SetComputerSides(std::function<bool(int side)> computerPlays) {
    m_computerPlays = std::move(computerPlays);
}

void CGame::SetComputerSides(bool red, bool black) {
    m_computerPlays = [red, black](int side) { return side == 0 ? red : black; };
}

bool CGame::IsComputerSide(int side) const {
    return m_computerPlays && m_computerPlays(side);
}

bool CGame::IsLegal(int move) const {
    return m_position.LegalMove(move) != 0;
}

std::vector<int> CGame::LegalDestinations(int from) {
    int moves[ChessData::kMaxGenMoves];
    const int n = m_position.GenerateMoves(moves);
    std::vector<int> squares;
    for (int i = 0; i < n; ++i) {
        if ((moves[i] & 0xFF) == from && !m_position.LeavesKingAttacked(moves[i]))
            squares.push_back(moves[i] >> 8);
    }
    return squares;
}

bool CGame::IsMate() {
    return m_position.IsMate() != 0;
}

PlayResult CGame::Play(int move) {
    if (!IsLegal(move)) return PlayResult::kIllegal;
    KeepHistoryRoom();
    if (!m_position.MakeMove(move)) return PlayResult::kLeavesKingInCheck;
    m_record->SyncMakeMove(move);
    return PlayResult::kPlayed;
}

Verdict CGame::Judge(int mover) {
    Verdict verdict = JudgeAfterMove(m_position, mover);
    // The moves alternate, the last one Red's: Red made every other one from the end.
    const bool budgetSpent = m_moveBudget > 0 && mover == 0 && !IsComputerSide(0) &&
                             (HistoryLength() + 1) / 2 >= m_moveBudget;
    if (verdict.result == kResultNone && budgetSpent) {
        verdict.result = kResultBlackWins;
        verdict.text = m_budgetFailText;
    }
    if (verdict.result != kResultNone) m_record->tag.result = verdict.result;
    return verdict;
}

void CGame::SetMoveBudget(int moves, const std::string& failText) {
    m_moveBudget = std::max(0, moves);
    m_budgetFailText = failText;
}

void CGame::RestartRepetitionAfterCapture() {
    if (m_position.Captured()) m_position.SetIrrev();
}

int CGame::MovesToTakeBack() const {
    const bool personPlays[2] = {!IsComputerSide(0), !IsComputerSide(1)};
    return board::MovesToTakeBack(HistoryLength(), m_position.side, personPlays);
}

bool CGame::TakeBack() {
    if (HistoryLength() < 1) return false;
    m_record->SyncUndoMakeMove();
    TakeRecordPosition();
    return true;
}

void CGame::KeepFirstMoves(int ply) {
    m_kept.reset();
    while (RecordLength() > ply) m_record->SyncUndoMakeMove();
    // The moves that ended the game, if it was over, are gone with the others.
    m_record->tag.result = kResultNone;
    TakeRecordPosition();
}

void CGame::BeginViewing() {
    if (m_kept) return;
    m_kept = std::make_unique<Chess::PositionStruct>();
    m_kept->CopyFrom(m_position);
}

void CGame::ViewPly(int ply) {
    if (m_kept) m_record->PositionAfter(ply, &m_position);
}

void CGame::EndViewing() {
    if (!m_kept) return;
    m_position.CopyFrom(*m_kept);
    m_kept.reset();
}

int CGame::RecordLength() const {
    return static_cast<int>(m_record->manual.moves.size());
}

int CGame::LastMove() const {
    return HistoryLength() >= 1 ? m_position.gameMoves[m_position.gameMoveCount - 1].move : 0;
}

int CGame::Result() const {
    return m_record->tag.result;
}

void CGame::SetResult(int result) {
    m_record->tag.result = result;
}

void CGame::KeepHistoryRoom() {
    if (m_position.gameMoveCount >= ChessData::kMaxGameMoves - 1) m_position.SetInitHistory();
}

// The record's position never restarts its since-capture list; the board's does
// after every capture, so it is cut back as the board would have done.
void CGame::TakeRecordPosition() {
    m_record->ToPosition(&m_position);
    m_position.RestartSinceLastCapture();
}

}  // namespace board
