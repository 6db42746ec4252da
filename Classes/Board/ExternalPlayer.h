// CExternalPlayer: an engine program the player chose (引擎管理) playing the
// computer's moves or giving hints, on the board's search workers. The program
// starts with the first search and thinks the seconds of its role a move; a
// move that is illegal in our rules, no answer within the think time and a
// margin, or a program that exits or talks nonsense ends its part for the rest
// of the game: the built-in engine searches the same position at once (the
// strength the job was given), and the board says why once the move is in.
// The program is ended when the player goes away.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Chess/Position.h"
#include "Data/Settings.h"
#include "Engines/EngineClient.h"
#include "Game/SearchJob.h"

namespace board {

class CExternalPlayer {
public:
    CExternalPlayer(const datamanager::ExternalEngine& engine, int thinkSeconds);
    ~CExternalPlayer();
    CExternalPlayer(const CExternalPlayer&) = delete;
    CExternalPlayer& operator=(const CExternalPlayer&) = delete;

    // On a worker: the engine's move in `pos`, or the built-in engine's within
    // `fallback` once the engine has failed. A cancelled job gets 0.
    int Search(Chess::PositionStruct& pos, const SearchLevel& fallback);

    // Main thread: the prompt that says why the built-in engine took over, once.
    bool TakeNotice(std::string& text);
    bool HasFailed() const;
    // The engine and its strength (EngineTitle).
    std::string Title() const;
    bool Plays(const datamanager::ExternalEngine& engine, int thinkSeconds) const;
    int ThinkSeconds() const { return m_thinkSeconds; }
    // The engine program's process while it runs (-1 otherwise), for tests.
    pid_t Pid() const;

    // How long past its think time an engine may take before it counts as silent.
    static constexpr int kMarginMs = 3000;

private:
    // The engine's move, 0 with the reason noted when it failed (or nothing noted when cancelled).
    int AskEngine(Chess::PositionStruct& pos);
    void NoteFailure(const char* text);

    const datamanager::ExternalEngine m_engine;
    const int m_thinkSeconds;
    std::mutex m_searchMutex;  // one search at a time
    std::unique_ptr<engines::EngineClient> m_client;
    std::string m_startFen;
    mutable std::mutex m_noticeMutex;
    bool m_failed = false;
    std::string m_notice;
    pid_t m_pid = -1;
};

// A searcher for the board's search jobs that asks the player.
CSearchJob::Searcher ExternalSearcher(std::shared_ptr<CExternalPlayer> player);

// The prompt that says why the built-in engine took over from a program that
// failed so ("引擎无响应，已改用内置引擎" ...); null for no failure or a cancelled search.
const char* FallbackText(engines::Failure failure);
// The prompt for an engine's move that is illegal in our rules.
const char* IllegalMoveText();

// The engine with its strength, for the record and the dialogs: "Fairy-Stockfish 11.1 (5 秒)",
// "Fairy-Stockfish 11.1 (5 秒，Skill Level 10)" with a strength option set.
std::string EngineTitle(const datamanager::ExternalEngine& engine, int thinkSeconds);

// The `EngineSpec` an engine entry is started with, thinking `thinkSeconds` a move.
engines::EngineSpec SpecOf(const datamanager::ExternalEngine& engine, int thinkSeconds);

}  // namespace board
