// Fuzzes the engine front end's command parser with arbitrary lines. Searches
// and the bench are left out (their cost depends on the depth asked for, not on
// parsing) except the smallest perft, which also answers for a refused
// position; everything else, malformed or not, must answer without crashing.
#include <cstdint>
#include <sstream>
#include <string>

#include "Frontend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ostringstream out;
    engine::Frontend session(out);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        const bool cheap = line == "go perft 1" || line == "go perft 2";
        if ((command == "go" && !cheap) || command == "bench") continue;
        if (!session.Execute(line)) break;
    }
    return 0;
}
