// The player's engine list (引擎管理) as data: the entry kept for a program that
// was recognised as an engine, the engines found on the machine that are not
// in the list yet, taking an entry out with the roles it held, and what the
// player is told after a program was tried.
#pragma once

#include <string>
#include <vector>

#include "Data/Settings.h"
#include "Engines/EngineDetect.h"

namespace settings {

// The entry for an engine as it introduced itself, with the strength options it offers.
datamanager::ExternalEngine EntryOf(const engines::EngineDescription& description);
// The index in the list of the entry for the program at `path`, -1 when there is
// none. Paths are compared as they are: a link to a program may be another
// program (a script that acts by the name it is started by).
int FindEngine(const datamanager::EngineRoles& roles, const std::string& path);
// The engine programs of `found` that the list does not hold.
std::vector<std::string> NotListed(const datamanager::EngineRoles& roles, const std::vector<std::string>& found);
// Takes out the entry at `index`: a role it held goes to the built-in engine,
// the roles of the entries after it follow them.
void RemoveEngine(datamanager::EngineRoles& roles, int index);
// "UCI", "UCCI", "xboard".
const char* ProtocolName(int protocol);
// What the player is told of the program `name` that was tried and is no engine of ours ("" for an engine).
std::string RefusalText(engines::DetectResult result, const std::string& name);

}  // namespace settings
