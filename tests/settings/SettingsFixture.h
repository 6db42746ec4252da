// A running scene with the game's real pictures and a data manager on a fresh
// directory, for the settings screens' tests.
#pragma once

#include <string>

#include "Platform/SpriteFrame.h"
#include "Services/MusicUtil.h"
#include "Util/Tool.h"
#include "tests/shell/DataSceneTest.h"

namespace testenv {

class SettingsTest : public DataSceneTest {
protected:
    void SetUp() override {
        DataSceneTest::SetUp();
        util::MusicUtil::DoInit();
        util::MusicUtil::setEffectsVolume();
        platform::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            "gamescene/chesspad/chesspad.plist");
    }
    void TearDown() override {
        DataSceneTest::TearDown();
        util::MusicUtil::is_effect_music_on_ = true;
    }
    std::string ConfigText() const {
        std::string text;
        Tool::ReadFile(m_data->GetConfigPath(), text);
        return text;
    }
    bool ConfigHas(const std::string& piece) const { return ConfigText().find(piece) != std::string::npos; }
    // Adds a panel to the scene and lets its entry slide end. The test keeps the panel,
    // which takes itself away when it closes.
    template <class T>
    platform::Ptr<T> Open(platform::Ptr<T> panel) {
        EXPECT_NE(panel, nullptr);
        if (!panel) return nullptr;
        m_scene->addChild(panel);
        Advance(0.5);
        return panel;
    }
};

}  // namespace testenv
