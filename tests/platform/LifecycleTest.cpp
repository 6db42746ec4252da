// Whole-layer runs: every kind of node built, drawn, animated and torn down
// on the offscreen window (the leak check of the sanitizer build), labels
// that draw Chinese, and audio on SDL's dummy driver.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "PlatformTestSupport.h"

namespace platform::test {
namespace {

class LifecycleTest : public PlatformTest {
protected:
    LifecycleTest() : PlatformTest(true) {}
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(writePng(dir_.file("res/pic.png"), 40, 40, {0, 200, 0, 255}));
    }
};

struct Source : TableViewDataSource {
    Size cellSizeForTable(TableView*) override { return {200, 40}; }
    unsigned numberOfCellsInTableView(TableView*) override { return 12; }
    Ptr<TableViewCell> tableCellAtIndex(TableView* t, unsigned idx) override {
        Ptr<TableViewCell> c = t->dequeueCell();
        if (!c) {
            c = TableViewCell::create();
            c->addChild(Label::create("", "Helvetica", 20), 0, 1);
        }
        static_cast<Label*>(c->getChildByTag(1))->setString("行" + std::to_string(idx));
        return c;
    }
};

// Builds one of every kind of node into a layer.
Ptr<Layer> everyKind(Source* source) {
    auto layer = Layer::create();
    layer->addChild(LayerColor::create({10, 20, 30, 255}));
    layer->addChild(LayerGradient::create({255, 0, 0, 255}, {0, 0, 255, 128}, {1, 1}));
    auto sprite = Sprite::create("pic.png");
    sprite->setPosition(100, 100);
    sprite->setRotation(30);
    sprite->setFlipX(true);
    sprite->runAction(RepeatForever::create(Sequence::create(FadeOut::create(0.2f), FadeIn::create(0.2f))));
    layer->addChild(sprite);
    auto nine = Scale9Sprite::create("pic.png", Rect(10, 10, 20, 20));
    nine->setPreferredSize({200, 60});
    nine->setPosition(320, 200);
    layer->addChild(nine);
    auto label = Label::create("汉字 Latin 混排", "fzl2jw_6", 30, Size(200, 0), TextHAlignment::Left);
    label->setPosition(320, 300);
    layer->addChild(label);
    auto toggle =
        MenuItemToggle::create({MenuItemImage::create("pic.png", "pic.png", nullptr),
                                MenuItemLabel::create(Label::create("关", "x", 20))},
                               [layer](Ref*) { layer->setVisible(true); });  // a cycle that cleanup breaks
    auto item = MenuItemSprite::create(Sprite::create("pic.png"), Sprite::create("pic.png"), nullptr);
    auto menu = Menu::createWithItems(toggle, item);
    menu->alignItemsHorizontally(10);
    menu->setPosition(320, 400);
    layer->addChild(menu);
    auto clip = ClippingNode::create(Rect(0, 500, 320, 100));
    clip->addChild(LayerColor::create({255, 255, 0, 255}));
    layer->addChild(clip);
    auto table = TableView::create(source, {200, 160});
    table->setPosition(400, 600);
    layer->addChild(table);
    auto slider = Slider::create("pic.png", "pic.png");
    slider->setPosition(320, 800);
    layer->addChild(slider);
    layer->schedule([](float) {}, 0.1f, "tick");
    EventCenter::getInstance()->addObserver(layer, "EVENT_INTERFACESET_BOARD_STYLE", [layer](Ref*) {});
    return layer;
}

TEST_F(LifecycleTest, EveryKindOfNodeOpensDrawsAndCloses) {
    Source source;
    Scene* scene = startScene();
    scene->addChild(everyKind(&source));
    frames(30);
    EXPECT_GT(Director::getInstance()->getLastDrawCalls(), 20);
    tap({320, 400});
    auto next = Scene::create();
    next->addChild(everyKind(&source));
    Director::getInstance()->replaceScene(next, 0.5f);
    frames(40);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next.get());
    EXPECT_TRUE(Director::getInstance()->saveScreenshot(dir_.file("every.png")));
}

// The colour of the window's pixel under a design point, from a screenshot.
Color3B pixelAt(const std::string& screenshot, Vec2 at) {
    SDL_Surface* loaded = IMG_Load(screenshot.c_str());
    if (!loaded) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const int x = int(at.x * s->w / 640), y = int((960 - at.y) * s->h / 960);
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    const Color3B c(p[0], p[1], p[2]);
    SDL_FreeSurface(s);
    return c;
}

