// Text-entry dialog.
#include "Record/EditLayer.h"

#include <cctype>

#include "Platform/Actions.h"
#include "Platform/EventCenter.h"
#include "Platform/Sprite.h"
#include "Record/PgnFolder.h"
#include "Record/RecordPanel.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PromptText.h"

// Asks one text question and brings back one answer. init builds a panel whose field reports
// Return and Cancel to the dialog, so the buttons, the keyboard and the Back key meet in Confirm
// or Cancel. Both end in Finish, which answers the owner and takes the dialog off the screen; a
// text that CheckText refuses leaves it open. onEnter registers its observer before posting the
// event that shifts the panel, since the post would otherwise find nobody listening.
const char* const CEditLayer::EVENT_EDIT_MOVE = "Edit_Move";

namespace {

const char* const kSystemFont = "Helvetica";
const platform::Color3B kInkColour(60, 36, 16);
// The panel, its input box and the text field, in design units around the panel's centre.
const platform::Size kPanelSize(560, 300);
const platform::Size kFieldSize(470, 52);
constexpr float kTitleY = 95, kFieldY = 10, kButtonY = -90, kButtonX = 125;
constexpr float kTitleWidth = 520;
constexpr float kPanelHeightShare = 0.62f;

// Stretches a picture to an exact size, each axis by its own factor: a 280 x 300 picture asked for
// as 560 x 300 gets the scales 2 and 1. Returns null when the picture cannot be made.
platform::Ptr<platform::Sprite> SizedSprite(const char* name, float width, float height) {
    platform::Ptr<platform::Sprite> sprite = platform::Sprite::create(name);
    if (!sprite) return nullptr;
    const platform::Size size = sprite->getContentSize();
    sprite->setScale(width / size.width, height / size.height);
    return sprite;
}

}  // namespace

CEditLayer::CEditLayer() : util::ModalLayer(util::kModalPriority) {}

platform::Ptr<CEditLayer> CEditLayer::create(int maxLength, const std::string& title,
                                             const std::string& defaultText, Callback callback,
                                             emEditType type) {
    platform::Ptr<CEditLayer> layer = platform::make<CEditLayer>();
    if (!layer->init(maxLength, title, defaultText, std::move(callback), type)) return nullptr;
    return layer;
}

bool CEditLayer::init(int maxLength, const std::string& title, const std::string& defaultText,
                      Callback callback, emEditType type) {
    using util::WindowUtil;
    m_callback = std::move(callback);
    m_default = defaultText;
    m_type = type;

    platform::Ptr<platform::Node> panel = platform::Node::create();
    panel->setScale(WindowUtil::button_scale);
    panel->setPosition(WindowUtil::width / 2, WindowUtil::height * kPanelHeightShare);
    platform::Ptr<platform::Sprite> background =
        SizedSprite("common_model_bg.PNG", kPanelSize.width, kPanelSize.height);
    platform::Ptr<platform::Sprite> boxBack = SizedSprite("edit_bg_2.png", kFieldSize.width + 30, 76);
    platform::Ptr<platform::Sprite> box =
        SizedSprite("edit_bx.png", kFieldSize.width + 10, kFieldSize.height);
    // One missing picture fails the whole dialog, and create then returns null, so callers must
    // check its result before adding it.
    if (!background || !boxBack || !box) return false;
    panel->addChild(background);
    boxBack->setPosition(0, kFieldY);
    panel->addChild(boxBack);
    box->setPosition(0, kFieldY);
    panel->addChild(box);

    platform::Ptr<platform::Label> heading = platform::Label::create(title, kSystemFont, 36);
    heading->setColor(platform::Color3B::white());
    heading->setPosition(0, kTitleY);
    // A long title is drawn smaller rather than past the panel's edges.
    const float width = heading->getContentSize().width;
    // A title 650 wide, for example, gets the scale 520 / 650 = 0.8.
    if (width > kTitleWidth) heading->setScale(kTitleWidth / width);
    panel->addChild(heading);

    platform::Ptr<platform::TextField> field = platform::TextField::create("", kSystemFont, 32, kFieldSize);
    field->setTextColor(kInkColour);
    // Zero and negative lengths both become 0, no limit; a bare cast would turn -1 into a huge
    // number.
    field->setMaxLength(maxLength > 0 ? static_cast<size_t>(maxLength) : 0);
    field->setString(defaultText);
    field->setPosition(0, kFieldY);
    field->setCharacterFilter([this](const std::string& c) { return AcceptsCharacter(c); });
    field->onReturn = [this](platform::TextField*) { Confirm(); };
    field->onCancel = [this](platform::TextField*) { Cancel(); };
    panel->addChild(field, 1);

    platform::Ptr<platform::Menu> menu = record::MakeButtonRow(
        {{kTagOk, "确定", -kButtonX}, {kTagCancel, "取消", kButtonX}}, kButtonY, "edit_btn.png", 35,
        platform::Color3B::black(), platform::bind(this, &CEditLayer::MenuCall));
    if (!menu) return false;
    panel->addChild(menu, 2);

    addChild(panel);
    m_panel = panel;
    m_title = heading;
    m_field = field;
    return true;
}

