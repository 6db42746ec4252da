// Fuzzes the engine front end's command parsers with arbitrary lines, in each
// dialect (the first line picks it: "xboard", "ucci", else UCI-style).
// Searches are kept to one ply or left out (their cost depends on the depth
// asked for, not on parsing), and so is the bench; perft runs only at depths 1
// and 2. Everything else, malformed or not, must answer without crashing.
#include <cstdint>
#include <sstream>
#include <string>

#include "Frontend.h"

namespace {

// Whether the line may run: quick whatever the dialect makes of it.
bool Cheap(const std::string& line, const std::string& command, const std::string& dialect) {
    if (command == "bench") return false;
    if (dialect == "xboard") {
        // Depth and clock stay at one ply and a moment: moves and "go" think briefly.
        return command != "sd" && command != "st" && command != "level" && command != "time";
    }
    if (command != "go") return true;
    return line == "go perft 1" || line == "go perft 2" || line == "go depth 1";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ostringstream out;
    engine::Frontend session(out);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line, dialect;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (dialect.empty() && !command.empty()) {
            dialect = command;
            if (!session.Execute(line)) break;
            if (dialect == "xboard" && !(session.Execute("sd 1") && session.Execute("st 1"))) break;
            continue;
        }
        if (!Cheap(line, command, dialect)) continue;
        if (!session.Execute(line)) break;
        // "new" lifts the depth limit: the next move would think for the whole second.
        if (dialect == "xboard" && command == "new" && !session.Execute("sd 1")) break;
    }
    return 0;
}
