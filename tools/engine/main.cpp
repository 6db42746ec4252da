// zeroduz-engine: runs the engine front end on standard input and output, or
// "zeroduz-engine bench [depth]" to print the search's node signature and speed.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>

#include "Frontend.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // The reader thread must not flush the answers another thread is writing.
    std::cin.tie(nullptr);
    // Like the game: equal moves and book weights vary from run to run (bench seeds its own).
    srand48(static_cast<long>(time(nullptr)) ^ static_cast<long>(getpid()));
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
