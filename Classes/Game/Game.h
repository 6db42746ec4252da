// CGame: a game of Xiangqi without a screen - the position being played, its
// record, who plays each side, and the rules applied to it: legal moves, the
// end-of-game verdicts after every move, take-backs through the record's own
// UndoMakeMove, and viewing an earlier position of the record. The board screen is
// its view and input; a test or a command-line tool drives it the same way.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Chess/Position.h"
#include "Game/GameJudge.h"

namespace pgn {
class PGNFile;
}

namespace board {

enum class PlayResult {
    kIllegal,            // not a move of the side to move
    kLeavesKingInCheck,  // a move of its pieces that leaves (or puts) its own king in check
    kPlayed,
};

class CGame {
public:
    CGame();
    ~CGame();
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    // ---- set-up: each starts a new record from the position
    // The standard start, Red giving up the pieces of handicap `comity` (0: none;
    // the data manager's COMITY_ values).
    void Start(int comity = 0);
    // A position given in FEN (a puzzle, a set-up position).
    void StartFromFen(const std::string& fen);
    // A game read from a record file, played on from its last position. False, the
    // game unchanged but for a record that could be read, when the file cannot be
    // read or its start is no position a game can reach.
    bool Load(const std::string& path);
    // The position back at the standard start, the record as it is.
    void ResetPosition();

    // ---- who plays each side: asked anew each time (the owner may change it any time)
    void SetComputerSides(std::function<bool(int side)> computerPlays);
    void SetComputerSides(bool red, bool black);
    bool IsComputerSide(int side) const;

    // ---- moves
    bool IsLegal(int move) const;
    // The squares the piece on `from` may move to, by the full rules.
    std::vector<int> LegalDestinations(int from);
    // The side to move has no move left (tried on the position, which ends as it was).
    bool IsMate();
    // Makes the move on the position and in the record.
    PlayResult Play(int move);
    // The verdict on the move `mover` (0 Red, 1 Black) just made; one that ends the
    // game becomes the record's result.
    Verdict Judge(int mover);
    // A puzzle's move budget: once the person on Red has made `moves` moves and none
    // of them ended the game, the game is lost at once (Black wins), `failText` being
    // its reason. 0 sets none. Kept through new positions until set again.
    void SetMoveBudget(int moves, const std::string& failText);
    // After a capture the repetition rules start again (the board's own judging does
    // this for offline games; moves from outside need it here).
    void RestartRepetitionAfterCapture();
    // Moves a person's take-back removes now: their last move and the computer's
    // replies after it (0 when there is none of theirs).
    int MovesToTakeBack() const;
    // Takes the last move back; false when there is none.
    bool TakeBack();
    // Drops the recorded moves after the first `ply` and plays on from there.
    void KeepFirstMoves(int ply);

    // ---- viewing the record's earlier positions (the game's own position is kept aside)
    void BeginViewing();
    // The position after the first `ply` recorded moves.
    void ViewPly(int ply);
    // Back to the game's position as it was when the viewing began.
    void EndViewing();

    // ---- state
    const Chess::PositionStruct& Position() const { return m_position; }
    pgn::PGNFile* Record() const { return m_record.get(); }
    int SideToMove() const { return m_position.side; }
    // Moves in the position's history (the record may hold more, see RecordLength).
    int HistoryLength() const { return m_position.gameMoveCount - 1; }
    int RecordLength() const;
    // The last move of the history, 0 when none.
    int LastMove() const;
    int Result() const;
    void SetResult(int result);

private:
    // A game that fills the position's game list restarts it (the perpetual-attack
    // rules only look a few moves back); the since-capture list never fills, the
    // no-capture limit ends the game first.
    void KeepHistoryRoom();
    // The record's position, which follows every move and take-back exactly.
    void TakeRecordPosition();

    Chess::PositionStruct m_position;
    std::unique_ptr<pgn::PGNFile> m_record;
    std::function<bool(int side)> m_computerPlays;
    int m_moveBudget = 0;
    std::string m_budgetFailText;
    std::unique_ptr<Chess::PositionStruct> m_kept;
};

}  // namespace board
