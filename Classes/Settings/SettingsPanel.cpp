// Settings panel base: frame, labels, buttons and the entry slide.
#include "Settings/SettingsPanel.h"

#include "Platform/Actions.h"
#include "Platform/Sprite.h"
#include "Services/WindowUtil.h"
#include "Widgets/MaskUtil.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PanelTitleAndBack.h"

// Supplies the building blocks from which the settings panels are put together, and moves them on
// and off the screen. A subclass calls InitContainer or InitFrame first, since the Add methods use
// the container and its menu without a check. The buttons made here all report to the virtual
// MenuCall, where their tags tell them apart. SlideIn then moves the one container that carries
// the content, and Close removes the whole panel. The members are plain pointers; the node tree
// keeps the nodes alive.
CSettingsPanel::CSettingsPanel(int touchPriority) : util::ModalLayer(touchPriority) {}

void CSettingsPanel::InitContainer() {
    using util::WindowUtil;
    platform::Ptr<platform::Node> container = platform::Node::create();
    container->setScale(WindowUtil::button_scale);
    platform::Ptr<platform::Menu> menu = platform::Menu::create();
    menu->setPosition(0, 0);
    // Order 3 puts the buttons above the row captions at 2 and below the value labels at 4, so a
    // value's text is drawn on top of its button.
    container->addChild(menu, 3);
    m_menu = menu;
    addChild(MaskUtil::create(container, platform::Rect(0, 0, WindowUtil::width, WindowUtil::height)));
    m_container = container;
}

// Only a framed panel sets m_panel, which SlideIn uses to choose the resting place. On failure the
// container has already been added, so the caller has to give up the whole panel, not try again on
// it.
bool CSettingsPanel::InitFrame(const char* title, const char* icon, float heightFactor) {
    InitContainer();
    platform::Node* container = m_container;
    platform::Ptr<PanelTitleAndBack> panel = PanelTitleAndBack::create(title, icon);
    if (!panel) return false;
    panel->changeHeight(heightFactor);
    container->addChild(panel);
    m_panel = panel;

    // The background shows no title of its own: the icon and the title head the panel.
    return dialogstyle::AddTitle(container, title, icon ? icon : "");
}

platform::MenuItem* CSettingsPanel::GetItem(int tag) const {
    // Gives null for a panel without a menu, for an unknown tag and for a child that is not a menu
    // item.
    return m_menu ? dynamic_cast<platform::MenuItem*>(m_menu->getChildByTag(tag)) : nullptr;
}

platform::Label* CSettingsPanel::AddRowLabel(const std::string& text, float y, float x) {
    platform::Ptr<platform::Label> label = dialogstyle::CreateCaption(text, x, y);
    m_container->addChild(label, 2);
    return label;
}

platform::Label* CSettingsPanel::AddValueLabel(const std::string& text, float x, float y, float size) {
    platform::Ptr<platform::Label> label = dialogstyle::CreateValue(text, x, y, size);
    FitLabelInto(label, dialogstyle::ValueWidth());
    m_container->addChild(label, 4);
    return label;
}

platform::MenuItemSprite* CSettingsPanel::AddValueButton(int tag, float y) {
    platform::Ptr<platform::MenuItemSprite> item =
        dialogstyle::CreateValueButton(platform::bind(this, &CSettingsPanel::MenuCall));
    if (!item) return nullptr;
    item->setTag(tag);
    item->setPosition(dialogstyle::kValueX, y);
    m_menu->addChild(item);
    return item;
}

platform::MenuItemSprite* CSettingsPanel::AddTextButton(int tag, const std::string& text, float x, float y) {
    platform::Ptr<platform::MenuItemSprite> item =
        dialogstyle::CreateTextButton(text, platform::bind(this, &CSettingsPanel::MenuCall));
    if (!item) return nullptr;
    item->setTag(tag);
    item->setPosition(x, y);
    m_menu->addChild(item);
    return item;
}

bool CSettingsPanel::AddOkAndCancel(int okTag, int cancelTag, float y) {
    platform::Ptr<platform::MenuItemSprite> ok =
        dialogstyle::CreateOkButton(platform::bind(this, &CSettingsPanel::MenuCall));
    platform::Ptr<platform::MenuItemSprite> cancel =
        dialogstyle::CreateCancelButton(platform::bind(this, &CSettingsPanel::MenuCall));
    // Checked before either button joins the menu, so a failure never leaves one without the
    // other.
    if (!ok || !cancel) return false;
    ok->setTag(okTag);
    ok->setPosition(dialogstyle::kOkX, y);
    cancel->setTag(cancelTag);
    cancel->setPosition(dialogstyle::kCancelX, y);
    m_menu->addChild(ok);
    m_menu->addChild(cancel);
    SetEscapeButton(cancelTag);
    return true;
}

platform::MenuItemSprite* CSettingsPanel::AddButton(int tag, const char* image, float x, float y,
                                                    float scaleX, float scaleY) {
    platform::Ptr<platform::MenuItemSprite> item =
        CreateMenuItemSpriteEx(image, image, this, &CSettingsPanel::MenuCall);
    if (!item) return nullptr;
    item->setTag(tag);
    item->setPosition(x, y);
    item->setScale(scaleX, scaleY);
    m_menu->addChild(item);
    return item;
}

// Every state has the same picture, so the caller needs a value label to show which one is chosen.
// `selected` must lie in 0..states-1; a negative value would turn into a huge index in the cast to
// unsigned.
platform::MenuItemToggle* CSettingsPanel::AddToggle(int tag, int states, int selected, float y) {
    std::vector<platform::Ptr<platform::MenuItem>> items;
    for (int k = 0; k < states; ++k) {
        platform::Ptr<platform::MenuItemSprite> state =
            CreateMenuItemSpriteEx("btnBg.png", "btnBg.png", nullptr);
        if (!state) return nullptr;
        items.push_back(state);
    }
    platform::Ptr<platform::MenuItemToggle> toggle =
        platform::MenuItemToggle::create(std::move(items), platform::bind(this, &CSettingsPanel::MenuCall));
    toggle->setSelectedIndex(static_cast<unsigned>(selected));
    toggle->setTag(tag);
    toggle->setPosition(dialogstyle::kValueX, y);
    dialogstyle::ScaleAsValueButton(toggle);
    m_menu->addChild(toggle);
    return toggle;
}

void CSettingsPanel::SlideIn(platform::Vec2 from, float dx) {
    // A slide still running would otherwise go on moving the container against the new one.
    m_container->stopAllActions();
    m_container->setPosition(from);
    // A framed panel comes to rest in the middle of the screen.
    const float restX = m_panel ? m_panel->CentredContainerPosition().x : from.x + dx;
    // The height stays that of the start point. Without a frame, a start at x 640 with dx -500
    // comes to rest at 140.
    m_container->runAction(platform::MoveTo::create(0.4f, {restX, from.y}));
}

void CSettingsPanel::OnEscape() {
    // A negative tag means that no escape button was set.
    if (m_escapeTag >= 0) {
        util::ModalLayer::OnEscape();
    } else {
        Close();
    }
}

void CSettingsPanel::Close() {
    // This reference keeps the panel alive until the method returns, since removal may drop the
    // last other one. A caller should not touch the panel afterwards.
    platform::Ptr<CSettingsPanel> keep(this);
    setVisible(false);
    UnRegisterTouch();
    removeFromParent();
}
