// The scene flow as the screens see it: every change of screen goes through here or
// through the title screen, with a fade; the constants below are the fade lengths.
// The screens do not know who builds the title and the game screens: the
// application registers the builders when it starts (Register), so a screen can
// leave for another without naming the application or the other modes' screens.
#pragma once

#include <functional>

#include "Platform/Layer.h"

namespace sceneflow {

constexpr float kFadeToTitle = 2.0f;               // from the browser and the offline game
constexpr float kFadeToTitleFromChallenge = 1.0f;  // the challenge menu's main-menu entry
constexpr float kFadeToBrowserFromChallenge = 1.0f;
constexpr float kFadeToChallenge = 0.0f;

// A game scene and the screen layer it holds.
struct GameScene {
    platform::Ptr<platform::Scene> scene;
    platform::Node* layer = nullptr;
};

// How the title and the game scenes are built. The game type is the data manager's
// emGameType; a builder returns an empty scene for a type without a screen or a
// screen that cannot be built.
struct Builders {
    std::function<platform::Ptr<platform::Scene>()> title;
    std::function<GameScene(int gameType)> game;
};
void Register(Builders builders);

// A new game scene of a type, not yet shown (the caller may add to it first).
GameScene BuildGame(int gameType);
// Replaces the running scene with a new title scene. False when it cannot be built.
bool ReplaceWithTitle(float fadeSeconds);
// Sets the current game type and replaces the running scene with a game scene of it.
bool ReplaceWithGame(int gameType, float fadeSeconds);

}  // namespace sceneflow
