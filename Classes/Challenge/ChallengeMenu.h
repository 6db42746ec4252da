// CChallengeMenu: the pop-up menu of the puzzle screen - previous and next level,
// save the game, function settings, the move list, software information, the main
// menu and quit - eight picture buttons in two rows that slide up from below.
#pragma once

#include "Widgets/SlideUpMenu.h"

class CChallengeMenu : public CSlideUpMenu {
public:
    static platform::Ptr<CChallengeMenu> create();

    enum Tag {
        kTagPrevious = 0,
        kTagNext,
        kTagSave,
        kTagFunctionSet,
        kTagManual,
        kTagSoftInfo,
        kTagMainMenu,
        kTagQuit
    };

protected:
    void MenuCall(platform::Ref* sender) override;

private:
    bool init();
};
