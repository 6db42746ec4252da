// BtnsPanel: the replay-speed list of the game-option panel - 较快, 适中, 较慢 and
// 自定义. A preset is posted at once as "BTN_PANEL_CHOSED" with its row; 自定义 asks
// for the seconds per move in the text-entry dialog, keeps them within 0.1 to 99 and
// posts row 3. A text that is not a number changes nothing and says so.
#pragma once

#include "Widgets/ChoiceList.h"

class BtnsPanel : public CChoiceList {
public:
    static platform::Ptr<BtnsPanel> create();
    BtnsPanel();

    // Re-reads the stored speed type and marks it.
    void RefeshList();
    // The text-entry dialog's answer for 自定义 (result: confirmed or cancelled; a
    // cancelled one changes nothing).
    void OnEditFuncCallBack(const char* text, int result);

    static const char* const EVENT_CHOSED;
    static constexpr int kCustomRow = 3;

protected:
    void Choose(int index) override;
};

// Reads seconds per move from what the player typed: a decimal number, with blanks
// around it allowed. False for anything else (empty, words, "2,5", "nan").
bool ParseSpeedSeconds(const char* text, float& seconds);
