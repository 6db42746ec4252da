// CFunctionSet: the settings hub over a game screen, opened from the screen's
// menu, with four entries - 声音设置, 游戏设置, 界面设置 and 引擎管理. An entry opens its
// panel over the same screen and the hub goes away; a touch anywhere else
// closes the hub.
#pragma once

#include "Settings/SettingsPanel.h"

class CFunctionSet : public CSettingsPanel {
public:
    static platform::Ptr<CFunctionSet> create();
    // Creates the hub, adds it to `screen` and slides it in; null when a picture is missing.
    static CFunctionSet* Show(platform::Node* screen);

    void onEnter() override;
    void onTouchEnded(platform::Touch* touch) override;

    // The entry slide from the right.
    void RunAction();

    enum Tag { kTagVoice = 0, kTagGame = 1, kTagInterface = 2, kTagEngines = 3 };
    static constexpr int kEntryCount = 4;

    // Seconds after opening (the hub or a panel) before an advertisement is asked for.
    static constexpr float kAdvertDelay = 0.1f;

private:
    bool init();
    void MenuCall(platform::Ref* sender) override;
    // Opens the panel of an entry over the hub's screen.
    void OpenPanel(int tag);
};
