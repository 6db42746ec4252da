// Button factories: image buttons from sprite-frame names, with a light pressed
// overlay when one image serves both states, and image buttons carrying a text
// label. Every factory answers null when an image is missing, so a screen can fail
// its set-up cleanly.
#pragma once

#include <string>

#include "Platform/Geometry.h"
#include "Platform/Menu.h"

// Three frames: normal, pressed, disabled.
platform::Ptr<platform::MenuItemSprite> CreateMenuItemSpriteEx(const std::string& normal,
                                                               const std::string& selected,
                                                               const std::string& disabled,
                                                               platform::MenuCallback callback);
// Two frames; when both names are equal the pressed image gets a light overlay.
platform::Ptr<platform::MenuItemSprite> CreateMenuItemSpriteEx(const std::string& normal,
                                                               const std::string& selected,
                                                               platform::MenuCallback callback);

template <class T>
platform::Ptr<platform::MenuItemSprite> CreateMenuItemSpriteEx(const std::string& normal,
                                                               const std::string& selected,
                                                               const std::string& disabled, T* target,
                                                               void (T::*selector)(platform::Ref*)) {
    return CreateMenuItemSpriteEx(normal, selected, disabled, platform::bind(target, selector));
}
template <class T>
platform::Ptr<platform::MenuItemSprite> CreateMenuItemSpriteEx(const std::string& normal,
                                                               const std::string& selected, T* target,
                                                               void (T::*selector)(platform::Ref*)) {
    return CreateMenuItemSpriteEx(normal, selected, platform::bind(target, selector));
}

// One image (pressed state: the overlay) with a centred text label on it, drawn
// as the captions of the picture buttons are (StyleAsButtonText), so that text
// and picture buttons look alike.
platform::Ptr<platform::MenuItemSprite> CreateMenuItemWithLabel(const std::string& image,
                                                                const std::string& text, float fontSize,
                                                                platform::Color3B colour,
                                                                platform::MenuCallback callback);
template <class T>
platform::Ptr<platform::MenuItemSprite> CreateMenuItemWithLabel(const std::string& image,
                                                                const std::string& text, float fontSize,
                                                                platform::Color3B colour, T* target,
                                                                void (T::*selector)(platform::Ref*)) {
    return CreateMenuItemWithLabel(image, text, fontSize, colour, platform::bind(target, selector));
}

// The look of the picture buttons' captions: the game font, bold, with a dark outline.
void StyleAsButtonText(platform::Label* label);

// Keeps a label within a button or field `width` wide: a text too long for it is
// drawn smaller, and cut only when even that does not fit. Button texts made by
// CreateMenuItemWithLabel are fitted so already.
void FitLabelInto(platform::Label* label, float width);

// The label inside a button made by CreateMenuItemWithLabel (null for other items).
platform::Label* GetMenuItemLabel(platform::MenuItem* item);

// Gives the item a greyed copy of `image` for its disabled state, so a disabled
// one-image button looks disabled. False when the image is missing.
bool AddDimmedDisabledImage(platform::MenuItemSprite* item, const std::string& image);

// Enables or disables every item of a menu.
void SetMenuItemsEnabled(platform::Menu* menu, bool on);

// Adds the two-band light overlay to a sprite (the pressed look of one-image buttons).
void AddPressedOverlay(platform::Node* sprite);

// The tag of the menu item that called a MenuCall (-1 for anything else), for
// the screens' switch over their buttons' tags.
int SenderTag(platform::Ref* sender);