// `c` is one typed character in UTF-8, so anything longer than one byte, a full-width digit for
// instance, is refused in a number field. With "1.5" in the field and nothing selected, "2" is
// accepted and "." is not.
bool CEditLayer::AcceptsCharacter(const std::string& c) const {
    if (m_type != EDIT_TYPE_NUMBER) return true;
    if (c.size() != 1) return false;
    if (std::isdigit(static_cast<unsigned char>(c[0]))) return true;
    // One decimal point; a selected text is about to be replaced.
    const std::string& now = m_field->hasSelection() ? std::string() : m_field->getString();
    return c == "." && now.find('.') == std::string::npos;
}

const char* CEditLayer::CheckText(const std::string& text) const {
    switch (m_type) {
        case EDIT_TYPE_FILENAME:
            return record::CheckFileName(text);
        case EDIT_TYPE_NUMBER:
            // The filter lets a lone "." through, so the need for a digit is checked here; "5."
            // passes.
            return text.find_first_of("0123456789") == std::string::npos ? "请输入数字" : nullptr;
        case EDIT_TYPE_TEXT:
            break;
    }
    return nullptr;
}

void CEditLayer::onEnter() {
    util::ModalLayer::onEnter();
    platform::EventCenter::getInstance()->addObserver(this, EVENT_EDIT_MOVE, &CEditLayer::OnEditMove);
    setKeypadEnabled(true);
    m_field->attachWithIME();
    // Besides letting typing replace the default, the selection makes AcceptsCharacter treat the
    // field as empty, so "." can be typed first even over a default of "1.5".
    m_field->selectAll();
    if (platform::TextField::hasScreenKeyboard()) platform::EventCenter::getInstance()->post(EVENT_EDIT_MOVE);
}

void CEditLayer::onExit() {
    platform::EventCenter::getInstance()->removeObserver(this, EVENT_EDIT_MOVE);
    setKeypadEnabled(false);
    util::ModalLayer::onExit();
}

void CEditLayer::OnEditMove(platform::Ref*) {
    // MoveBy is relative: a second event would push the panel down by the same distance again. The
    // flag is not reset.
    if (m_moved) return;
    m_moved = true;
    m_panel->runAction(
        platform::MoveBy::create(0.3f, {0, -kEditMoveDistance * util::WindowUtil::button_scale}));
}

void CEditLayer::MenuCall(platform::Ref* sender) {
    util::MusicUtil::PlayEffectMusic();
    if (SenderTag(sender) == kTagOk) {
        Confirm();
    } else {
        Cancel();
    }
}

void CEditLayer::Confirm() {
    const std::string text = m_field->getString();
    // The typed text stays in the field under the prompt, so the player can correct it and confirm
    // again.
    if (const char* problem = CheckText(text)) {
        PromptText(this, util::WindowUtil::height * 0.45f, problem);
        return;
    }
    Finish(text, kEditConfirmed);
}

void CEditLayer::Cancel() {
    Finish(m_default, kEditCancelled);
}

void CEditLayer::Finish(const std::string& text, int result) {
    // Set before the owner is called, so a second Confirm or Cancel arriving during the callback
    // does nothing.
    if (m_finished) return;
    m_finished = true;
    // Keep ourselves alive while the owner reacts and we take ourselves away.
    platform::Ptr<CEditLayer> keep(this);
    m_field->detachWithIME();
    // The callback runs from a local copy. If the owner takes the dialog off the stage inside it,
    // onCleanup clears only the member and not the function being executed.
    Callback callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback) callback(text.c_str(), result);
    removeFromParent();
}

void CEditLayer::onCleanup() {
    // A dialog taken down without an answer drops its callback, so it cannot call an owner after
    // cleanup.
    m_callback = nullptr;
    util::ModalLayer::onCleanup();
}
