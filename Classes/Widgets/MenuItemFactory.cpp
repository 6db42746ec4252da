// Image-button factories.
#include "Widgets/MenuItemFactory.h"

#include <algorithm>
#include <cmath>

#include "Platform/Label.h"
#include "Platform/Layer.h"
#include "Platform/Sprite.h"

namespace {

// Builds sprite buttons and adjusts the text on them. The factories load images through
// SpriteOrNull, answer null when a needed one is absent, and pass the callback on to
// MenuItemSprite. CreateMenuItemWithLabel uses the two-image form with one name given twice, then
// styles, centres and fits a label. The label is added under kButtonLabelTag, by which
// GetMenuItemLabel finds it again, so the tag must stay unique among an item's children.
constexpr int kButtonLabelTag = 0x1abe1;
// The plaques' own captions are drawn in this face, bold, with a dark outline.
const char* const kButtonFont = "fonts/Marker Felt.ttf";
const platform::Color4B kButtonTextShade(30, 16, 6, 217);
// A button's text keeps this far from its ends, and is drawn smaller (down to
// this share of its size) rather than cut when it is too long.
constexpr float kButtonTextInset = 14;
constexpr float kSmallestTextShare = 0.6f;

// An empty name means "no image", which lets callers leave the disabled picture out.
platform::Ptr<platform::Sprite> SpriteOrNull(const std::string& name) {
    if (name.empty()) return nullptr;
    return platform::Sprite::create(name);
}

platform::Ptr<platform::LayerGradient> OverlayBand(uint8_t fromAlpha, uint8_t toAlpha, platform::Vec2 vector,
                                                   platform::Size size, platform::Vec2 topLeft) {
    const platform::Color3B light(230, 230, 230);
    platform::Ptr<platform::LayerGradient> band = platform::LayerGradient::create(
        platform::Color4B(light, fromAlpha), platform::Color4B(light, toAlpha), vector);
    // The band is placed by its top-left corner, so its anchor has to count for the position.
    band->setIgnoreAnchorPointForPosition(false);
    band->setContentSize(size);
    band->setAnchorPoint({0, 1});
    band->setPosition(topLeft);
    return band;
}

}  // namespace

// On a 100 x 60 sprite the first band is 92 x 20 with its top at y 30, going from alpha 0 to 150;
// the second is 90 x 5 with its top at y 50, going from 150 to 0. The widths leave 4 and 5 units
// free on each side.
void AddPressedOverlay(platform::Node* sprite) {
    const platform::Size size = sprite->getContentSize();
    const float w = size.width, h = size.height;
    sprite->addChild(OverlayBand(0, 150, {0, 0.6f}, {w - 8, h / 3}, {4, std::floor(h / 2)}));
    sprite->addChild(OverlayBand(150, 0, {0, 0.2f}, {w - 10, h / 12}, {5, std::floor(5 * h / 6)}));
}

platform::Ptr<platform::MenuItemSprite> CreateMenuItemSpriteEx(const std::string& normal,
                                                               const std::string& selected,
                                                               const std::string& disabled,
                                                               platform::MenuCallback callback) {
    platform::Ptr<platform::Sprite> normalSprite = SpriteOrNull(normal);
    platform::Ptr<platform::Sprite> selectedSprite = SpriteOrNull(selected);
    platform::Ptr<platform::Sprite> disabledSprite = SpriteOrNull(disabled);
    // An empty disabled name is accepted, but one that is given and cannot be loaded fails the
    // whole button.
    if (!normalSprite || !selectedSprite || (!disabled.empty() && !disabledSprite)) return nullptr;
    return platform::MenuItemSprite::create(normalSprite, selectedSprite, disabledSprite,
                                            std::move(callback));
}

platform::Ptr<platform::MenuItemSprite> CreateMenuItemSpriteEx(const std::string& normal,
                                                               const std::string& selected,
                                                               platform::MenuCallback callback) {
    platform::Ptr<platform::Sprite> normalSprite = SpriteOrNull(normal);
    platform::Ptr<platform::Sprite> selectedSprite = SpriteOrNull(selected);
    if (!normalSprite || !selectedSprite) return nullptr;
    // The two sprites are separate objects even when they share an image, so the overlay shows on
    // the pressed one alone.
    if (normal == selected) AddPressedOverlay(selectedSprite);
    return platform::MenuItemSprite::create(normalSprite, selectedSprite, nullptr, std::move(callback));
}

platform::Ptr<platform::MenuItemSprite> CreateMenuItemWithLabel(const std::string& image,
                                                                const std::string& text, float fontSize,
                                                                platform::Color3B colour,
                                                                platform::MenuCallback callback) {
    platform::Ptr<platform::MenuItemSprite> item = CreateMenuItemSpriteEx(image, image, std::move(callback));
    if (!item) return nullptr;
    platform::Ptr<platform::Label> label = platform::Label::create(text, kButtonFont, fontSize);
    StyleAsButtonText(label);
    label->setColor(colour);
    label->setAnchorPoint({0.5f, 0.5f});
    const platform::Size size = item->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    // Fitting follows the styling and sizing, because the smallest allowed text is taken from the
    // label's current font size.
    FitLabelInto(label, size.width);
    item->addChild(label, 1, kButtonLabelTag);
    return item;
}

void StyleAsButtonText(platform::Label* label) {
    if (!label) return;
    label->setFontName(kButtonFont);
    label->setBold(true);
    label->setShade(kButtonTextShade);
}

void FitLabelInto(platform::Label* label, float width) {
    if (!label) return;
    // A button 200 wide leaves 200 - 2 * 14 = 172 units for the text, and a size of 37 may shrink
    // to 22.2. Below a width of 29 the limit stays at 1, never zero or negative.
    label->setMaxWidth(std::max(1.0f, width - 2 * kButtonTextInset));
    label->setShrinkToFit(label->getFontSize() * kSmallestTextShare);
}

// A null item or a missing image gives false before anything on the item is changed.
bool AddDimmedDisabledImage(platform::MenuItemSprite* item, const std::string& image) {
    platform::Ptr<platform::Sprite> dimmed = SpriteOrNull(image);
    if (!item || !dimmed) return false;
    dimmed->setColor(platform::Color3B(110, 110, 110));
    dimmed->setOpacity(170);
    item->setDisabledImage(dimmed);
    return true;
}

// Null also when no child has the tag or that child is not a label, so callers test the result, as
// CChoiceList::MarkChosen does.
platform::Label* GetMenuItemLabel(platform::MenuItem* item) {
    return item ? dynamic_cast<platform::Label*>(item->getChildByTag(kButtonLabelTag)) : nullptr;
}

void SetMenuItemsEnabled(platform::Menu* menu, bool on) {
    if (!menu) return;
    for (const platform::Ptr<platform::Node>& child : menu->getChildren()) {
        // Children that are not menu items are skipped.
        if (auto* item = dynamic_cast<platform::MenuItem*>(child.get())) item->setEnabled(on);
    }
}

// A null sender gives -1 too, so no button should use -1 as its own tag.
int SenderTag(platform::Ref* sender) {
    auto* node = dynamic_cast<platform::Node*>(sender);
    return node ? node->getTag() : -1;
}
