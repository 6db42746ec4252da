// The registered scene builders and the changes of screen made with them.
#include "Services/SceneFlow.h"

#include <utility>

#include "Data/DataManager.h"
#include "Platform/Director.h"

namespace sceneflow {

namespace {

Builders& Registered() {
    static Builders builders;
    return builders;
}

}  // namespace

void Register(Builders builders) { Registered() = std::move(builders); }

GameScene BuildGame(int gameType) {
    const Builders& builders = Registered();
    if (!builders.game) return {};
    return builders.game(gameType);
}

bool ReplaceWithTitle(float fadeSeconds) {
    const Builders& builders = Registered();
    platform::Ptr<platform::Scene> title = builders.title ? builders.title() : nullptr;
    if (!title) return false;
    platform::Director::getInstance()->replaceScene(title, fadeSeconds);
    return true;
}

bool ReplaceWithGame(int gameType, float fadeSeconds) {
    // The new screen reads the current type while it is being built; a screen that
    // cannot be built leaves the running one, and its type, as they were.
    datamanager::CDataManager* data = datamanager::CDataManager::ShareDataManager();
    const datamanager::emGameType previous =
        data ? data->GetCurrentGameType() : datamanager::GAMETYPE_OFFLINE;
    if (data) data->SetCurrentType(static_cast<datamanager::emGameType>(gameType));
    GameScene game = BuildGame(gameType);
    if (!game.scene) {
        if (data) data->SetCurrentType(previous);
        return false;
    }
    platform::Director::getInstance()->replaceScene(game.scene, fadeSeconds);
    return true;
}

}  // namespace sceneflow
