// Test scaffolding for the screens and widgets: a director without a window on the
// simulated clock, a running empty scene, a fresh data directory, and plain
// coloured sprite frames registered under the names the code asks for, so a test
// needs no packaged pictures.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Platform/Director.h"
#include "Platform/FileUtils.h"
#include "Platform/Layer.h"
#include "Platform/SpriteFrame.h"
#include "Platform/Texture.h"
#include "Services/WindowUtil.h"
#include "Util/AppPaths.h"

namespace testenv {

// A tap (touch down and up) at a point of the design space.
inline void Tap(platform::Vec2 at) {
    platform::Director::getInstance()->injectTouchBegan(1, at);
    platform::Director::getInstance()->injectTouchEnded(1, at);
}

// Registers a w x h frame under `name` in the sprite-frame cache.
inline void RegisterFrame(const std::string& name, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 120, 80, 40, 255));
    platform::Ptr<platform::Texture> texture = platform::Texture::createFromSurface(surface);
    platform::Ptr<platform::SpriteFrame> frame =
        platform::SpriteFrame::create(texture, platform::Rect(0, 0, w, h));
    platform::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
}

// A fresh temporary directory (removed by the fixture).
inline std::string MakeTempDir() {
    char pattern[] = "/tmp/zeroduz-test-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? std::string(dir) + "/" : std::string();
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        m_dataDir = MakeTempDir();
        ASSERT_FALSE(m_dataDir.empty());
        util::SetDataDirOverride(m_dataDir);
        util::SetCardDirOverride(m_dataDir + "card/");
        platform::FileUtils::getInstance()->setWritablePath(m_dataDir);
        platform::FileUtils::getInstance()->setCardRoot(m_dataDir + "card/");
        platform::DirectorOptions options;
        options.createWindow = false;
        options.simulatedClock = true;
        ASSERT_TRUE(Director()->init(options));
        util::WindowUtil::DoInit(640, 960);
        m_scene = platform::Scene::create();
        Director()->runWithScene(m_scene);
    }
    void TearDown() override {
        Director()->shutdown();
        m_scene.reset();
        std::string command = "rm -rf '" + m_dataDir + "'";
        (void)std::system(command.c_str());
    }

    static platform::Director* Director() { return platform::Director::getInstance(); }
    // Runs frames of the simulated clock covering `seconds`.
    static void Advance(double seconds) { Director()->advance(seconds); }
    static void Tap(platform::Vec2 at) { testenv::Tap(at); }

    platform::Ptr<platform::Scene> m_scene;
    std::string m_dataDir;
};

}  // namespace testenv
