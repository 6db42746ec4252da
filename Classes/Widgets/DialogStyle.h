// The one look of the game's dialogs: the title with its icon, the row captions
// (ink, right-aligned, ending in "："), the values (white button text), the value
// buttons, the 确定 / 取消 pair, and the drop-down lists' rows. Every dialog and
// panel builds these parts here, in the dialog's own units (the portrait column's,
// inside a container scaled by util::WindowUtil::button_scale, hung from the
// panel's top-left corner), so that they match wherever they open.
#pragma once

#include <string>

#include "Platform/Label.h"
#include "Platform/Menu.h"

namespace dialogstyle {

// Row captions and message lines use the system font, values and button texts the game font.
extern const char* const kSystemFont;
extern const char* const kGameFont;

// Titles and row captions on the panel.
const platform::Color3B kInkColour(24, 33, 21);
// A value, and the entries of a drop-down list.
const platform::Color3B kValueColour(255, 255, 255);
// The current entry of a drop-down list.
const platform::Color3B kChosenColour(221, 221, 51);
// A line of the dialog's message that is neither caption nor value (a reason, a hint).
const platform::Color3B kNoteColour(255, 236, 150);

constexpr float kTitleSize = 40;
constexpr float kCaptionSize = 38;
constexpr float kValueSize = 38;
// The title's line below the panel's top edge, and the panel's middle.
constexpr float kTitleY = -52;
constexpr float kMiddleX = 320;
// Where the captions end and the values (and their buttons) stand.
constexpr float kCaptionX = 240;
constexpr float kValueX = 430;
// The 确定 and 取消 buttons' places across the panel.
constexpr float kOkX = 168;
constexpr float kCancelX = 444;

// "红方" -> "红方：": every caption ends in the Chinese colon.
std::string Caption(const std::string& name);

// The title, centred across the panel (at `middleX`) kTitleY below the panel's top
// edge (`top`), and its icon (a picture name; empty for none) at its left. False
// when the picture is missing.
bool AddTitle(platform::Node* container, const std::string& title, const std::string& icon,
              float middleX = kMiddleX, float top = 0);
// A row caption, its right end at `x`.
platform::Ptr<platform::Label> CreateCaption(const std::string& text, float x, float y,
                                             float size = kCaptionSize);
// A value, centred at (x, y), drawn as the buttons' texts are.
platform::Ptr<platform::Label> CreateValue(const std::string& text, float x, float y,
                                           float size = kValueSize);

// The picture of a value button (which shows its value label over it), its size
// wide enough for "特级大师"; the confirming button (red, "确定" or what it does)
// and 取消. Null when a picture is missing.
platform::Ptr<platform::MenuItemSprite> CreateValueButton(platform::MenuCallback callback);
// Gives another item (a toggle of value pictures) the value buttons' size.
void ScaleAsValueButton(platform::Node* item);
// How wide a value may be drawn on its button before it is drawn smaller.
float ValueWidth();
// A value longer than the levels (an engine's name) on a button that reaches
// across the panel's right part, drawn a little smaller; or back to the usual
// button at the values' place.
void SetWideValue(platform::Node* button, platform::Label* value, bool wide);
platform::Ptr<platform::MenuItemSprite> CreateOkButton(platform::MenuCallback callback,
                                                       const std::string& text = "确定");
platform::Ptr<platform::MenuItemSprite> CreateCancelButton(platform::MenuCallback callback);
// A button of the dialog's own row of actions (保存, 改名, 载入 ...), text on the plain plaque.
platform::Ptr<platform::MenuItemSprite> CreateTextButton(const std::string& text, platform::MenuCallback callback);

}  // namespace dialogstyle
