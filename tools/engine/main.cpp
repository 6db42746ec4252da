// zeroduz-engine: runs the UCI-style command loop on standard input.
#include <iostream>

#include "Uci.h"

int main() {
    std::ios::sync_with_stdio(false);
    uci::Session session(std::cout);
    session.Loop(std::cin);
    return 0;
}
