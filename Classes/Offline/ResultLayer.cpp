// End-of-game panel.
#include "Offline/ResultLayer.h"

#include <climits>

#include "Platform/Menu.h"
#include "Shell/MusicUtil.h"
#include "Shell/WindowUtil.h"
#include "Util/Tool.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PanelTitleAndBack.h"

namespace {
const char* const kSystemFont = "Helvetica";
constexpr float kWrapWidth = 520;
}  // namespace

platform::Ptr<CResultLayer> CResultLayer::create(const std::string& message) {
    platform::Ptr<CResultLayer> layer = platform::make<CResultLayer>();
    if (!layer->init(message)) return nullptr;
    return layer;
}

bool CResultLayer::init(const std::string& message) {
    const float b = util::WindowUtil::button_scale;
    platform::Ptr<platform::Node> container = platform::Node::create();
    container->setScale(b);

    platform::Ptr<PanelTitleAndBack> panel = PanelTitleAndBack::create();
    if (!panel) return false;
    panel->changeHeight(0.3f);
    container->addChild(panel);
    container->setPosition(panel->CentredContainerPosition());

    platform::Ptr<platform::Label> label =
        platform::Label::create(Tool::StringToUTF81(message), kSystemFont, 36);
    label->setColor(platform::Color3B::white());
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(60, -90);
    if (label->getContentSize().width > kWrapWidth) {
        label->setDimensions({kWrapWidth, 0});
        label->setHorizontalAlignment(platform::TextHAlignment::Left);
    }
    container->addChild(label);
    m_message = label;

    platform::Ptr<platform::MenuItemSprite> ok = CreateMenuItemSpriteEx(
        "common_button_nor.png", "common_button_sel.png", this, &CResultLayer::MenuCall);
    if (!ok) return false;
    ok->setPosition(308, -185);
    ok->setTag(util::kDismissButtonTag);
    SetEscapeButton(util::kDismissButtonTag);
    ok->setScale(1.4f);
    platform::Ptr<platform::Label> caption = platform::Label::create("确定", kSystemFont, 37);
    caption->setColor(platform::Color3B::white());
    caption->setPosition(ok->getContentSize().width / 2, ok->getContentSize().height / 2);
    ok->addChild(caption, 1);
    platform::Ptr<platform::Menu> menu = platform::Menu::createWithItems(ok.get());
    menu->setPosition(0, 0);
    container->addChild(menu);

    addChild(container);
    return true;
}

void CResultLayer::onEnter() {
    util::ModalLayer::onEnter();
    // Just under the confirmation dialog, above every other dialog.
    if (platform::Node* parent = getParent()) parent->reorderChild(this, INT_MAX - 1);
}

void CResultLayer::MenuCall(platform::Ref*) {
    util::MusicUtil::PlayEffectMusic();
    setVisible(false);
    UnRegisterTouch();
}
