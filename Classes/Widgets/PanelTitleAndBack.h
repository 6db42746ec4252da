// PanelTitleAndBack: the background panel of the dialogs, "popupwindow.png" hung
// from its top-left corner so that dialog contents are laid out downwards from y = 0.
// It also tells a dialog where to put its container so that the panel stands in
// the middle of the screen.
#pragma once

#include <string>

#include "Platform/Label.h"
#include "Platform/Layer.h"
#include "Platform/Sprite.h"

// A line of a dialog's message in the system font: wrapped at `wrapWidth` into
// two lines at most (aligned as `align` says) when it is wider, cut after them.
platform::Ptr<platform::Label> CreateMessageLine(const std::string& text, float size,
                                                 platform::Color3B colour, float wrapWidth,
                                                 platform::TextHAlignment align);

class PanelTitleAndBack : public platform::Layer {
public:
    // The title and icon are accepted for the callers' sake; the panel shows neither.
    static platform::Ptr<PanelTitleAndBack> create(const std::string& title = "",
                                                   const std::string& icon = "");

    // Vertical scale of the background: f x 1.2.
    void changeHeight(float f);
    // Horizontal scale of the background: f.
    void changeWidth(float f);

    platform::Sprite* GetBackground() const { return m_background; }
    // The panel's size in the dialog's own units (its scales applied).
    platform::Size GetPanelSize() const;
    // Where a container scaled by util::WindowUtil::button_scale, holding this
    // panel at its origin, stands when the panel is centred on the screen.
    platform::Vec2 CentredContainerPosition() const;

private:
    bool init();
    platform::Sprite* m_background = nullptr;
};
