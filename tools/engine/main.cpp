// zeroduz-engine: runs the UCI-style command loop on standard input, or
// "zeroduz-engine bench [depth]" to print the search's node signature and speed.
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "Uci.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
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
