// Hearing by measurement: the samples SDL_mixer mixes after a click of the sound
// panel, on SDL's dummy audio driver. A click is silent with silent mode on or the
// click sound 关闭, and its loudness follows the volume; silent mode leaves the
// background music playing.
#include <chrono>
#include <thread>

#include "Platform/AudioEngine.h"
#include "Settings/VoiceSetMenuLayer.h"
#include "tests/settings/SettingsFixture.h"

namespace {

class SettingsAudioTest : public testenv::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        m_audio = platform::AudioEngine::getInstance();
        if (!m_audio->isAvailable()) GTEST_SKIP() << "no audio driver";
        m_audio->setMixMetering(true);
    }
    void TearDown() override {
        if (m_audio) {
            m_audio->setMixMetering(false);
            m_audio->end();
        }
        SettingsTest::TearDown();
    }
    // The loudest sample of the next quarter second of mixing (the click lasts less),
    // after whatever was playing has ended.
    float PeakOfNextMix() {
        platform::AudioEngine::MixLevel level;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (level.samples < kQuarterSecond && std::chrono::steady_clock::now() < give_up) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const platform::AudioEngine::MixLevel more = m_audio->takeMixLevel();
            level.samples += more.samples;
            level.peak = std::max(level.peak, more.peak);
        }
        EXPECT_GE(level.samples, kQuarterSecond) << "the mixer did not run";
        return level.peak;
    }
    void Quiet() {
        m_audio->stopAllEffects();
        PeakOfNextMix();
    }
    // Opens the sound panel, lets `change` act on it, and measures the click of 确定.
    float ClickOfOk(const std::function<void(CVoiceSetMenuLayer*)>& change) {
        platform::Ptr<CVoiceSetMenuLayer> panel = CVoiceSetMenuLayer::create();
        EXPECT_NE(panel, nullptr);
        if (!panel) return -1;
        m_scene->addChild(panel);
        change(panel);
        Quiet();
        panel->GetItem(CVoiceSetMenuLayer::kTagOk)->activate();
        return PeakOfNextMix();
    }

    static constexpr long kQuarterSecond = 44100 / 4 * 2;  // stereo samples
    platform::AudioEngine* m_audio = nullptr;
};

TEST_F(SettingsAudioTest, ClickIsSilentWhenSilentOrOffAndFollowsTheVolume) {
    const float full = ClickOfOk([](CVoiceSetMenuLayer*) {});
    EXPECT_GT(full, 0.2f);
    const float quarter = ClickOfOk([](CVoiceSetMenuLayer* p) { p->GetSlider()->setValue(0.25f); });
    EXPECT_NEAR(quarter / full, 0.25f, 0.02f);
    const float none = ClickOfOk([](CVoiceSetMenuLayer* p) { p->GetSlider()->setValue(0); });
    EXPECT_EQ(none, 0);

    const float off = ClickOfOk([](CVoiceSetMenuLayer* p) {
        p->GetSlider()->setValue(1);
        for (int k = 0; k < 4; ++k) p->GetItem(CVoiceSetMenuLayer::kTagClickSound)->activate();
    });
    EXPECT_EQ(off, 0) << "click sound 关闭";
    EXPECT_EQ(m_data->GetClickSoundIndex(), 4);

    const float silent = ClickOfOk([](CVoiceSetMenuLayer* p) {
        p->GetItem(CVoiceSetMenuLayer::kTagClickSound)->activate();  // back to 声音1
        p->GetItem(CVoiceSetMenuLayer::kTagSilent)->activate();
    });
    EXPECT_EQ(silent, 0) << "silent mode";
    EXPECT_TRUE(m_data->GetSilent());
    EXPECT_EQ(m_data->GetClickSoundIndex(), 0);
}

TEST_F(SettingsAudioTest, SilentModeKeepsTheBackgroundMusic) {
    m_audio->playBackgroundMusic("sound/bg_music.mp3", true);
    const float music =
        ClickOfOk([](CVoiceSetMenuLayer* p) { p->GetItem(CVoiceSetMenuLayer::kTagSilent)->activate(); });
    EXPECT_FALSE(util::MusicUtil::is_effect_music_on_);
    EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
    EXPECT_GT(music, 0.01f);
    m_audio->stopBackgroundMusic();
    EXPECT_EQ(PeakOfNextMix(), 0);
}

}  // namespace
