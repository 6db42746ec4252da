// COfflineMenu: the offline game's pop-up menu, eight picture buttons in two rows
// (flip the board, load, save, set up a position, the move list, settings, about,
// quit) on a panel that slides up from the bottom. A touch anywhere else closes it.
#pragma once

#include "Widgets/SlideUpMenu.h"

class COfflineMenu : public CSlideUpMenu {
public:
    static platform::Ptr<COfflineMenu> create();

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

protected:
    void MenuCall(platform::Ref* sender) override;

private:
    bool init();
    // Load, save or the move list, opened by the game screen beneath.
    void ShowRecordScreen(int tag);
};
