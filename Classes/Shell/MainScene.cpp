// Title scene and title layer.
#include "Shell/MainScene.h"

#include "Data/DataManager.h"
#include "Platform/Actions.h"
#include "Platform/AudioEngine.h"
#include "Platform/Director.h"
#include "Platform/SpriteFrame.h"
#include "Services/MusicUtil.h"
#include "Services/SceneFlow.h"
#include "Services/WindowUtil.h"
#include "Shell/GameApplication.h"
#include "Shell/GameScene.h"
#include "Util/Tool.h"
#include "Widgets/MaskUtil.h"
#include "Widgets/MenuItemFactory.h"

namespace {

// Builds the title screen and loads the sprite sheets it shares with the game scenes. The scene
// loads the sheets, creates the layer, then clears the data manager's first-entry flag, which the
// layer has read by then to choose between sliding its button in at once and after a delay. The
// button sits in a clipped container parked off screen until StartSlide moves it, and a tap on it
// goes through the scene flow to the challenge list.
bool g_bInitCommon = false;

const char* const kCommonSheets[] = {
    "common/common.plist",       "common/common2.plist", "common/setting.plist", "mainscene/mainscene.plist",
    "challenge/challenge.plist", "common/xiugai.plist",  "common/newpic.plist",
};

const char* const kBackgroundMusic = "sound/bg_music.mp3";

// Callers accept null: without a data manager the title still opens and its button slides in at
// once.
datamanager::CDataManager* Data() {
    return datamanager::CDataManager::ShareDataManager();
}

}  // namespace

// ---------------------------------------------------------------- CMainScene

void CMainScene::InitCommonRes() {
    // The frames go when the director shuts down (tests start it again).
    platform::SpriteFrameCache* cache = platform::SpriteFrameCache::getInstance();
    // The flag alone is not enough, since an emptied cache needs its sheets again; this one frame
    // stands for the whole set.
    if (g_bInitCommon && cache->getSpriteFrameByName("popupwindow.png")) return;
    g_bInitCommon = true;
    for (const char* sheet : kCommonSheets) {
        // A sheet that fails is logged and the rest still load, so one missing file does not stop
        // the title from being built.
        if (!cache->addSpriteFramesWithFile(sheet))
            WriteLog("CMainScene: sprite sheet %s cannot be loaded", sheet);
    }
}

platform::Ptr<CMainScene> CMainScene::create() {
    platform::Ptr<CMainScene> scene = platform::make<CMainScene>();
    if (!scene->init()) return nullptr;
    return scene;
}

bool CMainScene::init() {
    InitCommonRes();
    platform::Ptr<CMainLayer> layer = CMainLayer::create();
    if (!layer) return false;
    layer->setPosition(0, 0);
    AddScreenToScene(this, layer, false);
    AddWorkQueuePump(this);
    // Must follow the layer's creation: cleared earlier, the flag would make the very first title
    // wait about 1.04 s for a fade that never happened.
    if (datamanager::CDataManager* data = Data()) data->SetIsFirstEnterMain(false);
    return true;
}

// ---------------------------------------------------------------- CMainLayer

platform::Ptr<CMainLayer> CMainLayer::create() {
    platform::Ptr<CMainLayer> layer = platform::make<CMainLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool CMainLayer::init() {
    using util::WindowUtil;
    platform::AudioEngine* audio = platform::AudioEngine::getInstance();
    audio->preloadBackgroundMusic(kBackgroundMusic);
    audio->playBackgroundMusic(kBackgroundMusic, true);

    platform::Ptr<platform::Sprite> background = platform::Sprite::create("main_bg.png");
    platform::Ptr<platform::Sprite> logo = platform::Sprite::create("logo.png");
    platform::Ptr<platform::MenuItemSprite> play =
        CreateMenuItemSpriteEx("duiyi.png", "duiyi.png", "duiyi.png", this, &CMainLayer::MenuCall);
    // Checked before anything is attached, so the code below can use all three without further
    // tests.
    if (!background || !logo || !play) return false;

    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    // Each axis has its own scale, so the image is stretched to the screen rather than cropped.
    background->setScale(WindowUtil::scale_x, WindowUtil::scale_y);
    addChild(background, -1);

    logo->setAnchorPoint({0.5f, 0.5f});
    // The leading float keeps 14 / 19 from being an integer division: at scale_y 1 this is 707.4 +
    // 80 = 787.4. The 80 is not scaled.
    logo->setPosition(WindowUtil::width * 0.5f, 960.0f * 14 / 19 * WindowUtil::scale_y + 80);
    logo->setScale(WindowUtil::button_scale);
    addChild(logo, -1);

    play->setTag(kTagPlay);
    play->setScale(1.1f * WindowUtil::button_scale);
    // With x at 0 here and in the menu, the container's x alone decides where the button stands
    // across the screen; y is 480 at scale_y 1.
    play->setPosition(0, 960.0f * 3 / 6 * WindowUtil::scale_y);
    platform::Ptr<platform::Menu> menu = platform::Menu::createWithItems(play.get());
    menu->setPosition(0, 0);

    platform::Ptr<platform::Node> container = platform::Node::create();
    container->addChild(menu);
    // Two screen widths out is beyond the clip, so nothing of the button shows while a delayed
    // slide is pending.
    container->setPosition(2 * WindowUtil::width, 0);
    m_container = container;
    m_play = play;
    // The clip spans the screen's width, so the entry comes in from its edge.
    addChild(MaskUtil::create(container, platform::Rect(0, 0, WindowUtil::width, 880 * WindowUtil::scale_y)));

    // The very first title screen slides in at once; later ones wait for the fade
    // from the screen the player came from.
    datamanager::CDataManager* data = Data();
    if (!data || data->getIsFirstEnterMain())
        StartSlide(0);
    else
        scheduleOnce(&CMainLayer::StartSlide, CMainScene::kSlideDelayAfterFade);
    return true;
}

void CMainLayer::StartSlide(float) {
    using util::WindowUtil;
    // From just past the right edge, the whole button out of sight, to its place.
    const float half = m_play->getBoundingBox().size.width / 2;
    // The bounding box includes the button's scale, so half is measured as drawn. With width 640
    // and scale_x 1 the container travels from 640 + half to 325 in half a second.
    m_container->setPosition(WindowUtil::width + half, 0);
    m_container->runAction(
        platform::MoveTo::create(0.5f, {WindowUtil::width - 315 * WindowUtil::scale_x, 0}));
}

void CMainLayer::MenuCall(platform::Ref*) {
    util::MusicUtil::PlayEffectMusic();
    sceneflow::ReplaceWithGame(datamanager::GAMETYPE_CHALLENGE_LIST,
                               util::WindowUtil::replaceSceneTimeChallenge);
}

// Draws first and reports afterwards, so the startup time includes this drawing pass; the
// application ignores every report after the first.
void CMainLayer::visit(platform::RenderContext& ctx, const platform::Affine& parentWorld,
                       float parentOpacity) {
    platform::Layer::visit(ctx, parentWorld, parentOpacity);
    if (theApp) theApp->NoteTitleFrameDrawn();
}
