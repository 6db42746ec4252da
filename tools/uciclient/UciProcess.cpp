// Child-process plumbing for UCI engines: two pipes, poll() for time-outs.
#include "UciProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace uciclient {

namespace {

void ClosePipes(int a[2], int b[2]) {
    for (int fd : {a[0], a[1], b[0], b[1]}) close(fd);
}

}  // namespace

UciProcess::~UciProcess() { Stop(); }

// One object runs one process at a time: a second Start fails until Stop or WaitExit has reset
// pid_.
bool UciProcess::Start(const std::vector<std::string>& argv) {
    if (argv.empty() || pid_ > 0) return false;
    int in[2], out[2];
    if (pipe(in) != 0) return false;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return false;
    }
    std::vector<char*> args;
    // execv wants a null-terminated array of non-const pointers. They point into the caller's
    // strings, and the array is built before the fork so that the child need not allocate.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        ClosePipes(in, out);
        return false;
    }
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        ClosePipes(in, out);
        execv(args[0], args.data());
        // Only a failed execv gets here. Start has already succeeded in the parent, so the caller
        // notices it when a read reports end of output.
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    // Engines started later must not inherit these ends. A stray copy of the write end would keep
    // this engine from seeing end of input after CloseInput.
    fcntl(in[1], F_SETFD, FD_CLOEXEC);
    fcntl(out[0], F_SETFD, FD_CLOEXEC);
    // A child that dies must not kill us with SIGPIPE on the next write.
    signal(SIGPIPE, SIG_IGN);
    pid_ = pid;
    toChild_ = in[1];
    fromChild_ = out[0];
    // Drops output left over from an earlier process, which would otherwise be read as the new
    // engine's.
    buffer_.clear();
    return true;
}

bool UciProcess::Send(const std::string& line) {
    if (toChild_ < 0) return false;
    const std::string text = line + "\n";
    size_t written = 0;
    // write may accept only part of the text, so the loop continues from where it stopped. An
    // interrupted call is repeated; any other error ends in false.
    while (written < text.size()) {
        const ssize_t n = write(toChild_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

bool UciProcess::ReadLine(std::string& line, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Buffered text is served before the clock or the pipe is looked at. One read can bring
        // several lines, and they stay available even with a time-out of 0 or after the process
        // has been reaped.
        const size_t end = buffer_.find('\n');
        if (end != std::string::npos) {
            line = buffer_.substr(0, end);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            buffer_.erase(0, end + 1);
            return true;
        }
        if (fromChild_ < 0) return false;
        int wait = -1;
        if (timeoutMs >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // Time left is cut to whole milliseconds, so less than one counts as expired. With a
            // negative timeoutMs the deadline is ignored and poll waits for ever.
            if (left.count() <= 0) return false;
            wait = static_cast<int>(left.count());
        }
        pollfd pfd{fromChild_, POLLIN, 0};
        const int ready = poll(&pfd, 1, wait);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char chunk[4096];
        const ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // Zero means end of output. An unfinished last line stays in buffer_ and is not returned.
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

bool UciProcess::WaitFor(const std::string& prefix, std::string& last, int timeoutMs,
                         std::vector<std::string>* lines) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string line;
    for (;;) {
        int left = -1;
        if (timeoutMs >= 0) {
            left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        deadline - std::chrono::steady_clock::now())
                                        .count());
            if (left <= 0) return false;
        }
        // Each read gets only what remains of the total, so an engine that keeps printing cannot
        // stretch the wait: with 5000 ms allowed and 1200 used, the next read has at most 3800.
        // Lines read before a failure remain in lines.
        if (!ReadLine(line, left)) return false;
        if (lines != nullptr) lines->push_back(line);
        if (line.compare(0, prefix.size(), prefix) == 0) {
            last = line;
            return true;
        }
    }
}

void UciProcess::CloseInput() {
    if (toChild_ >= 0) close(toChild_);
    // Resetting the descriptor makes a second call harmless and later Sends fail.
    toChild_ = -1;
}

bool UciProcess::WaitExit(int timeoutMs) {
    if (pid_ <= 0) return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    // WNOHANG makes this a poll every 5 ms. On a time-out nothing is changed, so the process can
    // still be used or stopped.
    while (waitpid(pid_, &status, WNOHANG) != pid_) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    CloseInput();
    close(fromChild_);
    fromChild_ = -1;
    // Once reaped, the process number may be reused by the system, so it is forgotten here and
    // Stop will not signal a stranger.
    pid_ = -1;
    return true;
}

void UciProcess::Stop() {
    if (pid_ <= 0) return;
    // The result is ignored: a process that has already died still has to be reaped below.
    Send("quit");
    CloseInput();
    int status = 0;
    bool exited = false;
    // Up to 50 checks 20 ms apart give the engine about a second to leave by itself.
    for (int i = 0; i < 50 && !exited; ++i) {
        exited = waitpid(pid_, &status, WNOHANG) == pid_;
        if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!exited) {
        kill(pid_, SIGKILL);
        // SIGKILL cannot be caught or ignored, so this wait may block.
        waitpid(pid_, &status, 0);
    }
    close(fromChild_);
    fromChild_ = -1;
    pid_ = -1;
}

bool Handshake(UciProcess& engine, const std::vector<std::string>& setOptions, int timeoutMs) {
    std::string last;
    if (!engine.Send("uci") || !engine.WaitFor("uciok", last, timeoutMs)) return false;
    // Failed sends are not checked here, since the "isready" exchange fails too if the engine is
    // gone. timeoutMs applies to each of the two waits, so the whole handshake can take up to
    // twice as long.
    for (const std::string& option : setOptions) engine.Send(option);
    return engine.Send("isready") && engine.WaitFor("readyok", last, timeoutMs);
}

}  // namespace uciclient
