// Child-process plumbing for engines: two pipes, a reader thread that owns the
// child, a queue of its lines with a condition variable for time-outs.
#include "EngineProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace engines {

namespace {

// How long "quit" is given before the engine is killed, and a write to an engine
// that reads nothing before it counts as gone.
constexpr int kQuitGraceMs = 1000;
constexpr int kWriteStallMs = 1000;

void CloseAll(std::initializer_list<int> fds) {
    for (int fd : fds) {
        if (fd >= 0) close(fd);
    }
}

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// In the child between fork and exec: only calls that are safe there. The child
// dies with the thread that started it, in a process group of its own (so that
// what it starts in turn can be killed with it), with default signals.
[[noreturn]] void RunChild(pid_t parent, int in, int out, int devNull, int report, char* const* args) {
#ifdef __linux__
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    // The parent may have died before the line above took effect.
    if (getppid() != parent) _exit(126);
    setpgid(0, 0);
    signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    execv(args[0], args);
    const int error = errno;
    (void)!write(report, &error, sizeof error);
    _exit(127);
}

}  // namespace

EngineProcess::~EngineProcess() { Stop(); }

bool EngineProcess::Start(const std::vector<std::string>& argv) {
    if (argv.empty() || Running() || !IsExecutableFile(argv[0])) return false;
    JoinReader();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.clear();
        startDone_ = startFailed_ = outputEnded_ = exited_ = false;
    }
    // A child that dies must not kill us with SIGPIPE on the next write.
    signal(SIGPIPE, SIG_IGN);
    reader_ = std::thread(&EngineProcess::ReaderMain, this, argv);
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return startDone_; });
    const bool started = !startFailed_;
    lock.unlock();
    if (!started) JoinReader();
    return started;
}

void EngineProcess::ReaderMain(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(&a[0]);
    args.push_back(nullptr);
    int in[2] = {-1, -1}, out[2] = {-1, -1}, report[2] = {-1, -1};
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const bool piped = devNull >= 0 && pipe2(in, O_CLOEXEC) == 0 && pipe2(out, O_CLOEXEC) == 0 &&
                       pipe2(report, O_CLOEXEC) == 0;
    const pid_t parent = getpid();
    const pid_t pid = piped ? fork() : -1;
    if (pid == 0) RunChild(parent, in[0], out[1], devNull, report[1], args.data());
    CloseAll({in[0], out[1], report[1], devNull});
    // The report pipe closes unread when exec succeeds; an error number comes when it fails.
    int error = 0;
    const bool execFailed = pid > 0 && read(report[0], &error, sizeof error) == sizeof error;
    CloseAll({report[0]});
    if (pid < 0 || execFailed) {
        if (execFailed) waitpid(pid, nullptr, 0);
        CloseAll({in[1], out[0]});
        std::lock_guard<std::mutex> lock(mutex_);
        startDone_ = startFailed_ = outputEnded_ = exited_ = true;
        changed_.notify_all();
        return;
    }
    fcntl(in[1], F_SETFL, fcntl(in[1], F_GETFL) | O_NONBLOCK);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pid_ = pid;
        toChild_ = in[1];
        startDone_ = true;
        changed_.notify_all();
    }
    ReadOutput(out[0]);
    close(out[0]);
    Reap(pid);
}

void EngineProcess::ReadOutput(int fd) {
    std::string partial;
    char chunk[4096];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            if (chunk[i] == '\n' || partial.size() >= kMaxLine) {
                if (!partial.empty() && partial.back() == '\r') partial.pop_back();
                Queue(std::move(partial));
                partial.clear();
                if (chunk[i] == '\n') continue;
            }
            partial += chunk[i];
        }
    }
    if (!partial.empty()) Queue(std::move(partial));
    std::lock_guard<std::mutex> lock(mutex_);
    outputEnded_ = true;
    changed_.notify_all();
}

void EngineProcess::Queue(std::string line) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (lines_.size() >= kMaxQueued) lines_.pop_front();
    lines_.push_back(std::move(line));
    changed_.notify_all();
}

// Waits for the child's exit without reaping it, then reaps it under the lock,
// so that Kill() never signals a process id the system has given to another.
void EngineProcess::Reap(pid_t pid) {
    siginfo_t info{};
    while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    std::lock_guard<std::mutex> lock(mutex_);
    waitpid(pid, nullptr, 0);
    pid_ = -1;
    exited_ = true;
    changed_.notify_all();
}

void EngineProcess::JoinReader() {
    if (reader_.joinable()) reader_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    CloseAll({toChild_});
    toChild_ = -1;
}

bool EngineProcess::Send(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (toChild_ < 0 || exited_) return false;
    const std::string text = line + "\n";
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(toChild_, text.data() + written, text.size() - written);
        if (n > 0) {
            written += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            // An engine that reads nothing for this long is not listening any more.
            pollfd pfd{toChild_, POLLOUT, 0};
            if (poll(&pfd, 1, kWriteStallMs) > 0) continue;
        }
        return false;
    }
    return true;
}

bool EngineProcess::ReadLine(std::string& line, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto ready = [this] { return !lines_.empty() || outputEnded_; };
    if (timeoutMs < 0)
        changed_.wait(lock, ready);
    else
        changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
    if (lines_.empty()) return false;
    line = std::move(lines_.front());
    lines_.pop_front();
    return true;
}

bool EngineProcess::WaitFor(const std::string& prefix, std::string& last, int timeoutMs,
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
        if (!ReadLine(line, left)) return false;
        if (lines != nullptr) lines->push_back(line);
        if (line.compare(0, prefix.size(), prefix) == 0) {
            last = line;
            return true;
        }
    }
}

void EngineProcess::CloseInput() {
    std::lock_guard<std::mutex> lock(mutex_);
    CloseAll({toChild_});
    toChild_ = -1;
}

bool EngineProcess::WaitExit(int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto gone = [this] { return exited_; };
    if (timeoutMs < 0)
        changed_.wait(lock, gone);
    else if (!changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), gone))
        return false;
    lock.unlock();
    JoinReader();
    return true;
}

void EngineProcess::Kill() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (pid_ <= 0 || exited_) return;
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);
}

void EngineProcess::Stop() {
    if (!reader_.joinable()) return;
    Send("quit");
    CloseInput();
    if (!WaitExit(kQuitGraceMs)) {
        Kill();
        WaitExit(-1);
    }
}

bool EngineProcess::Running() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !exited_;
}

bool EngineProcess::Drained() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return outputEnded_ && lines_.empty();
}

pid_t EngineProcess::Pid() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pid_;
}

bool Handshake(EngineProcess& engine, const std::vector<std::string>& setOptions, int timeoutMs) {
    std::string last;
    if (!engine.Send("uci") || !engine.WaitFor("uciok", last, timeoutMs)) return false;
    for (const std::string& option : setOptions) engine.Send(option);
    return engine.Send("isready") && engine.WaitFor("readyok", last, timeoutMs);
}

}  // namespace engines
