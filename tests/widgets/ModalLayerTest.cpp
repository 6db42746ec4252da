// A visible dialog takes every touch away from the screen beneath; a hidden one
// takes none; the dialog's own menu stays touchable; an open dialog dims the
// whole screen behind it.
#include <SDL_image.h>

#include <climits>
#include <cstdio>
#include <functional>

#include "Platform/Menu.h"
#include "Platform/TableView.h"
#include "Widgets/ModalLayer.h"
#include "tests/widgets/WidgetTestEnv.h"

namespace {

// A full-screen layer that counts the touches reaching it.
class TouchCounter : public platform::Layer {
public:
    TouchCounter() {
        setTouchPriority(0);
        setTouchEnabled(true);
    }
    bool onTouchBegan(platform::Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class ModalLayerTest : public testenv::SceneTest {
protected:
    void SetUp() override {
        testenv::SceneTest::SetUp();
        m_below = platform::make<TouchCounter>();
        m_scene->addChild(m_below);
        m_dialog = platform::make<util::ModalLayer>();
        m_dialog->setContentSize({640, 960});
        m_scene->addChild(m_dialog);
        Advance(0.02);
    }
    platform::Ptr<TouchCounter> m_below;
    platform::Ptr<util::ModalLayer> m_dialog;
};

TEST_F(ModalLayerTest, VisibleDialogSwallowsAndHiddenDialogLetsThrough) {
    struct Case {
        bool dialogVisible;
        int touchesBelow;
    } cases[] = {{true, 0}, {false, 1}, {true, 1}};
    for (const Case& c : cases) {
        m_dialog->setVisible(c.dialogVisible);
        Tap({320, 480});
        EXPECT_EQ(m_below->touches, c.touchesBelow) << "dialog visible " << c.dialogVisible;
    }
}

TEST_F(ModalLayerTest, UnregisteredDialogTakesNoTouches) {
    m_dialog->UnRegisterTouch();
    Tap({320, 480});
    EXPECT_EQ(m_below->touches, 1);
    m_dialog->RegisterTouch();
    Tap({320, 480});
    EXPECT_EQ(m_below->touches, 1);
}

TEST_F(ModalLayerTest, RaisesItselfAndItsMenusOnEnteringAndOneFrameLater) {
    platform::Ptr<util::ModalLayer> dialog = platform::make<util::ModalLayer>(-131);
    platform::Ptr<platform::Node> nested = platform::Node::create();
    platform::Ptr<platform::Menu> menu = platform::Menu::create();
    nested->addChild(menu);
    dialog->addChild(nested);
    m_scene->addChild(dialog, 5);
    EXPECT_EQ(dialog->getLocalZOrder(), INT_MAX);
    EXPECT_EQ(menu->getHandlerPriority(), -132);
    // A menu added right after the dialog entered is raised on the next frame.
    platform::Ptr<platform::Menu> late = platform::Menu::create();
    dialog->addChild(late);
    EXPECT_EQ(late->getHandlerPriority(), platform::kMenuHandlerPriority);
    Advance(0.02);
    EXPECT_EQ(late->getHandlerPriority(), -132);
}

// The open dialogs, the one on top first: the one served first by the touches, and
// among equals the one drawn last; hidden and unregistered ones are not open. The
// Menu key waits while any is open; Back does not.
TEST_F(ModalLayerTest, OpenDialogsComeTopmostFirstAndHoldTheMenuKey) {
    using util::ModalLayer;
    platform::Ptr<ModalLayer> confirm = platform::make<ModalLayer>(util::kCheckDialogPriority);
    platform::Ptr<ModalLayer> later = platform::make<ModalLayer>();
    platform::Ptr<ModalLayer> hidden = platform::make<ModalLayer>(-500);
    platform::Ptr<platform::Node> holder = platform::Node::create();
    m_scene->addChild(confirm);
    m_scene->addChild(holder);
    holder->addChild(later);
    m_scene->addChild(hidden);
    hidden->setVisible(false);
    Advance(0.02);
    // `later` lies inside a node drawn below the fixture's dialog, which raised itself to the top.
    EXPECT_EQ(ModalLayer::OpenDialogs(),
              (std::vector<ModalLayer*>{confirm.get(), m_dialog.get(), later.get()}));
    EXPECT_EQ(ModalLayer::TopmostDialog(), confirm.get());
    EXPECT_FALSE(ModalLayer::AllowsKey(platform::Key::Menu));
    EXPECT_TRUE(ModalLayer::AllowsKey(platform::Key::Back));

    confirm->UnRegisterTouch();
    m_dialog->setVisible(false);
    EXPECT_EQ(ModalLayer::OpenDialogs(), (std::vector<ModalLayer*>{later.get()}));
    holder->setVisible(false);
    EXPECT_EQ(ModalLayer::TopmostDialog(), nullptr);
    EXPECT_TRUE(ModalLayer::AllowsKey(platform::Key::Menu));
}

// A dialog with a cancel button (tagged for Escape) and whether it was pressed.
class CancelDialog : public util::ModalLayer {
public:
    explicit CancelDialog(int priority = util::kModalPriority) : util::ModalLayer(priority) {
        platform::Ptr<platform::MenuItemSprite> cancel = platform::MenuItemSprite::create(
            platform::Node::create(), nullptr, [this](platform::Ref*) { ++pressed; });
        cancel->setTag(kTagCancel);
        platform::Ptr<platform::Menu> menu = platform::Menu::createWithItems(cancel.get());
        addChild(menu);
        button = cancel.get();
        SetEscapeButton(kTagCancel);
    }
    static constexpr int kTagCancel = 7;
    platform::MenuItem* button = nullptr;
    int pressed = 0;
};

// A dialog that handles Back itself (as the text-entry dialog does).
class KeyDialog : public util::ModalLayer {
public:
    void onEnter() override {
        util::ModalLayer::onEnter();
        setKeypadEnabled(true);
    }
    void keyBackClicked() override { ++backs; }
    int backs = 0;
};

// A screen that counts the Back presses it gets.
class BackCounter : public platform::Layer {
public:
    void onEnter() override {
        platform::Layer::onEnter();
        setKeypadEnabled(true);
    }
    void keyBackClicked() override { ++backs; }
    int backs = 0;
};

// Escape (the Back key) works the cancel button of the dialog on top and of no
// other, or the Back of a dialog that takes keys; with no dialog open it stays
// the screen's Back.
TEST_F(ModalLayerTest, EscapeWorksTheTopmostDialogsCancelButton) {
    platform::Director::getInstance()->setKeyFilter(&util::ModalLayer::FilterKey);
    platform::Ptr<BackCounter> screen = platform::make<BackCounter>();
    platform::Ptr<CancelDialog> under = platform::make<CancelDialog>();
    platform::Ptr<CancelDialog> top = platform::make<CancelDialog>(util::kCheckDialogPriority);
    platform::Ptr<KeyDialog> keys = platform::make<KeyDialog>();
    m_dialog->setVisible(false);
    m_scene->addChild(screen);
    m_scene->addChild(under);
    m_scene->addChild(top);
    Advance(0.02);
    const struct {
        const char* step;
        std::function<void()> before;
        int topPressed, underPressed, keyBacks, screenBacks;
    } cases[] = {
        {"the confirmation on top", [] {}, 1, 0, 0, 0},
        {"its cancel hidden: it stays open", [&] { top->button->setVisible(false); }, 1, 0, 0, 0},
        {"its cancel disabled: likewise",
         [&] { top->button->setVisible(true), top->button->setEnabled(false); }, 1, 0, 0, 0},
        {"closed: the one below", [&] { top->UnRegisterTouch(); }, 1, 1, 0, 0},
        {"a dialog taking keys on top", [&] { m_scene->addChild(keys); }, 1, 1, 1, 0},
        {"no dialog: the screen's Back", [&] { keys->removeFromParent(), under->setVisible(false); }, 1, 1, 1,
         1},
    };
    for (const auto& c : cases) {
        c.before();
        Advance(0.02);
        platform::Director::getInstance()->injectKey(platform::Key::Back);
        EXPECT_EQ(top->pressed, c.topPressed) << c.step;
        EXPECT_EQ(under->pressed, c.underPressed) << c.step;
        EXPECT_EQ(keys->backs, c.keyBacks) << c.step;
        EXPECT_EQ(screen->backs, c.screenBacks) << c.step;
    }
    platform::Director::getInstance()->setKeyFilter(nullptr);
}

// A list 400 units tall over most of the screen, with content three times as tall.
platform::Ptr<platform::ScrollView> MakeList() {
    platform::Ptr<platform::Node> content = platform::Node::create();
    content->setContentSize({400, 1200});
    platform::Ptr<platform::ScrollView> list = platform::ScrollView::create({400, 400}, content.get());
    list->setPosition(120, 280);
    list->setContentOffset(list->getMinContainerOffset());
    return list;
}

// The wheel scrolls the dialog's own list, never the list behind an open dialog.
TEST_F(ModalLayerTest, WheelScrollsTheDialogsListAndNotTheOneBehind) {
    platform::Ptr<platform::ScrollView> behind = MakeList(), inside = MakeList();
    m_scene->addChild(behind);
    m_dialog->addChild(inside);
    m_dialog->ChangeMenuPriority(m_dialog.get());
    Advance(0.02);
    const struct {
        const char* step;
        bool dialogOpen;
        bool behindMoves, insideMoves;
    } cases[] = {{"dialog open", true, false, true}, {"dialog closed", false, true, false}};
    for (const auto& c : cases) {
        m_dialog->setVisible(c.dialogOpen);
        const float behindBefore = behind->getContentOffset().y, insideBefore = inside->getContentOffset().y;
        platform::Director::getInstance()->injectWheel({320, 480}, {0, -1});
        Advance(0.5);
        EXPECT_EQ(behind->getContentOffset().y != behindBefore, c.behindMoves) << c.step;
        EXPECT_EQ(inside->getContentOffset().y != insideBefore, c.insideMoves) << c.step;
    }
}

// The colour of one pixel of a screenshot of the running scene.
SDL_Color ScreenPixel(const std::string& file, int x, int y) {
    EXPECT_TRUE(platform::Director::getInstance()->saveScreenshot(file));
    SDL_Surface* shot = IMG_Load(file.c_str());
    SDL_Color colour{0, 0, 0, 0};
    if (!shot) return colour;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);
    if (!rgba) return colour;
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + 4 * x;
    colour = {p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return colour;
}

// Drawn for real: the dialog stands aside (as while it slides in), yet all of the
// white screen behind it turns grey, and only while the dialog shows.
TEST(ModalLayerDimming, AnOpenDialogDimsTheWholeScreenBehindIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::DirectorOptions options;
    options.headless = true;
    options.windowWidth = 640;
    options.windowHeight = 960;
    platform::Director* director = platform::Director::getInstance();
    ASSERT_TRUE(director->init(options));
    util::WindowUtil::DoInit(640, 960);
    platform::Ptr<platform::Scene> scene = platform::Scene::create();
    scene->addChild(platform::LayerColor::create(platform::Color4B(255, 255, 255, 255)));
    platform::Ptr<util::ModalLayer> dialog = platform::make<util::ModalLayer>();
    dialog->setPosition(400, 300);
    scene->addChild(dialog);
    director->runWithScene(scene);
    director->stepFrame(1.f / 60);
    const std::string dir = testenv::MakeTempDir(), file = dir + "shot.png";
    for (SDL_Point at : {SDL_Point{10, 10}, SDL_Point{630, 950}, SDL_Point{320, 480}}) {
        const SDL_Color dimmed = ScreenPixel(file, at.x, at.y);
        EXPECT_NEAR(dimmed.r, 255 - util::kModalDimming.a, 2) << at.x << "," << at.y;
        EXPECT_EQ(dimmed.r, dimmed.b);
    }
    dialog->setVisible(false);
    EXPECT_EQ(ScreenPixel(file, 10, 10).r, 255);
    std::remove(file.c_str());
    std::remove(dir.c_str());
    director->shutdown();
}

// A kept dialog shown again over one opened since is drawn on top, as it takes
// the touches first; an open dialog is one shown and taking touches.
TEST_F(ModalLayerTest, ShownAgainComesOnTopAndCountsAsOpen) {
    platform::Ptr<util::ModalLayer> later = platform::make<util::ModalLayer>();
    m_scene->addChild(later);
    EXPECT_EQ(m_scene->getChildren().back(), later);
    EXPECT_TRUE(m_dialog->IsAnotherDialogOpen());
    later->setVisible(false);
    EXPECT_FALSE(m_dialog->IsAnotherDialogOpen());
    later->setVisible(true);
    later->UnRegisterTouch();
    EXPECT_FALSE(m_dialog->IsAnotherDialogOpen());
    m_dialog->UnRegisterTouch();
    m_dialog->RegisterTouch();
    EXPECT_EQ(m_scene->getChildren().back(), m_dialog);
    EXPECT_TRUE(later->IsAnotherDialogOpen());
}

}  // namespace
