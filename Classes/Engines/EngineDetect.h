// Finding and recognising engines: which of the well-known engine programs are
// installed, and what a program is: it is started and spoken to in UCI, UCCI
// and xboard in turn until one opens a session, then asked for a move from the
// start position, which must be a legal one (a chess engine, a program that
// merely echoes, or one without the xiangqi variant is no engine for us).
#pragma once

#include <string>
#include <vector>

#include "Engines/EngineClient.h"

namespace engines {

// One option the engine offers, as it describes it.
struct EngineOption {
    std::string name;
    std::string type;  // "spin", "check", "combo", "string", "button"
    long min = 0;
    long max = 0;
    std::string defaultValue;
    std::vector<std::string> choices;
};

// An engine as it introduced itself.
struct EngineDescription {
    std::string path;
    Protocol protocol = Protocol::kUci;
    std::string name;
    std::vector<EngineOption> options;
};

enum class DetectResult {
    kEngine,
    kCannotStart,  // no such file, or not a program that can run
    kNoAnswer,     // it runs but opens no session in any of the protocols
    kNotXiangqi,   // it speaks a protocol but offers no xiangqi or plays no legal move
};

// Starts the program at `path` and tells what it is; fills `description` for an engine.
DetectResult Detect(const std::string& path, EngineDescription& description);

// The options a session opens with; the name comes from the engine's greeting
// (its "id name" or myname feature), else the file's name.
void ReadGreeting(Protocol protocol, const std::vector<std::string>& greeting, EngineDescription& description);

// The well-known engine programs found in the folders of `searchPath` (a PATH
// value) and the usual places for games, each once (by its real path).
std::vector<std::string> FindInstalledEngines(const std::string& searchPath);

// The strength options an engine offers (a skill level, an Elo limit), as spins.
std::vector<EngineOption> StrengthOptions(const EngineDescription& description);
// The command that sets an option in the engine's protocol (UCI's Elo also turns its limit on).
std::vector<std::string> OptionCommands(Protocol protocol, const std::string& name, const std::string& value);

}  // namespace engines
