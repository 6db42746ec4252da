// A visible dialog takes every touch away from the screen beneath; a hidden one
// takes none; the dialog's own menu stays touchable.
#include <climits>

#include "Platform/Menu.h"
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

}  // namespace
