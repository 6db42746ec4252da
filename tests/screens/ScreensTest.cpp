// The real screens in the offscreen window, started as the application starts
// itself, with a screenshot of each kept in build/artifacts/ for a person to look at.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "Data/DataManager.h"
#include "Offline/ResultLayer.h"
#include "Platform/Director.h"
#include "Platform/FileUtils.h"
#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Record/ChallengeInfo.h"
#include "Record/GameInfo.h"
#include "Shell/GameApplication.h"
#include "Shell/GameScene.h"
#include "Shell/MainScene.h"
#include "Util/AppPaths.h"
#include "tests/widgets/WidgetTestEnv.h"

namespace {

// Starts the whole application headless on an empty temporary directory, moves it forward by
// advancing the director's clock, and saves pictures into a directory whose path is a build
// definition. The fixture sets the data, card and writable paths before the launch and takes
// everything down afterwards, so each test begins with a first start. One test goes by a tap from
// the title to the hub; the other adds panels to the running scene by hand.
const std::string kArtifacts = ZERODUZ_ARTIFACTS_DIR;

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment; the dummy one is
        // only the default.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        m_dataDir = testenv::MakeTempDir();
        util::SetDataDirOverride(m_dataDir);
        util::SetCardDirOverride(m_dataDir);
        platform::FileUtils::getInstance()->setWritablePath(m_dataDir);
        platform::FileUtils::getInstance()->setCardRoot(m_dataDir);
        // The result is ignored because the directory is usually left from an earlier run. Only
        // the last level is created, so its parent must exist.
        mkdir(kArtifacts.c_str(), 0755);
        m_app = std::make_unique<GameApplication>();
        platform::DirectorOptions options;
        options.headless = true;
        // A failed ASSERT here ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_TRUE(Director()->init(options));
        ASSERT_TRUE(m_app->applicationDidFinishLaunching());
    }
    void TearDown() override {
        // The director goes down while the application object still exists, and the directory is
        // deleted last, after both are gone.
        Director()->shutdown();
        m_app.reset();
        std::string command = "rm -rf '" + m_dataDir + "'";
        (void)std::system(command.c_str());
    }
    static platform::Director* Director() { return platform::Director::getInstance(); }
    static void Shot(const std::string& name) {
        EXPECT_TRUE(Director()->saveScreenshot(kArtifacts + "/" + name + ".png")) << name;
    }
    // The first visible label showing exactly `text`, or null.
    static platform::Node* FindText(platform::Node* node, const std::string& text) {
        if (!node || !node->isVisible()) return nullptr;
        if (node->getText() == text) return node;
        for (auto& child : node->getChildren())
            if (platform::Node* found = FindText(child, text)) return found;
        return nullptr;
    }
    // The tap goes to the centre of the node's box on the screen instead of activating the item
    // directly. A failed ASSERT leaves only this helper, and the calling test goes on.
    static void TapNode(platform::Node* node) {
        ASSERT_NE(node, nullptr);
        testenv::Tap(node->getWorldBoundingBox().center());
    }

    std::unique_ptr<GameApplication> m_app;
    std::string m_dataDir;
};

TEST_F(ScreensTest, TitleScreenThenTheHub) {
    Director()->advance(0.1);
    EXPECT_GE(m_app->GetStartupMilliseconds(), 0);
    Director()->advance(1.0);
    Shot("title");
    auto* title = dynamic_cast<CMainScene*>(Director()->getRunningScene());
    ASSERT_NE(title, nullptr);
    // Relies on the layer being the first child of the scene.
    auto* layer = dynamic_cast<CMainLayer*>(title->getChildren()[0].get());
    ASSERT_NE(layer, nullptr);
    platform::Node* play =
        layer->GetSlidingContainer()->getChildren()[0]->getChildByTag(CMainLayer::kTagPlay);
    TapNode(play);
    // Leaves time for the change of scene to finish before the running scene is looked at.
    Director()->advance(3.0);
    EXPECT_NE(dynamic_cast<CGameScene*>(Director()->getRunningScene()), nullptr);
    EXPECT_EQ(datamanager::CDataManager::ShareDataManager()->GetCurrentGameType(),
              datamanager::GAMETYPE_CHALLENGE_LIST);
    Shot("hub");
}

// The panels no screen of this version opens yet (the move list opens them), and
// the result panel with a long draw reason, drawn for a look.
TEST_F(ScreensTest, InformationAndResultPanels) {
    Director()->advance(0.5);
    platform::Node* scene = Director()->getRunningScene();
    // The Ptr keeps the panel alive after removeFromParent below.
    platform::Ptr<CGameInfo> gameInfo = CGameInfo::create(true);
    ASSERT_NE(gameInfo, nullptr);
    scene->addChild(gameInfo);
    gameInfo->RefreshInfo();
    Director()->advance(0.1);
    Shot("game_info");
    // Taken away so that it does not show in the next picture.
    gameInfo->removeFromParent();

    platform::Ptr<CChallengeInfo> challengeInfo = CChallengeInfo::create();
    ASSERT_NE(challengeInfo, nullptr);
    scene->addChild(challengeInfo);
    challengeInfo->RefreshInfo();
    Director()->advance(0.1);
    Shot("challenge_info");
    challengeInfo->removeFromParent();

    platform::Ptr<CResultLayer> result = CResultLayer::create("超过40回合没有吃子，和棋");
    ASSERT_NE(result, nullptr);
    scene->addChild(result);
    Director()->advance(0.1);
    Shot("result_draw");
}

}  // namespace
