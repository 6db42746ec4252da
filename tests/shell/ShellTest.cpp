// Shell services and the title screen: screen metrics, the advertising bridge,
// the effect switch, the scene factory's refusal of unknown types, and the timing
// of the title menu's slide-in.
#include "Data/DataManager.h"
#include "Platform/AudioEngine.h"
#include "Platform/Director.h"
#include "Services/GameManager.h"
#include "Services/MusicUtil.h"
#include "Services/ScreenLayout.h"
#include "Shell/GameApplication.h"
#include "Shell/GameScene.h"
#include "Shell/MainScene.h"
#include "Widgets/MaskUtil.h"
#include "tests/widgets/WidgetTestEnv.h"

namespace {

TEST(WindowUtilTest, MetricsFollowTheWindowSize) {
    struct Case {
        float w, h;
        float scaleX, scaleY, buttonScale, resolution;
    } cases[] = {
        {640, 960, 1, 1, 1, 1.5f},
        {1080, 1920, 1.6875f, 2.0f, 1.6875f, 1.7777778f},
        {1200, 960, 1.875f, 1, 1, 0.8f},
    };
    for (const Case& c : cases) {
        util::WindowUtil::DoInit(c.w, c.h);
        EXPECT_FLOAT_EQ(util::WindowUtil::scale_x, c.scaleX) << c.w;
        EXPECT_FLOAT_EQ(util::WindowUtil::scale_y, c.scaleY) << c.w;
        EXPECT_FLOAT_EQ(util::WindowUtil::button_scale, c.buttonScale) << c.w;
        EXPECT_FLOAT_EQ(util::WindowUtil::fResolution, c.resolution) << c.w;
        EXPECT_EQ(util::WindowUtil::base_size, platform::Size(640, 960));
    }
    EXPECT_FLOAT_EQ(util::WindowUtil::replaceSceneTimeChallenge, 1.45f);
    EXPECT_FLOAT_EQ(util::WindowUtil::fResolution5TO3, 5.0f / 3.0f);
    util::WindowUtil::DoInit(640, 960);
}

// A window at most as wide as tall keeps the portrait design; a wider one gets a
// landscape area as tall, as wide as its shape asks within the limits.
TEST(ScreenLayoutTest, TheDesignAreaFollowsTheWindowsShape) {
    const struct {
        float w, h, designW, designH;
    } cases[] = {
        {640, 960, 640, 960},  {1080, 1920, 640, 960}, {1000, 1000, 640, 960}, {1600, 900, 1707, 960},
        {1280, 1024, 1280, 960}, {3840, 1080, 1920, 960}, {1920, 1200, 1536, 960},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::DesignSizeFor(c.w, c.h), platform::Size(c.designW, c.designH)) << c.w << "x" << c.h;
    }
}

// Landscape: the board fills the height at the left; the panel's parts stand
// inside it, one above the other without overlapping; the analysis room sits
// beside the move list only where the panel is wide enough. Portrait: only the
// column, which is the whole screen.
TEST(ScreenLayoutTest, LandscapePartsShareThePanelBesideTheBoard) {
    const util::ScreenLayout portrait = util::ScreenLayout::For({640, 960});
    EXPECT_FALSE(portrait.landscape);
    EXPECT_EQ(portrait.column, platform::Rect(0, 0, 640, 960));

    for (float width : {1280.0f, 1707.0f, 1920.0f}) {
        const util::ScreenLayout l = util::ScreenLayout::For({width, 960});
        ASSERT_TRUE(l.landscape);
        EXPECT_EQ(l.column, platform::Rect((width - 640) / 2, 0, 640, 960)) << width;
        EXPECT_FLOAT_EQ(l.board.size.height, 960);
        EXPECT_FLOAT_EQ(l.board.size.width, 640 * l.boardScale);
        EXPECT_GT(l.side.getMinX(), l.board.getMaxX()) << width;
        EXPECT_LE(l.side.getMaxX(), width);
        for (const platform::Rect& part : {l.players, l.moves, l.buttons}) {
            EXPECT_GE(part.getMinX(), l.side.getMinX()) << width;
            EXPECT_LE(part.getMaxX(), l.side.getMaxX() + 0.01f) << width;
            EXPECT_GE(part.getMinY(), l.side.getMinY()) << width;
            EXPECT_LE(part.getMaxY(), l.side.getMaxY() + 0.01f) << width;
        }
        EXPECT_LT(l.moves.getMaxY(), l.players.getMinY()) << width;
        EXPECT_GT(l.moves.getMinY(), l.buttons.getMaxY()) << width;
        EXPECT_GT(l.moves.size.height, 7 * 46) << "room for a few full moves at " << width;
        const bool analysis = l.analysis.size.width > 0;
        EXPECT_EQ(analysis, width >= 1707) << width;
        if (analysis) {
            EXPECT_GT(l.analysis.getMinX(), l.moves.getMaxX());
            EXPECT_FLOAT_EQ(l.analysis.getMinY(), l.moves.getMinY());
        }
    }
}

