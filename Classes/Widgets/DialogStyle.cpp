// The dialogs' shared parts.
#include "Widgets/DialogStyle.h"

#include "Platform/Sprite.h"
#include "Widgets/MenuItemFactory.h"

namespace dialogstyle {

const char* const kSystemFont = "Helvetica";
const char* const kGameFont = "fonts/Marker Felt.ttf";

namespace {

const char* const kColon = "：";
constexpr float kIconGap = 40;
// The value buttons are wider than their picture so that a four-character value
// keeps its full size; the action buttons, all as wide, grow evenly, so their texts keep their shape.
constexpr float kValueButtonScaleX = 1.26f, kValueButtonScaleY = 1.12f;
constexpr float kValueButtonWidth = 150;  // "btnBg.png"
constexpr float kActionButtonWidth = 175;
constexpr float kActionTextSize = 37;

// Gives null when either the button or its dimmed disabled picture cannot be made, so callers must
// check the result.
platform::Ptr<platform::MenuItemSprite> ActionButton(const char* image, const std::string& text,
                                                     platform::MenuCallback callback) {
    platform::Ptr<platform::MenuItemSprite> item =
        CreateMenuItemWithLabel(image, text, kActionTextSize, kValueColour, std::move(callback));
    if (!item || !AddDimmedDisabledImage(item, image)) return nullptr;
    // One factor for both directions brings every picture to the same width: one 140 wide is
    // scaled by 1.25, and its height grows alike.
    item->setScale(kActionButtonWidth / item->getContentSize().width);
    return item;
}

}  // namespace

std::string Caption(const std::string& name) {
    return name + kColon;
}

// An empty icon name means a title without a picture and counts as success. If a named picture
// fails to load, the result is false, but the heading is already in the container.
bool AddTitle(platform::Node* container, const std::string& title, const std::string& icon, float middleX,
              float top) {
    platform::Ptr<platform::Label> heading = platform::Label::create(title, kSystemFont, kTitleSize);
    heading->setColor(kInkColour);
    heading->setPosition(middleX, top + kTitleY);
    container->addChild(heading, 2);
    if (icon.empty()) return true;
    platform::Ptr<platform::Sprite> picture = platform::Sprite::create(icon);
    if (!picture) return false;
    // The icon's position follows the heading's measured width. A heading 200 wide centred at 300
    // puts it at 300 - 100 - 40 = 160.
    picture->setPosition(middleX - heading->getContentSize().width / 2 - kIconGap, top + kTitleY);
    container->addChild(picture, 2);
    return true;
}

platform::Ptr<platform::Label> CreateCaption(const std::string& text, float x, float y, float size) {
    platform::Ptr<platform::Label> label = platform::Label::create(text, kSystemFont, size);
    label->setColor(kInkColour);
    // With the anchor on the right edge, x is where the caption ends, so captions of different
    // lengths line up beside their values.
    label->setAnchorPoint({1, 0.5f});
    label->setPosition(x, y);
    return label;
}

platform::Ptr<platform::Label> CreateValue(const std::string& text, float x, float y, float size) {
    platform::Ptr<platform::Label> label = platform::Label::create(text, kGameFont, size);
    StyleAsButtonText(label);
    // The colour is set after the button styling so that it is the one that remains.
    label->setColor(kValueColour);
    label->setPosition(x, y);
    return label;
}

platform::Ptr<platform::MenuItemSprite> CreateValueButton(platform::MenuCallback callback) {
    platform::Ptr<platform::MenuItemSprite> item =
        CreateMenuItemSpriteEx("btnBg.png", "btnBg.png", std::move(callback));
    if (item) ScaleAsValueButton(item);
    return item;
}

// The two factors differ, so text placed inside such a button would be stretched with it.
void ScaleAsValueButton(platform::Node* item) {
    item->setScale(kValueButtonScaleX, kValueButtonScaleY);
}

// The drawn width of a value button, 150 * 1.26 = 189, is the room its text has.
float ValueWidth() {
    return kValueButtonWidth * kValueButtonScaleX;
}

// Switches one value between the normal and the wide layout; either pointer may be null. Wide, the
// button is 150 * 2.2 = 330 across, and only its horizontal scale changes. Passing false restores
// the scale, position and font size.
void SetWideValue(platform::Node* button, platform::Label* value, bool wide) {
    constexpr float kWideScaleX = 2.2f, kWideX = 425, kWideValueSize = 26;
    const float x = wide ? kWideX : kValueX;
    if (button) {
        button->setScaleX(wide ? kWideScaleX : kValueButtonScaleX);
        button->setPositionX(x);
    }
    if (!value) return;
    value->setPositionX(x);
    // The size is set anew before fitting, so the fit starts from the layout's full size and not
    // from what an earlier, longer text left.
    value->setFontSize(wide ? kWideValueSize : kValueSize);
    FitLabelInto(value, wide ? kValueButtonWidth * kWideScaleX : ValueWidth());
}

// The OK button has its own picture and takes its text from the caller, while the cancel and text
// buttons share the plain one. All three go through ActionButton and can be null.
platform::Ptr<platform::MenuItemSprite> CreateOkButton(platform::MenuCallback callback, const std::string& text) {
    return ActionButton("common_button_nor.png", text, std::move(callback));
}

platform::Ptr<platform::MenuItemSprite> CreateCancelButton(platform::MenuCallback callback) {
    return ActionButton("btnBg.png", "取消", std::move(callback));
}

platform::Ptr<platform::MenuItemSprite> CreateTextButton(const std::string& text, platform::MenuCallback callback) {
    return ActionButton("btnBg.png", text, std::move(callback));
}

}  // namespace dialogstyle
