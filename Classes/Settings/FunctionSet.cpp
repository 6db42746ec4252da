// Settings hub.
#include "Settings/FunctionSet.h"

#include "Platform/Sprite.h"
#include "Services/GameManager.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Settings/EngineManager.h"
#include "Settings/GameSetting.h"
#include "Settings/InterfaceSet.h"
#include "Settings/SettingsTexts.h"
#include "Settings/VoiceSetMenuLayer.h"
#include "Widgets/DialogStyle.h"
#include "Widgets/MenuItemFactory.h"

// Builds a column of four buttons in a container scaled to the window, and gives way to the panel
// of the button touched. A touch on a button runs from MenuCall to OpenPanel, which adds the new
// panel to the hub's parent and then closes the hub. Creation gives null when the background, the
// title or a button cannot be made.
platform::Ptr<CFunctionSet> CFunctionSet::create() {
    platform::Ptr<CFunctionSet> hub = platform::make<CFunctionSet>();
    if (!hub->init()) return nullptr;
    return hub;
}

CFunctionSet* CFunctionSet::Show(platform::Node* screen) {
    return ShowPanel(screen, create());
}

bool CFunctionSet::init() {
    using util::WindowUtil;
    const float w = WindowUtil::width, h = WindowUtil::height;
    InitContainer();
    platform::Node* container = GetContainer();
    container->setContentSize({w, h});
    container->setAnchorPoint({0.5f, 0.5f});
    container->setScale(WindowUtil::scale_x, WindowUtil::button_scale);

    platform::Ptr<platform::Sprite> background = platform::Sprite::create("popupwindow.png");
    if (!background) return false;
    background->setPosition(w / 2, h / 2);
    background->setScale(0.68f, 0.88f);
    container->addChild(background, 1);
    // Titled as the menu entry that opens it.
    const float top = h / 2 + background->getContentSize().height * background->getScaleY() / 2;
    if (!dialogstyle::AddTitle(container, "系统设置", "setup_icon.png", w / 2, top)) return false;
    // Indexed by tag, so the order here must follow the Tag enum; the rows are 102 apart.
    const float rowY[kEntryCount] = {h / 2 + 130, h / 2 + 28, h / 2 - 74, h / 2 - 176};
    // Relies on the tags running from 0 without gaps, since the same number picks the row height
    // and the caption.
    for (int tag = kTagVoice; tag < kEntryCount; ++tag) {
        platform::MenuItemSprite* item = AddButton(tag, "btnBg.png", w / 2, rowY[tag], 1.615f, 1.54f);
        if (!item) return false;
        AddValueLabel(pSystemSetText[tag], w / 2, rowY[tag], 39);
    }
    RunAction();
    return true;
}

void CFunctionSet::onEnter() {
    CSettingsPanel::onEnter();
    // The callback captures nothing, so it does not depend on the hub's members.
    scheduleOnce([](float) { GameManager::getInstance()->ShowAdIfEnabled(); }, kAdvertDelay, "advert");
}

void CFunctionSet::RunAction() {
    using util::WindowUtil;
    // Starting at 1.5 widths and moving by minus one width ends at half the width, the middle of
    // the screen.
    SlideIn({1.5f * WindowUtil::width, WindowUtil::height / 2}, -WindowUtil::width);
}

// The buttons' menu is served first, so a touch that reaches the hub is outside them.
void CFunctionSet::onTouchEnded(platform::Touch*) {
    Close();
}

void CFunctionSet::MenuCall(platform::Ref* sender) {
    util::MusicUtil::PlayEffectMusic();
    OpenPanel(SenderTag(sender));
}

void CFunctionSet::OpenPanel(int tag) {
    platform::Node* screen = getParent();
    // Without a parent there is no screen to put the panel on, so nothing is opened.
    if (!screen) return;
    platform::Ptr<platform::Node> panel;
    switch (tag) {
        case kTagVoice:
            panel = CVoiceSetMenuLayer::create();
            break;
        case kTagGame:
            panel = GameSetting::create();
            break;
        case kTagInterface:
            panel = CInterfaceSet::create();
            break;
        case kTagEngines:
            panel = CEngineManager::create();
            break;
        default:
            return;
    }
    // When the panel cannot be made the hub stays open, and another entry can still be chosen.
    if (!panel) return;
    screen->addChild(panel);
    // The hub leaves; the advertisement is asked for from the screen, which stays.
    screen->scheduleOnce([](float) { GameManager::getInstance()->ShowAdIfEnabled(); }, kAdvertDelay,
                         "CFunctionSet::advert");
    // Comes last, once the panel is on the screen and the timer is set there; both go through the
    // parent fetched at the start, while the hub was still attached to it.
    Close();
}