// The frame loop draws only frames in which something shown changed: an idle
// screen with a timer ticking draws nothing, a setter that changes nothing
// draws nothing, a move or an action draws, and a screenshot always draws.
TEST_F(LifecycleTest, TheLoopDrawsOnlyWhenSomethingChanged) {
    Scene* scene = startScene();
    auto sprite = Sprite::create("pic.png");
    ASSERT_TRUE(sprite);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    int ticks = 0;
    sprite->schedule([&ticks](float) { ++ticks; }, 0, "tick");
    auto* d = Director::getInstance();
    const auto drawnOver = [d](int frames) {
        const unsigned long before = d->getDrawnFrames();
        for (int i = 0; i < frames; ++i) d->runFrame();
        return d->getDrawnFrames() - before;
    };
    drawnOver(2);
    EXPECT_EQ(drawnOver(30), 0u) << "nothing changed";
    EXPECT_GE(ticks, 30) << "the timer still ran";
    sprite->setPosition(100, 100);
    sprite->setSpriteFrame("pic.png");
    EXPECT_EQ(drawnOver(5), 0u) << "set to what it was";
    sprite->setPosition(120, 100);
    EXPECT_EQ(drawnOver(5), 1u) << "one change, one frame";
    sprite->runAction(MoveBy::create(0.5f, {100, 0}));
    EXPECT_GE(drawnOver(30), 29u) << "every frame of the move";
    EXPECT_LE(drawnOver(30), 1u) << "and nothing after it";
    // A screenshot draws the picture whatever the loop skipped.
    EXPECT_TRUE(d->saveScreenshot(dir_.file("idle.png")));
    struct stat st;
    EXPECT_EQ(stat(dir_.file("idle.png").c_str(), &st), 0);
    EXPECT_GT(st.st_size, 0);
}

// A stretched frame drawn at a window scale that puts its slices' edges between
// pixels: the slices still meet, so no line of the white behind shows through.
TEST_F(LifecycleTest, AStretchedFrameHasNoSeamsAtAnyScale) {
    Director* d = Director::getInstance();
    d->shutdown();
    DirectorOptions o;
    o.headless = true;
    o.windowWidth = 1280, o.windowHeight = 1024;  // 1.0667 pixels a point
    ASSERT_TRUE(d->init(o));
    ASSERT_TRUE(writePng(dir_.file("res/fill.png"), 30, 30, {20, 20, 20, 255}));
    Scene* scene = startScene();
    scene->addChild(LayerColor::create({255, 255, 255, 255}));
    auto frame = Scale9Sprite::create("fill.png", Rect(14, 14, 2, 2));
    ASSERT_TRUE(frame);
    frame->setPreferredSize({301.3f, 57.7f});
    frame->setPosition(320.4f, 480.3f);
    scene->addChild(frame);
    frames(1);
    const std::string shot = dir_.file("frame.png");
    ASSERT_TRUE(d->saveScreenshot(shot));
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    // Along the frame's middle row, from a little inside one end to a little inside the other.
    const Viewport& vp = d->getViewport();
    const int y = int(vp.originY + (960 - 480.3f) * vp.scale);
    const int x0 = int(vp.originX + (320.4f - 140) * vp.scale),
              x1 = int(vp.originX + (320.4f + 140) * vp.scale);
    int light = 0;
    for (int x = x0; x <= x1; ++x) {
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + 4 * x;
        if (p[0] > 60) ++light;
    }
    SDL_FreeSurface(rgba);
    EXPECT_EQ(light, 0);
}

TEST_F(LifecycleTest, SpriteTurnedHalfWayIsDrawnUpsideDown) {
    // Red above blue.
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(pic, nullptr);
    SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, 0, 0, 255, 255));
    SDL_Rect top{0, 0, 40, 20};
    SDL_FillRect(pic, &top, SDL_MapRGBA(pic->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(pic, dir_.file("res/halves.png").c_str()), 0);
    SDL_FreeSurface(pic);
    Scene* scene = startScene();
    const struct {
        float rotation;
        Vec2 at;
    } sprites[] = {{0, {100, 100}}, {180, {300, 100}}, {-180, {500, 100}}};
    for (const auto& s : sprites) {
        auto sprite = Sprite::create("halves.png");
        sprite->setRotation(s.rotation);
        sprite->setPosition(s.at);
        scene->addChild(sprite);
    }
    frames(2);
    ASSERT_TRUE(Director::getInstance()->saveScreenshot(dir_.file("halves.png")));
    for (const auto& s : sprites) {
        const bool turned = s.rotation != 0;
        EXPECT_EQ(pixelAt(dir_.file("halves.png"), s.at + Vec2(0, 10)).r, turned ? 0 : 255) << s.rotation;
        EXPECT_EQ(pixelAt(dir_.file("halves.png"), s.at - Vec2(0, 10)).r, turned ? 255 : 0) << s.rotation;
    }
}

