// Settings panel base: frame, labels, buttons and the entry slide.
#include "Settings/SettingsPanel.h"

#include "Platform/Actions.h"
#include "Platform/Sprite.h"
#include "Services/WindowUtil.h"
#include "Widgets/MaskUtil.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PanelTitleAndBack.h"

namespace {

const platform::Color3B kRowColour(24, 33, 21);
constexpr float kTitleY = -52;

}  // namespace

const char* const CSettingsPanel::kSystemFont = "Helvetica";
const char* const CSettingsPanel::kGameFont = "fonts/Marker Felt.ttf";

CSettingsPanel::CSettingsPanel(int touchPriority) : util::ModalLayer(touchPriority) {}

void CSettingsPanel::InitContainer() {
    using util::WindowUtil;
    platform::Ptr<platform::Node> container = platform::Node::create();
    container->setScale(WindowUtil::button_scale);
    platform::Ptr<platform::Menu> menu = platform::Menu::create();
    menu->setPosition(0, 0);
    container->addChild(menu, 3);
    m_menu = menu;
    addChild(MaskUtil::create(container, platform::Rect(0, 0, WindowUtil::width, WindowUtil::height)));
    m_container = container;
}

bool CSettingsPanel::InitFrame(const char* title, const char* icon, float heightFactor) {
    InitContainer();
    platform::Node* container = m_container;
    platform::Ptr<PanelTitleAndBack> panel = PanelTitleAndBack::create(title, icon);
    if (!panel) return false;
    panel->changeHeight(heightFactor);
    container->addChild(panel);
    m_panel = panel;

    // The background shows no title of its own: the icon and the title head the panel.
    platform::Ptr<platform::Label> heading = platform::Label::create(title, kSystemFont, 40);
    heading->setColor(kRowColour);
    heading->setPosition(320, kTitleY);
    container->addChild(heading, 2);
    if (icon && *icon) {
        platform::Ptr<platform::Sprite> picture = platform::Sprite::create(icon);
        if (!picture) return false;
        picture->setPosition(320 - heading->getContentSize().width / 2 - 40, kTitleY);
        container->addChild(picture, 2);
    }
    return true;
}

platform::MenuItem* CSettingsPanel::GetItem(int tag) const {
    return m_menu ? dynamic_cast<platform::MenuItem*>(m_menu->getChildByTag(tag)) : nullptr;
}

platform::Label* CSettingsPanel::AddRowLabel(const char* text, float x, float y, float size) {
    platform::Ptr<platform::Label> label = platform::Label::create(text, kSystemFont, size);
    label->setColor(kRowColour);
    label->setAnchorPoint({1, 0.5f});
    label->setPosition(x, y);
    m_container->addChild(label, 2);
    return label;
}

platform::Label* CSettingsPanel::AddValueLabel(const std::string& text, float x, float y, float size) {
    platform::Ptr<platform::Label> label = platform::Label::create(text, kGameFont, size);
    StyleAsButtonText(label);
    label->setColor(platform::Color3B::white());
    label->setPosition(x, y);
    m_container->addChild(label, 4);
    return label;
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

platform::MenuItemToggle* CSettingsPanel::AddToggle(int tag, int states, int selected, float x, float y,
                                                    float scale) {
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
    toggle->setPosition(x, y);
    toggle->setScale(scale);
    m_menu->addChild(toggle);
    return toggle;
}

void CSettingsPanel::SlideIn(platform::Vec2 from, float dx) {
    m_container->stopAllActions();
    m_container->setPosition(from);
    // A framed panel comes to rest in the middle of the screen.
    const float restX = m_panel ? m_panel->CentredContainerPosition().x : from.x + dx;
    m_container->runAction(platform::MoveTo::create(0.4f, {restX, from.y}));
}

void CSettingsPanel::OnEscape() {
    if (m_escapeTag >= 0) {
        util::ModalLayer::OnEscape();
    } else {
        Close();
    }
}

void CSettingsPanel::Close() {
    platform::Ptr<CSettingsPanel> keep(this);
    setVisible(false);
    UnRegisterTouch();
    removeFromParent();
}
