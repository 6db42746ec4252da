// The advertising bridge without an advertising host: requests are counted and
// logged, and the ads-enabled value is whatever the host callback last stored.
#include "Services/GameManager.h"

#include <SDL_log.h>

#include <cstdlib>

GameManager* GameManager::getInstance() {
    static GameManager instance;
    return &instance;
}

void GameManager::showInterstitialAd() {
    m_requests.fetch_add(1, std::memory_order_relaxed);
    // The host class has no "showInterstitialAd" method in this build.
    SDL_Log("showSp调用失败");
}

void GameManager::ShowAdIfEnabledWithChance(int percent) {
    if (GetAdsEnabled() && lrand48() % 100 < percent) showInterstitialAd();
}

extern "C" void Java_com_zuvovaveruz_game_ZaravIradeDodivere_setMyVideoControl(int enabled) {
    GameManager::getInstance()->SetAdsEnabled(enabled);
}