TEST_F(LifecycleTest, ChineseGlyphsComeFromTheCjkFallback) {
    ASSERT_FALSE(cjkFallbackFontFile().empty());
    ASSERT_FALSE(resolveFontFile("fzl2jw_6").empty());
    auto latin = Label::create("ab", "fzl2jw_6", 32);
    auto chinese = Label::create("帅被将军", "fzl2jw_6", 32);
    EXPECT_GT(latin->getContentSize().width, 10);
    // Four CJK glyphs are about four ems wide: they were drawn, not dropped.
    EXPECT_GT(chinese->getContentSize().width, 4 * 32 * 0.8);
    auto wrapped = Label::create("第一行很长的文字会换行", "x", 30, Size(120, 0));
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 120);
    EXPECT_GT(wrapped->getContentSize().height, 2 * 30);
    EXPECT_EQ(Label::create("", "x", 30)->getContentSize().width, 0);
}

// A short 16-bit mono WAV of silence.
void writeWav(const std::string& path) {
    const int samples = 4410;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f << "RIFF";
    u32(36 + samples * 2);
    f << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(44100), u32(88200), u16(2), u16(16);
    f << "data";
    u32(samples * 2);
    for (int i = 0; i < samples; ++i) u16(0);
}

TEST(Audio, DummyDriverPlaysAndMissingDeviceIsSilent) {
    TempDir dir;
    writeWav(dir.file("click.wav"));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto* audio = AudioEngine::getInstance();
    ASSERT_TRUE(audio->isAvailable());
    EXPECT_GE(audio->playEffect(dir.file("click.wav")), 0);
    EXPECT_EQ(audio->playEffect(dir.file("missing.ogg")), -1);
    // A pipe (which would block the game) and an endless device are never opened.
    ASSERT_EQ(0, ::mkfifo(dir.file("pipe.ogg").c_str(), 0600));
    EXPECT_EQ(audio->playEffect(dir.file("pipe.ogg")), -1);
    EXPECT_EQ(audio->playEffect("/dev/zero"), -1);
    audio->playBackgroundMusic(dir.file("pipe.ogg"), true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->setEffectsVolume(1.7f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    audio->playBackgroundMusic(dir.file("click.wav"), true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    audio->stopBackgroundMusic();
    audio->end();

    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(audio->isAvailable());
    EXPECT_EQ(audio->playEffect(dir.file("click.wav")), -1);
    audio->playBackgroundMusic(dir.file("click.wav"));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->end();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace platform::test

namespace platform::test {
namespace {

// A 1080 x 1920 window: the design area is scaled by 1.6875 to its full width
// and centred vertically; touches map back to design units; labels keep their
// design size however many pixels they are drawn with.
TEST(Viewport, DesignAreaIsScaledToFitAndCentred) {
    TempDir dir;
    FileUtils::getInstance()->setWritablePath(dir.file("data"));
    Director* d = Director::getInstance();
    DirectorOptions o;
    o.headless = true;
    o.windowWidth = 1080;
    o.windowHeight = 1920;
    ASSERT_TRUE(d->init(o));
    EXPECT_FLOAT_EQ(d->getViewport().scale, 1.6875f);
    EXPECT_FLOAT_EQ(d->getViewport().originX, 0);
    EXPECT_FLOAT_EQ(d->getViewport().originY, 150);
    EXPECT_EQ(d->getWinSize(), Size(640, 960));
    const Vec2 topCentre = d->pixelToDesign({540, 150});
    EXPECT_FLOAT_EQ(topCentre.x, 320);
    EXPECT_FLOAT_EQ(topCentre.y, 960);
    const Vec2 origin = d->pixelToDesign({0, 1770});
    EXPECT_NEAR(origin.x, 0, 1e-3);
    EXPECT_NEAR(origin.y, 0, 1e-3);
    auto big = Label::create("帅被将军", "x", 32);
    d->shutdown();
    ASSERT_TRUE(d->init(DirectorOptions{true, true, true, 0, 0, "small", ""}));
    auto small = Label::create("帅被将军", "x", 32);
    EXPECT_NEAR(big->getContentSize().width, small->getContentSize().width, 3);
    d->shutdown();
}

}  // namespace
}  // namespace platform::test
