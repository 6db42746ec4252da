// zeroduz-engine: runs the UCI-style command loop on standard input, or
// "zeroduz-engine bench [depth]" to print the search's node signature and speed.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <unistd.h>

#include "Uci.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // Like the game: equal moves and book weights vary from run to run (bench seeds its own).
    srand48(static_cast<long>(time(nullptr)) ^ static_cast<long>(getpid()));
    uci::Session session(std::cout);
    if (argc >= 2 && std::strcmp(argv[1], "bench") == 0) {
        std::string command = "bench";
        if (argc >= 3) command += std::string(" ") + argv[2];
        session.Execute(command);
        return 0;
    }
    session.Loop(std::cin);
    return 0;
}
