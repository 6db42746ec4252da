// The game screens' pop-up menu base.
#include "Widgets/SlideUpMenu.h"

#include <cmath>

#include "Platform/Actions.h"
#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Platform/Sprite.h"
#include "Platform/Touch.h"
#include "Services/WindowUtil.h"
#include "Widgets/MaskUtil.h"
#include "Widgets/MenuItemFactory.h"

namespace {

// The design size is the space in which InitEntries lays out the panel, the buttons and the
// captions.
const char* const kSystemFont = "Helvetica";
constexpr float kDesignWidth = 640, kDesignHeight = 960;
const platform::Color3B kPressedTint(150, 150, 150);

// Makes a button from one image used twice, the pressed copy greyed. A missing image gives null,
// which makes InitEntries fail.
platform::Ptr<platform::MenuItemSprite> CreateTintedItem(const char* image, platform::MenuCallback callback) {
    platform::Ptr<platform::Sprite> normal = platform::Sprite::create(image);
    platform::Ptr<platform::Sprite> pressed = platform::Sprite::create(image);
    if (!normal || !pressed) return nullptr;
    pressed->setColor(kPressedTint);
    return platform::MenuItemSprite::create(normal, pressed, nullptr, std::move(callback));
}

}  // namespace

// Builds panel, buttons and captions under one container, so that sliding and closing move a
// single node. A missing panel or button image returns false before anything is added to the
// layer.
bool CSlideUpMenu::InitEntries(const Entry (&entries)[kEntryCount], const Layout& layout) {
    using util::WindowUtil;
    const float b = WindowUtil::button_scale;
    platform::Ptr<platform::Node> container = platform::Node::create();

    platform::Ptr<platform::Sprite> panel = platform::Sprite::create("popupwindow.png");
    if (!panel) return false;
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(kDesignWidth / 2, kDesignHeight / 2);
    panel->setScale(1, 0.5f);
    container->addChild(panel);

    platform::Ptr<platform::Menu> menu = platform::Menu::create();
    menu->setPosition(0, 0);
    // With 640 design units the first column is at 106 and the step is 142, giving x = 106, 248,
    // 390 and 532.
    const float columnX0 = std::floor(kDesignWidth / 6), columnStep = std::floor(2 * kDesignWidth / 9);
    // Index 0 is the upper row, 137 units (960 / 7 rounded down) above the lower one.
    const float rowY[2] = {std::floor(kDesignHeight / 7) + layout.lowerRowY, layout.lowerRowY};
    for (int k = 0; k < kEntryCount; ++k) {
        platform::MenuCallback callback = platform::bind(this, &CSlideUpMenu::OnEntry);
        platform::Ptr<platform::MenuItemSprite> item =
            layout.pressed == PressedLook::kTinted
                ? CreateTintedItem(entries[k].image, std::move(callback))
                : CreateMenuItemSpriteEx(entries[k].image, entries[k].image, std::move(callback));
        if (!item) return false;
        item->setTag(k);
        item->setScale(b * layout.itemScale);
        // Entry 5 lands in column 1 of row 1: x = 248 at the lower row's height.
        const float x = columnX0 + (k % 4) * columnStep, y = rowY[k / 4];
        item->setPosition(x, y);
        menu->addChild(item);

        platform::Ptr<platform::Label> caption = platform::Label::create(entries[k].caption, kSystemFont, 26);
        caption->setColor(platform::Color3B::white());
        caption->setPosition(x, y - 60);
        container->addChild(caption, 1);
        // These are plain pointers, valid as long as the container's tree keeps the nodes.
        m_captions.push_back({caption.get(), item.get()});
    }
    container->addChild(menu, 2);

    // The panel slides in from below; the clip keeps it from showing under the board's buttons.
    addChild(MaskUtil::create(container, platform::Rect(0, 0, WindowUtil::width, WindowUtil::height)));
    m_container = container;
    // The first factor matches the panel's vertical scale of 0.5, and 1.1 adds a margin: an 800
    // high image at scale_y 1 gives 440.
    m_slideDistance = panel->getContentSize().height * 0.5f * WindowUtil::scale_y * 1.1f;
    return true;
}

void CSlideUpMenu::RunActionOfUp() {
    // MoveBy is relative, so any running slide is stopped and the start position set first;
    // otherwise the menu would not come to rest at 0.
    m_container->stopAllActions();
    m_container->setPosition(0, -m_slideDistance);
    m_container->runAction(platform::MoveBy::create(0.4f, {0, m_slideDistance}));
}

void CSlideUpMenu::Open() {
    RegisterTouch();
    setVisible(true);
    RunActionOfUp();
}

void CSlideUpMenu::Close() {
    // A slide still running would go on moving the container after it has been put away.
    m_container->stopAllActions();
    m_container->setPosition(0, -2 * util::WindowUtil::height);
    UnRegisterTouch();
    setVisible(false);
}

// A caption counts only if the touch both began and ended inside its box; sliding from one caption
// to another closes the menu.
void CSlideUpMenu::onTouchEnded(platform::Touch* touch) {
    for (const Caption& c : m_captions) {
        const platform::Rect box = c.label->getWorldBoundingBox();
        if (box.containsPoint(touch->getStartLocation()) && box.containsPoint(touch->getLocation())) {
            MenuCall(c.item);
            return;
        }
    }
    Close();
}
