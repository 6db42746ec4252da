// The game-scene factory and its registration with the scene flow.
#include "Shell/GameScene.h"

#include <utility>

#include "Challenge/ChallengeLayer.h"
#include "Challenge/ChallengeMainLayer.h"
#include "Data/DataManager.h"
#include "Offline/OfflineGameLayer.h"
#include "Services/SceneFlow.h"
#include "Shell/GameApplication.h"
#include "Shell/MainScene.h"

platform::Ptr<CGameScene> CGameScene::create(int gameType) {
    platform::Ptr<CGameScene> scene = platform::make<CGameScene>();
    if (!scene->init(gameType)) return nullptr;
    return scene;
}

bool CGameScene::init(int gameType) {
    CMainScene::InitCommonRes();
    platform::Ptr<platform::Node> layer;
    switch (gameType) {
        case datamanager::GAMETYPE_OFFLINE:
            layer = COfflineGameLayer::Create();
            break;
        case datamanager::GAMETYPE_CHALLENGE_LIST:
            layer = CChallengeMainLayer::create();
            break;
        case datamanager::GAMETYPE_CHALLENGE:
            layer = CChallengeLayer::create();
            break;
        default:
            return false;
    }
    if (!layer) return false;
    addChild(layer);
    m_layer = layer;
    AddWorkQueuePump(this);
    return true;
}

void RegisterSceneFlow() {
    sceneflow::Builders builders;
    builders.title = []() -> platform::Ptr<platform::Scene> { return CMainScene::create(); };
    builders.game = [](int gameType) {
        sceneflow::GameScene game;
        if (platform::Ptr<CGameScene> scene = CGameScene::create(gameType)) {
            game.layer = scene->GetGameLayer();
            game.scene = scene;
        }
        return game;
    };
    sceneflow::Register(std::move(builders));
}
