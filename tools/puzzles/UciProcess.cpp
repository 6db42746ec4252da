// UciProcess: fork/exec with two pipes; the child's stderr goes to /dev/null.
#include "UciProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// Closing m_in flushes the buffered "quit" and gives the engine end of input; only then does
// waitpid block, without a time limit, until it exits. An object that was never started skips
// every step.
UciProcess::~UciProcess() {
    if (m_in) {
        std::fputs("quit\n", m_in);
        std::fclose(m_in);
    }
    if (m_out) std::fclose(m_out);
    if (m_pid > 0) waitpid(m_pid, nullptr, 0);
}

bool UciProcess::Start(const std::string& program) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0) return false;
    if (pipe(fromChild) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return false;
    }
    m_pid = fork();
    if (m_pid < 0) return false;
    if (m_pid == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDERR_FILENO);
        close(toChild[0]);
        close(toChild[1]);
        close(fromChild[0]);
        close(fromChild[1]);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves the stdio buffers copied from the parent
        // unflushed. Start has still returned true, so the failure shows up as ReadUntil finding
        // end of output.
        _exit(127);
    }
    close(toChild[0]);
    // While the parent held this write end, ReadUntil could never see end of output.
    close(fromChild[1]);
    signal(SIGPIPE, SIG_IGN);
    m_in = fdopen(toChild[1], "w");
    m_out = fdopen(fromChild[0], "r");
    return m_in && m_out;
}

bool UciProcess::Send(const std::string& line) {
    if (!m_in) return false;
    // The pipe stream is buffered, so without the flush the engine could wait for a command still
    // held here.
    return std::fputs((line + "\n").c_str(), m_in) >= 0 && std::fflush(m_in) == 0;
}

bool UciProcess::ReadUntil(const std::string& prefix, std::vector<std::string>& out) {
    if (!m_out) return false;
    char buffer[8192];
    while (std::fgets(buffer, sizeof buffer, m_out)) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        // Lines are appended to out and earlier contents stay.
        out.push_back(line);
        if (line.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}
