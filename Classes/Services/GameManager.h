// GameManager: the bridge to the host's interstitial advertisements. This build
// runs without an advertising host: the ads-enabled value stays 0 unless the host
// callback sets it, and a request to show an advertisement only writes a log line.
#pragma once

#include <atomic>

class GameManager {
public:
    static GameManager* getInstance();

    // Asks the host to show a full-screen advertisement. There is no host method
    // here, so the request is logged and dropped.
    void showInterstitialAd();
    // Asks for an advertisement only when the host has turned advertising on.
    void ShowAdIfEnabled() {
        if (GetAdsEnabled()) showInterstitialAd();
    }
    // The same, for one draw in a hundred below `percent` (a draw is made only when
    // advertising is on, so the game's random sequence is the same without a host).
    void ShowAdIfEnabledWithChance(int percent);

    // Non-zero when the host has turned advertising on; screens ask for ads only then.
    int GetAdsEnabled() const { return m_adsEnabled.load(std::memory_order_relaxed); }
    void SetAdsEnabled(int enabled) { m_adsEnabled.store(enabled, std::memory_order_relaxed); }

    // Number of requests made so far (lets the screens' tests see when one was asked for).
    int GetAdRequestCount() const { return m_requests.load(std::memory_order_relaxed); }

private:
    GameManager() = default;

    std::atomic<int> m_adsEnabled{0};
    std::atomic<int> m_requests{0};
};

// Native callback by which the host turns advertising on; may arrive on the host's
// thread, so it only stores the value.
extern "C" void Java_com_zuvovaveruz_game_ZaravIradeDodivere_setMyVideoControl(int enabled);
