// Game-scene factory and scene-flow helpers.
#include "Shell/GameScene.h"

#include "Challenge/ChallengeLayer.h"
#include "Challenge/ChallengeMainLayer.h"
#include "Data/DataManager.h"
#include "Offline/OfflineGameLayer.h"
#include "Platform/Director.h"
#include "Shell/GameApplication.h"
#include "Shell/MainScene.h"

// Construction and `init` are separate so that a failed `init` can be reported as null; the
// half-built scene is then released with the local pointer.
platform::Ptr<CGameScene> CGameScene::create(int gameType) {
    platform::Ptr<CGameScene> scene = platform::make<CGameScene>();
    if (!scene->init(gameType)) return nullptr;
    return scene;
}

bool CGameScene::init(int gameType) {
    // Runs before a layer is built, so the shared sprite frames are in the cache by then; once
    // they are loaded the call returns early.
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
    // A plain pointer that owns nothing: the layer lives on as a child of this scene.
    m_layer = layer;
    AddWorkQueuePump(this);
    return true;
}

namespace sceneflow {

bool ReplaceWithTitle(float fadeSeconds) {
    // The title is built before the director is touched, so a failure leaves the running scene in
    // place.
    platform::Ptr<CMainScene> title = CMainScene::create();
    if (!title) return false;
    platform::Director::getInstance()->replaceScene(title, fadeSeconds);
    return true;
}

bool ReplaceWithGame(int gameType, float fadeSeconds) {
    // The new screen reads the current type while it is being built; a screen that
    // cannot be built leaves the running one, and its type, as they were.
    datamanager::CDataManager* data = datamanager::CDataManager::ShareDataManager();
    // The offline fallback only fills the variable: without a data manager nothing is set or
    // restored.
    const datamanager::emGameType previous =
        data ? data->GetCurrentGameType() : datamanager::GAMETYPE_OFFLINE;
    if (data) data->SetCurrentType(static_cast<datamanager::emGameType>(gameType));
    platform::Ptr<CGameScene> scene = CGameScene::create(gameType);
    if (!scene) {
        if (data) data->SetCurrentType(previous);
        return false;
    }
    platform::Director::getInstance()->replaceScene(scene, fadeSeconds);
    return true;
}

}  // namespace sceneflow
