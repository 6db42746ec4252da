// The offline game's choice lists: CRedLet, the five handicaps of the new-game
// dialog, and CComTip, the four hint strengths of the challenge settings.
#pragma once

#include "Widgets/ChoiceList.h"

class CRedLet : public CChoiceList {
public:
    static platform::Ptr<CRedLet> create();
    CRedLet();
    // Re-reads the stored handicap and marks it.
    void RefeshList();
};

class CComTip : public CChoiceList {
public:
    static platform::Ptr<CComTip> create();
    CComTip();
    // Marks the entry of a hint level (6..9).
    void RefeshList(int level);
    // The hint level of the last choice (6..9).
    int GetLevel() const { return m_level; }

protected:
    void OnChosen(int index) override { m_level = index + 6; }

private:
    int m_level = 6;
};
