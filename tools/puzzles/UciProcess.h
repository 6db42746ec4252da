// UciProcess: a chess engine run as a child process and spoken to over pipes
// (one command per line in, lines out). The puzzle maker uses it for Fairy-Stockfish
// and for our own engine front end.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

class UciProcess {
public:
    UciProcess() = default;
    ~UciProcess();
    UciProcess(const UciProcess&) = delete;
    UciProcess& operator=(const UciProcess&) = delete;

    bool Start(const std::string& program);
    bool Send(const std::string& line);
    // Reads lines until one starts with prefix; all lines read (that one last) go to out.
    // False when the engine closed its output first.
    bool ReadUntil(const std::string& prefix, std::vector<std::string>& out);
    bool Running() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
    FILE* m_in = nullptr;   // engine's standard input
    FILE* m_out = nullptr;  // engine's standard output
};
