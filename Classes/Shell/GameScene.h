// CGameScene: the scene factory of the game screens. The type is the data manager's
// emGameType: 0 the offline game, 1 the challenge browser (the hub), 2 challenge play.
// Every change of screen goes through here or through CMainScene, with a fade; the
// helpers below hold the fade lengths of the scene flow.
#pragma once

#include "Platform/Layer.h"

class CGameScene : public platform::Scene {
public:
    // Null for a type without a screen, or when the screen cannot be built.
    static platform::Ptr<CGameScene> create(int gameType);

    // The layer the scene holds.
    platform::Node* GetGameLayer() const { return m_layer; }

private:
    bool init(int gameType);
    platform::Node* m_layer = nullptr;
};

namespace sceneflow {

constexpr float kFadeToTitle = 2.0f;               // from the browser and the offline game
constexpr float kFadeToTitleFromChallenge = 1.0f;  // the challenge menu's main-menu entry
constexpr float kFadeToBrowserFromChallenge = 1.0f;
constexpr float kFadeToChallenge = 0.0f;

// Replaces the running scene with a new title scene. False when it cannot be built.
bool ReplaceWithTitle(float fadeSeconds);
// Sets the current game type and replaces the running scene with a game scene of it.
bool ReplaceWithGame(int gameType, float fadeSeconds);

}  // namespace sceneflow
