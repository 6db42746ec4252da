// Moving from one puzzle to the previous or the next one of its collection, as the
// challenge menu and the result dialog do: the current level changes and the play
// screen is told to load it through "ResetChallenge"; at either end of the collection
// the level stays and a prompt says so.
#pragma once

#include "Platform/Node.h"

namespace challenge {

// Observed by the play screen: load the current level again.
constexpr const char* kEventResetChallenge = "ResetChallenge";
constexpr const char* kFirstLevelPrompt = "已是第一关!";
constexpr const char* kLastLevelPrompt = "已是最后一关!";

// The next level of the cached list becomes current. After the last one the
// collection is recorded as finished, the level stays and the prompt shows over `screen`.
void GoToNextLevel(platform::Node* screen);
// The previous level becomes current; on the first one the prompt shows over `screen`.
void GoToPreviousLevel(platform::Node* screen);

}  // namespace challenge
