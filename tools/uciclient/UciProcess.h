// A UCI engine running as a child process: start it, send lines, read lines
// with a time-out. The tools use it to drive Fairy-Stockfish and our own
// front end; a dead or silent engine shows up as a failed read, never a hang.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace uciclient {

class UciProcess {
public:
    UciProcess() = default;
    ~UciProcess();
    UciProcess(const UciProcess&) = delete;
    UciProcess& operator=(const UciProcess&) = delete;

    // Runs argv[0] with the given arguments; false if it cannot be started.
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
    bool Running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
};

// "uci", engine options, "isready": the usual opening of a session; false if the engine does not answer.
bool Handshake(UciProcess& engine, const std::vector<std::string>& setOptions, int timeoutMs);

}  // namespace uciclient
