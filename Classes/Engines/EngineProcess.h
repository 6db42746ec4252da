// An engine running as a child process: start it, send lines, read lines with
// a time-out. The game and the tools use it to drive Fairy-Stockfish, MaxQi,
// any engine a player installed and our own front end; a dead or silent engine
// shows up as a failed read, never a hang.
//
// A reader thread starts the child and lives exactly as long as it: it reads
// the child's output into a queue (so an engine that talks while nobody asks
// never blocks on a full pipe) and reaps it when it exits. The child dies with
// that thread (the system's parent-death signal), so an engine never outlives
// the program, even when the program is killed; Stop() or the destructor ends
// it at once otherwise, and no zombie is left. Start, Stop and WaitExit belong
// to the thread that owns the object; Send, ReadLine and Kill may come from any.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace engines {

class EngineProcess {
public:
    EngineProcess() = default;
    ~EngineProcess();
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    // Runs argv[0] (a path) with the given arguments, its standard error thrown
    // away; false if it cannot be started (no such program, not executable).
    bool Start(const std::vector<std::string>& argv);
    bool Send(const std::string& line);
    // Next line without its end; false on end of output or after timeoutMs (< 0: wait for ever).
    bool ReadLine(std::string& line, int timeoutMs);
    // Reads until a line starting with prefix (returned in last); every line read goes to lines if given.
    bool WaitFor(const std::string& prefix, std::string& last, int timeoutMs, std::vector<std::string>* lines = nullptr);
    // Closes the process's input, as a program that goes away would.
    void CloseInput();
    // Waits up to timeoutMs for the process to exit by itself; true once it has (it is then reaped).
    bool WaitExit(int timeoutMs);
    // "quit", then waits a moment and kills the process if it is still there.
    void Stop();
    // Kills the process at once (an engine that no longer answers).
    void Kill();
    // True from a successful Start until the process has exited.
    bool Running() const;
    // True once the process has closed its output (or none runs) and every line was read.
    bool Drained() const;
    // The child's process id while it runs (-1 otherwise).
    pid_t Pid() const;

    // A line longer than this is cut there (the rest comes as further lines).
    static constexpr size_t kMaxLine = 64 * 1024;
    // Lines kept unread; older ones are dropped past it.
    static constexpr size_t kMaxQueued = 10000;

private:
    void ReaderMain(std::vector<std::string> argv);
    void ReadOutput(int fd);
    void Queue(std::string line);
    void Reap(pid_t pid);
    void JoinReader();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::thread reader_;
    std::deque<std::string> lines_;
    pid_t pid_ = -1;
    int toChild_ = -1;
    // Set by the reader: the child could not be started / has closed its output / was
    // reaped (both true while no child runs).
    bool startDone_ = false;
    bool startFailed_ = false;
    bool outputEnded_ = true;
    bool exited_ = true;
};

// "uci", engine options, "isready": the usual opening of a session; false if the engine does not answer.
bool Handshake(EngineProcess& engine, const std::vector<std::string>& setOptions, int timeoutMs);

}  // namespace engines
