// The game-scene factory and its registration with the scene flow.
#include "Shell/GameScene.h"

#include <algorithm>
#include <utility>

#include "Challenge/ChallengeLayer.h"
#include "Challenge/ChallengeMainLayer.h"
#include "Data/DataManager.h"
#include "Offline/OfflineGameLayer.h"
#include "Platform/Director.h"
#include "Platform/Layer.h"
#include "Platform/Sprite.h"
#include "Services/SceneFlow.h"
#include "Services/ScreenLayout.h"
#include "Services/WindowUtil.h"
#include "Shell/GameApplication.h"
#include "Shell/MainScene.h"

// Builds the scene for a game type and supplies the scene flow with the means to change screens.
// Creation goes through init, which picks the layer, places it with AddScreenToScene and adds the
// pump node; an unknown type or a layer that cannot be made comes back as null. RegisterSceneFlow
// wraps this factory and the title's in builders, and RebuildScreenForNewShape relies on them
// being registered when it asks for a replacement screen.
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
    // The challenge list alone is a column screen; the offline game and challenge play pass true
    // and get the whole area.
    AddScreenToScene(this, layer, gameType != datamanager::GAMETYPE_CHALLENGE_LIST);
    // m_layer is a plain pointer and the local Ptr ends with this call, so it stays valid only
    // while the scene tree holds the layer.
    m_layer = layer;
    AddWorkQueuePump(this);
    return true;
}

platform::Node* AddScreenToScene(platform::Scene* scene, platform::Node* screen, bool wholeArea) {
    const util::ScreenLayout layout = util::ScreenLayout::Current();
    if (!layout.landscape || wholeArea) {
        scene->addChild(screen);
        return scene;
    }
    if (platform::Ptr<platform::Sprite> background = platform::Sprite::create("main_bg.png")) {
        const platform::Size image = background->getContentSize();
        background->setPosition(layout.screen.width / 2, layout.screen.height / 2);
        // The larger ratio covers the screen without distortion: a 640x960 image on a 1600x900
        // screen gives max(2.5, 0.94), so it is drawn 1600x2400 and overhangs at top and bottom.
        background->setScale(std::max(layout.screen.width / image.width, layout.screen.height / image.height));
        scene->addChild(background, -100);
    }
    // Beside the column the background is dimmed, so the column reads as the page it is.
    platform::Ptr<platform::LayerColor> shade =
        platform::LayerColor::create({0, 0, 0, 110}, layout.screen.width, layout.screen.height);
    scene->addChild(shade, -99);
    platform::Ptr<platform::Node> column = platform::Node::create();
    // The screen goes on laying itself out from (0, 0); the offset of this parent is what puts it
    // in the column.
    column->setPosition(layout.column.origin.x, layout.column.origin.y);
    scene->addChild(column);
    column->addChild(screen);
    return column;
}

void RebuildScreenForNewShape() {
    // Metrics come first because the new screen reads them while it is built; before any scene
    // runs, this is the only step.
    util::WindowUtil::DoInit();
    platform::Scene* shown = platform::Director::getInstance()->getRunningScene();
    if (shown == nullptr) return;
    datamanager::CDataManager* data = datamanager::CDataManager::m_pDataManager;
    if (dynamic_cast<CGameScene*>(shown) != nullptr && data != nullptr) {
        sceneflow::ReplaceWithGame(data->GetCurrentGameType(), 0);
    } else {
        sceneflow::ReplaceWithTitle(0);
    }
}

void RegisterSceneFlow() {
    sceneflow::Builders builders;
    builders.title = []() -> platform::Ptr<platform::Scene> { return CMainScene::create(); };
    builders.game = [](int gameType) {
        sceneflow::GameScene game;
        // On failure the GameScene goes back as constructed, with neither layer nor scene filled
        // in.
        if (platform::Ptr<CGameScene> scene = CGameScene::create(gameType)) {
            game.layer = scene->GetGameLayer();
            game.scene = scene;
        }
        return game;
    };
    sceneflow::Register(std::move(builders));
}
