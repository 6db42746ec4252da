// End-of-game panel.
#include "Offline/ResultLayer.h"

#include <climits>

#include "Platform/Menu.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Util/Tool.h"
#include "Widgets/DialogStyle.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PanelTitleAndBack.h"

namespace {
constexpr float kWrapWidth = 520;
constexpr float kActionRowHeight = 80;
}  // namespace

platform::Ptr<CResultLayer> CResultLayer::create(const std::string& message, const std::string& reason,
                                                 std::function<void(Action)> onAction) {
    platform::Ptr<CResultLayer> layer = platform::make<CResultLayer>();
    // Must come before init, which looks at whether there is a callback to decide on the row of
    // actions and the panel's height.
    layer->m_onAction = std::move(onAction);
    if (!layer->init(message, reason)) return nullptr;
    return layer;
}

namespace {

platform::Ptr<platform::Label> PanelLine(const std::string& text, float size, platform::Color3B colour,
                                         float y) {
    platform::Ptr<platform::Label> label = CreateMessageLine(Tool::StringToUTF81(text), size, colour,
                                                             kWrapWidth, platform::TextHAlignment::Center);
    // With the anchor in the middle, y is the centre of the text, so a message that wraps grows
    // equally up and down.
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(dialogstyle::kMiddleX, y);
    return label;
}

}  // namespace

bool CResultLayer::init(const std::string& message, const std::string& reason) {
    const bool twoLines = !reason.empty();
    const bool actions = static_cast<bool>(m_onAction);
    // The actions take a row of their own above 确定.
    const float actionRow = actions ? kActionRowHeight : 0;
    const float b = util::WindowUtil::button_scale;
    platform::Ptr<platform::Node> container = platform::Node::create();
    container->setScale(b);

    platform::Ptr<PanelTitleAndBack> panel = PanelTitleAndBack::create();
    if (!panel) return false;
    // The height follows the content: 0.3 for a message alone, 0.37 with a reason, and 0.09 more
    // for the actions, so 0.46 with both.
    panel->changeHeight((twoLines ? 0.37f : 0.3f) + (actions ? 0.09f : 0));
    container->addChild(panel);
    container->setPosition(panel->CentredContainerPosition());

    // Heights count down from 0 as negative numbers. A message alone sits at -90; with a reason it
    // moves up to -75 to make room for the second line at -132.
    platform::Ptr<platform::Label> label =
        PanelLine(message, dialogstyle::kTitleSize, dialogstyle::kInkColour, twoLines ? -75 : -90);
    container->addChild(label);
    m_message = label;
    if (twoLines) {
        platform::Ptr<platform::Label> second = PanelLine(reason, 32, dialogstyle::kNoteColour, -132);
        container->addChild(second);
        m_reason = second;
    }

    platform::Ptr<platform::MenuItemSprite> ok =
        dialogstyle::CreateOkButton(platform::bind(this, &CResultLayer::MenuCall));
    if (!ok) return false;
    // 确定 moves down by the row the actions take: with a reason and actions it stands at -225 - 80
    // = -305, below the actions at -215.
    ok->setPosition(308, (twoLines ? -225 : -185) - actionRow);
    // The tag is what SetEscapeButton refers to, so both lines must name the same one.
    ok->setTag(util::kDismissButtonTag);
    SetEscapeButton(util::kDismissButtonTag);
    platform::Ptr<platform::Menu> menu = platform::Menu::createWithItems(ok.get());
    menu->setPosition(0, 0);
    if (actions && !AddActions(menu, twoLines ? -215 : -175)) return false;
    container->addChild(menu);

    addChild(container);
    return true;
}

void CResultLayer::onEnter() {
    util::ModalLayer::onEnter();
    // Just under the confirmation dialog, above every other dialog.
    if (platform::Node* parent = getParent()) parent->reorderChild(this, INT_MAX - 1);
}

// Adds the three buttons in one row at height y. Each carries its Action value as its tag, which
// OnAction turns back into the action. False when a button cannot be made, and then create returns
// null.
bool CResultLayer::AddActions(platform::Menu* menu, float y) {
    const struct {
        Action action;
        const char* caption;
        float x;
    } buttons[] = {{kActionAgain, "再来一局", 128}, {kActionReplay, "复盘", 308}, {kActionSave, "保存", 488}};
    for (const auto& button : buttons) {
        platform::Ptr<platform::MenuItemSprite> item =
            dialogstyle::CreateTextButton(button.caption, platform::bind(this, &CResultLayer::OnAction));
        if (!item) return false;
        item->setTag(button.action);
        item->setPosition(button.x, y);
        menu->addChild(item);
    }
    return true;
}

// Closing means hiding the panel and giving up its touches; it is not removed from its parent
// here.
void CResultLayer::MenuCall(platform::Ref*) {
    util::MusicUtil::PlayEffectMusic();
    setVisible(false);
    UnRegisterTouch();
}

void CResultLayer::OnAction(platform::Ref* sender) {
    // The action is read from the sender before the panel closes. MenuCall then plays the sound
    // and closes, and the owner is called last, so whatever it opens does not have this panel over
    // it.
    const Action action = static_cast<Action>(SenderTag(sender));
    MenuCall(sender);
    if (m_onAction) m_onAction(action);
}
