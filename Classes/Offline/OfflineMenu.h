// COfflineMenu: the offline game's pop-up menu, eight picture buttons in two rows
// (flip the board, load, save, set up a position, the move list, settings, about,
// quit) on a panel that slides up from the bottom. A touch anywhere else closes it.
#pragma once

#include <vector>

#include "Widgets/ModalLayer.h"

class COfflineMenu : public util::ModalLayer {
public:
    static platform::Ptr<COfflineMenu> create();

    // Slides the menu up from below the screen.
    void RunActionOfUp();
    // Moves the menu off screen and stops it taking touches.
    void Close();

    void onTouchEnded(platform::Touch* touch) override;

    platform::Node* GetContainer() const { return m_container; }

    enum Tag {
        kTagFlip = 0,
        kTagLoad,
        kTagSave,
        kTagFurnish,
        kTagManual,
        kTagSettings,
        kTagSoftInfo,
        kTagQuit
    };

private:
    bool init();
    void MenuCall(platform::Ref* sender);
    void ShowMaintenance();

    struct Caption {
        platform::Node* label;
        platform::Node* item;
    };
    std::vector<Caption> m_captions;
    platform::Node* m_container = nullptr;
    float m_slideDistance = 0;
};
