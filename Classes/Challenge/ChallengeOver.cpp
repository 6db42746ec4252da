// Result dialog of a puzzle.
#include "Challenge/ChallengeOver.h"

#include <climits>

#include "Challenge/LevelSteps.h"
#include "Platform/EventCenter.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Util/Tool.h"
#include "Widgets/DialogStyle.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PanelTitleAndBack.h"

namespace {

// Measured in the container's own units, before button_scale is applied. Both message lines share
// it.
constexpr float kWrapWidth = 500;

}  // namespace

// Gives null when the panel, the title or either button cannot be built, so test the result before
// adding it to a screen.
platform::Ptr<CChallengeOver> CChallengeOver::create(bool solved, const std::string& reason, bool drawn) {
    platform::Ptr<CChallengeOver> dialog = platform::make<CChallengeOver>();
    if (!dialog->init(solved, reason, drawn)) return nullptr;
    return dialog;
}

namespace {

platform::Ptr<platform::Label> DialogLine(const std::string& text, float size, platform::Color3B colour,
                                          float y) {
    platform::Ptr<platform::Label> label =
        CreateMessageLine(text, size, colour, kWrapWidth, platform::TextHAlignment::Center);
    label->setPosition(310, y);
    return label;
}

}  // namespace

bool CChallengeOver::init(bool solved, const std::string& reason, bool drawn) {
    // Kept for MenuCall, which runs long after init and has to choose between the next level and a
    // reload.
    m_solved = solved;
    // A draw's reason, or a failure that names itself, stands alone.
    const bool reasonAlone = (drawn || reason.rfind(kFailedText, 0) == 0) && !solved && !reason.empty();
    // At most one of the two flags is set. "挑战失败：未在3步内将死" on an unsolved puzzle starts with
    // kFailedText, so it becomes the only line and withReason is false. On a solved puzzle any
    // non-empty reason goes on the second line.
    const bool withReason = !reason.empty() && !reasonAlone;
    const float b = util::WindowUtil::button_scale;
    platform::Ptr<platform::Node> container = platform::Node::create();
    container->setScale(b);

    platform::Ptr<PanelTitleAndBack> panel = PanelTitleAndBack::create("挑战结果");
    if (!panel) return false;
    panel->changeHeight(withReason ? 0.38f : 0.36f);
    container->addChild(panel);
    container->setPosition(panel->CentredContainerPosition());

    if (!dialogstyle::AddTitle(container, "挑战结果", "")) return false;

    const std::string message = reasonAlone ? Tool::StringToUTF81(reason) : (solved ? kSolvedText : kFailedText);
    platform::Ptr<platform::Label> label =
        DialogLine(message, 36, dialogstyle::kValueColour, withReason ? -105 : -120);
    container->addChild(label, 1);
    // A plain pointer that owns nothing: the container keeps the label alive as its child, and so
    // also for m_reason and m_menu.
    m_message = label;
    if (withReason) {
        platform::Ptr<platform::Label> second =
            DialogLine(Tool::StringToUTF81(reason), 30, dialogstyle::kNoteColour, -152);
        container->addChild(second, 1);
        m_reason = second;
    }
    const float buttonY = withReason ? -228 : -210;

    // The next step is the confirming button; 取消 stays on the puzzle.
    const platform::MenuCallback call = platform::bind(this, &CChallengeOver::MenuCall);
    // The caption follows the same flag as the branch at the end of MenuCall, so the two must be
    // changed together.
    platform::Ptr<platform::MenuItemSprite> first = dialogstyle::CreateOkButton(call, solved ? "下一关" : "重来");
    platform::Ptr<platform::MenuItemSprite> cancel = dialogstyle::CreateCancelButton(call);
    if (!first || !cancel) return false;
    first->setTag(kTagFirst);
    first->setPosition(dialogstyle::kOkX, buttonY);
    cancel->setTag(kTagCancel);
    SetEscapeButton(kTagCancel);
    cancel->setPosition(dialogstyle::kCancelX, buttonY);
    platform::Ptr<platform::Menu> menu = platform::Menu::createWithItems(first.get(), cancel.get());
    menu->setPosition(0, 0);
    container->addChild(menu, 2);
    m_menu = menu;

    addChild(container);
    return true;
}

// Null when no child has the tag. It reads m_menu, which init sets, so it may be called only on a
// dialog that create returned.
platform::MenuItem* CChallengeOver::GetItem(int tag) const {
    return dynamic_cast<platform::MenuItem*>(m_menu->getChildByTag(tag));
}

// The order is set here and not in init because the dialog has no parent until it has been added
// to one.
void CChallengeOver::onEnter() {
    util::ModalLayer::onEnter();
    // Just under the confirmation dialog, above every other dialog.
    if (platform::Node* parent = getParent()) parent->reorderChild(this, INT_MAX - 1);
}

void CChallengeOver::MenuCall(platform::Ref* sender) {
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item) return;
    util::MusicUtil::PlayEffectMusic();
    // Hiding does not detach the dialog, so getParent() below still gives the screen. Both buttons
    // close it; only the first goes on to load a level.
    setVisible(false);
    UnRegisterTouch();
    if (item->getTag() != kTagFirst) return;
    // GoToNextLevel changes the current level and posts the reset event itself, or shows its
    // prompt over the parent. After a failure the event is posted with the level unchanged, so the
    // same puzzle is loaded again.
    if (m_solved)
        challenge::GoToNextLevel(getParent());
    else
        platform::EventCenter::getInstance()->post(challenge::kEventResetChallenge);
}
