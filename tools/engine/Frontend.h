// The engine front end: reads command lines on the calling thread and runs
// them in order on a worker, so that a search never stops the reading. The
// first command chooses the dialect ("xboard": CECP, "ucci": UCCI, anything
// else: our UCI-style commands); the dialect answers at once what must not
// wait behind a search ("stop", "quit", "isready" while thinking).
#pragma once

#include <atomic>
#include <iosfwd>
#include <memory>
#include <string>

#include "EngineCore.h"
#include "EngineIo.h"

namespace engine {

class Dialect {
public:
    virtual ~Dialect() = default;
    // Reader thread, for each line before it is queued: handles what cannot
    // wait. Returns false for a line fully answered here (not to be queued).
    // `workPending`: a search or perft is running or queued.
    virtual bool OnRead(const InputLine& line, bool workPending) = 0;
    // Whether the line starts work that keeps the worker busy (a search, perft, bench).
    virtual bool StartsWork(const InputLine& line) const = 0;
    // Worker: runs one line; false once the session is over.
    virtual bool Execute(const InputLine& line) = 0;
    // Reader thread, at the end of the input (the default lets the queued commands finish).
    virtual void OnInputEnded() {}
};

class Frontend {
public:
    explicit Frontend(std::ostream& out);
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    // Reads until "quit" or the end of the input. At the end of the input the
    // queued commands still run (unless the dialect takes it as "quit"); after
    // "quit" only quick ones do (searches and perft are skipped, a running one
    // ends at once).
    void Run(std::istream& in);
    // Runs one line at once on this thread (tests, fuzzers); false after "quit".
    bool Execute(const std::string& line);

    const Chess::PositionStruct& Position() const { return core_.Position(); }

private:
    // Picks the dialect for the session's first command.
    void ChooseDialect(const std::string& firstLine);

    Output out_;
    EngineCore core_;
    std::unique_ptr<Dialect> dialect_;
    uint64_t seq_ = 0;
    std::atomic<int> pendingWork_{0};
};

}  // namespace engine
