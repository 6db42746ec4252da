// CSlideUpMenu: the pop-up menu of the game screens - eight picture buttons with a
// caption under each, in two rows of four on a panel that slides up from below the
// screen. A touch that ends anywhere but on an entry closes it; a caption counts as
// its entry. Each screen's menu derives from it and says what its entries do.
#pragma once

#include <vector>

#include "Widgets/ModalLayer.h"

class CSlideUpMenu : public util::ModalLayer {
public:
    // Slides the menu up from below the screen.
    void RunActionOfUp();
    // Moves the menu off screen and stops it taking touches.
    void Close();
    // Shows the menu again (touches back, visible) and slides it up.
    void Open();

    void onTouchEnded(platform::Touch* touch) override;
    // Escape closes it, as a touch beside the entries does.
    void OnEscape() override { Close(); }

    platform::Node* GetContainer() const { return m_container; }

    static constexpr int kEntryCount = 8;

protected:
    struct Entry {
        const char* image;
        const char* caption;
    };
    // How a pressed entry looks: the light overlay of one-image buttons, or the image tinted grey.
    enum class PressedLook { kOverlay, kTinted };
    struct Layout {
        float lowerRowY;  // design units; the upper row stands 960 / 7 higher
        float itemScale;  // times the button scale
        PressedLook pressed;
    };

    // Entry k gets tag k: the upper row holds 0..3, the lower row 4..7.
    bool InitEntries(const Entry (&entries)[kEntryCount], const Layout& layout);

    // Called with the entry's menu item when an entry (or its caption) is chosen.
    virtual void MenuCall(platform::Ref* sender) = 0;

private:
    void OnEntry(platform::Ref* sender) { MenuCall(sender); }

    struct Caption {
        platform::Node* label;
        platform::Node* item;
    };
    std::vector<Caption> m_captions;
    platform::Node* m_container = nullptr;
    float m_slideDistance = 0;
};
