// Yes/no message dialog.
#include "Widgets/CheckDialog.h"

#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Util/Tool.h"
#include "Widgets/DialogStyle.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PanelTitleAndBack.h"

namespace {
const char* const kSystemFont = "Helvetica";
constexpr float kMessageFontSize = 39;
// The panel is about 600 units wide; longer messages wrap inside it.
constexpr float kMessageWrapWidth = 520;
}  // namespace

CCheckDialog::CCheckDialog() : util::ModalLayer(util::kCheckDialogPriority) {}

// Hands out a dialog only when init has built every part; otherwise the half-built one is released
// and the caller gets null.
platform::Ptr<CCheckDialog> CCheckDialog::create(const std::string& message, Callback callback) {
    platform::Ptr<CCheckDialog> dialog = platform::make<CCheckDialog>();
    if (!dialog->init(message, std::move(callback))) return nullptr;
    return dialog;
}

bool CCheckDialog::init(const std::string& message, Callback callback) {
    const float b = util::WindowUtil::button_scale;
    platform::Ptr<platform::Node> container = platform::Node::create();
    // Everything below is placed in unscaled panel units, and the container's scale fits the whole
    // to the screen.
    container->setScale(b);

    platform::Ptr<PanelTitleAndBack> panel = PanelTitleAndBack::create();
    if (!panel) return false;
    panel->changeHeight(0.3f);
    container->addChild(panel);
    container->setPosition(panel->CentredContainerPosition());

    platform::Ptr<platform::Label> label =
        platform::Label::create(Tool::StringToUTF81(message), kSystemFont, kMessageFontSize);
    label->setColor(dialogstyle::kValueColour);
    // Anchoring at the left edge makes x = 60 the start of the text, so a wrapped message ends by
    // 60 + 520 = 580, inside the panel.
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(60, -110);
    // The width is measured on the unwrapped label, so a short message keeps its single line.
    if (label->getContentSize().width > kMessageWrapWidth) {
        label->setDimensions({kMessageWrapWidth, 0});
        label->setHorizontalAlignment(platform::TextHAlignment::Left);
        // Two lines stand a little higher, as far from the panel's top as from the buttons.
        label->setMaxLines(2);
        label->setPositionY(-100);
    }
    container->addChild(label);

    const platform::MenuCallback call = platform::bind(this, &CCheckDialog::MenuCall);
    // Both buttons share one handler, which tells them apart by the tags set below.
    platform::Ptr<platform::MenuItemSprite> ok = dialogstyle::CreateOkButton(call);
    platform::Ptr<platform::MenuItemSprite> cancel = dialogstyle::CreateCancelButton(call);
    if (!ok || !cancel) return false;
    ok->setTag(kTagOk);
    ok->setPosition(dialogstyle::kOkX, -200);
    cancel->setTag(kTagCancel);
    SetEscapeButton(kTagCancel);
    cancel->setPosition(dialogstyle::kCancelX, -200);
    platform::Ptr<platform::Menu> menu = platform::Menu::createWithItems(ok.get(), cancel.get());
    menu->setPosition(0, 0);
    container->addChild(menu);

    addChild(container);
    // The members are plain pointers; the node tree keeps the objects alive.
    m_container = container;
    m_message = label;
    m_callback = std::move(callback);
    return true;
}

// Anything but the OK button, including a sender that is not a node, is reported as cancel.
void CCheckDialog::MenuCall(platform::Ref* sender) {
    util::MusicUtil::PlayEffectMusic();
    auto* item = dynamic_cast<platform::Node*>(sender);
    const bool confirmed = item && item->getTag() == kTagOk;
    // Keep ourselves alive while the owner reacts and we take ourselves away.
    platform::Ptr<CCheckDialog> keep(this);
    // The callback is moved to a local first because onCleanup clears the member, which could
    // otherwise destroy the function while it runs. It also means a second press finds nothing to
    // call.
    Callback callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback) callback(confirmed);
    removeFromParent();
}

// Clearing the callback here frees what it captured even if something still holds a pointer to the
// dialog.
void CCheckDialog::onCleanup() {
    m_callback = nullptr;
    util::ModalLayer::onCleanup();
}
