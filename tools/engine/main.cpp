// zeroduz-engine: runs the engine front end on standard input and output, or
// "zeroduz-engine bench [depth]" to print the search's node signature and speed.
// The first command chooses the dialect: "xboard", "ucci", else UCI-style.
#include <cstring>
#include <iostream>

#include "Frontend.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // The reader thread must not flush the answers another thread is writing.
    std::cin.tie(nullptr);
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "ZERoduz " ZERODUZ_VERSION "\n";
        return 0;
    }
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout
            << "ZERoduz " ZERODUZ_VERSION " - a xiangqi engine for GUIs and scripts\n"
            << "usage: zeroduz-engine            commands on standard input: the first one picks\n"
            << "                                 the protocol (xboard: CECP v2, ucci: UCCI, else UCI-style)\n"
            << "       zeroduz-engine bench [D]  the search's node signature and speed\n"
            << "       zeroduz-engine --help | --version\n";
        return 0;
    }
    engine::Frontend frontend(std::cout);
    if (argc >= 2 && std::strcmp(argv[1], "bench") == 0) {
        std::string command = "bench";
        if (argc >= 3) command += std::string(" ") + argv[2];
        frontend.Execute(command);
        return 0;
    }
    frontend.Run(std::cin);
    return 0;
}