TEST(GameManagerTest, AdvertsAreAskedForOnlyWhenTheHostTurnedThemOn) {
    GameManager* ads = GameManager::getInstance();
    EXPECT_EQ(ads->GetAdsEnabled(), 0);
    const int before = ads->GetAdRequestCount();
    ads->ShowAdIfEnabled();
    EXPECT_EQ(ads->GetAdRequestCount(), before);
    Java_com_zuvovaveruz_game_ZaravIradeDodivere_setMyVideoControl(1);
    EXPECT_EQ(ads->GetAdsEnabled(), 1);
    ads->ShowAdIfEnabled();
    EXPECT_EQ(ads->GetAdRequestCount(), before + 1);
    Java_com_zuvovaveruz_game_ZaravIradeDodivere_setMyVideoControl(0);
}

class ShellSceneTest : public testenv::SceneTest {
protected:
    void SetUp() override {
        testenv::SceneTest::SetUp();
        // Without the packaged database the first answer is null; the instance exists all the same.
        datamanager::CDataManager::ShareDataManager();
        m_data = datamanager::CDataManager::m_pDataManager;
        ASSERT_NE(m_data, nullptr);
        testenv::RegisterFrame("main_bg.png", 640, 960);
        testenv::RegisterFrame("logo.png", 400, 200);
        testenv::RegisterFrame("duiyi.png", 300, 100);
    }
    void TearDown() override {
        testenv::SceneTest::TearDown();
        datamanager::CDataManager::Release();
    }
    datamanager::CDataManager* m_data = nullptr;
};

TEST_F(ShellSceneTest, EffectSwitchFollowsSilentMode) {
    for (bool silent : {true, false}) {
        m_data->SetSilent(silent);
        util::MusicUtil::DoInit();
        EXPECT_EQ(util::MusicUtil::is_effect_music_on_, !silent);
    }
}

TEST_F(ShellSceneTest, UnknownGameTypesMakeNoScene) {
    for (int type : {-1, 3, 4, 99}) EXPECT_EQ(CGameScene::create(type), nullptr) << type;
}

TEST_F(ShellSceneTest, OnlyTheFirstTitleScreenSlidesInAtOnce) {
    m_data->SetIsFirstEnterMain(true);
    platform::Ptr<CMainScene> first = CMainScene::create();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(m_data->getIsFirstEnterMain());
    Director()->replaceScene(first);
    Advance(0.6);
    auto* layer = dynamic_cast<CMainLayer*>(first->getChildren()[0].get());
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->GetSlidingContainer()->getPositionX(), 640 - 315);

    // Coming back from a game: the menu waits for the fade (about 1.036 s).
    platform::Ptr<CMainScene> again = CMainScene::create();
    ASSERT_NE(again, nullptr);
    Director()->replaceScene(again);
    auto* layer2 = dynamic_cast<CMainLayer*>(again->getChildren()[0].get());
    Advance(1.0);
    platform::Node* container = layer2->GetSlidingContainer();
    EXPECT_FLOAT_EQ(container->getPositionX(), 2 * 640);
    // It comes in from the screen's edge: when it starts, the whole entry is
    // just past the right edge, and nothing clips it on the way in.
    const float half =
        container->getChildren()[0]->getChildByTag(CMainLayer::kTagPlay)->getBoundingBox().size.width / 2;
    float entered = container->getPositionX();
    for (int frame = 0; frame < 12 && entered == 2 * 640; ++frame) {
        Director()->stepFrame(1.f / 60);
        entered = container->getPositionX();
    }
    EXPECT_GT(entered - half, 640 - 40);
    EXPECT_LE(entered - half, 640);
    auto* clip = dynamic_cast<MaskUtil*>(container->getParent());
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->GetClipRect().size.width, 640);
    Advance(0.6);
    EXPECT_FLOAT_EQ(container->getPositionX(), 640 - 315);
}

// Counts the calls the work queue hands to the main thread.
class QueueTarget : public platform::Node {
public:
    void Ack(platform::Node*, void*) { ++calls; }
    int calls = 0;
};

TEST_F(ShellSceneTest, WorkQueueRunsOneCallPerFrameEvenDuringAFade) {
    GameApplication app;
    ASSERT_TRUE(app.InitServices());
    // Two scenes with a pump each, as while one fades into the other.
    AddWorkQueuePump(m_scene);
    platform::Ptr<platform::Node> second = platform::Node::create();
    AddWorkQueuePump(second);
    m_scene->addChild(second);
    platform::Ptr<QueueTarget> target = platform::make<QueueTarget>();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(PushWorkQ(target.get(), &QueueTarget::Ack, nullptr), 1);
    Director()->stepFrame(1 / 60.f);
    EXPECT_EQ(target->calls, 1);
    Director()->stepFrame(1 / 60.f);
    EXPECT_EQ(target->calls, 2);
    Director()->stepFrame(1 / 60.f);
    Director()->stepFrame(1 / 60.f);
    EXPECT_EQ(target->calls, 3);
}

TEST_F(ShellSceneTest, TitleSceneFailsWithoutItsPictures) {
    platform::SpriteFrameCache::getInstance()->removeSpriteFrames();
    platform::FileUtils::getInstance()->setResourceRoot(m_dataDir);  // no pictures there
    EXPECT_EQ(CMainScene::create(), nullptr);
    platform::FileUtils::getInstance()->setResourceRoot(util::GetResourcesDir());
}

}  // namespace
