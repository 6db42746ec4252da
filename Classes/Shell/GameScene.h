// CGameScene: the scene factory of the game screens. The type is the data manager's
// emGameType: 0 the offline game, 1 the challenge browser (the hub), 2 challenge play.
// RegisterSceneFlow hands it and the title screen to the scene flow the screens
// change screen through.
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

// Registers the title screen and this factory as the scene flow's builders.
void RegisterSceneFlow();

// Adds a screen to its scene. A screen written for the portrait column stands,
// in a landscape area, in that column centred on the screen, over a background
// that fills the rest; one that lays itself out over the whole area (a game
// screen) is added as it is. Returns the node the screen was added to.
platform::Node* AddScreenToScene(platform::Scene* scene, platform::Node* screen, bool wholeArea);

// The design area turned between portrait and landscape: the metrics are taken
// again and the screen on show is built anew for it (a game continues from its
// kept record, the hub and the title start over).
void RebuildScreenForNewShape();
