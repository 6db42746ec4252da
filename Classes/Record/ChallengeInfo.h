// CChallengeInfo: the information dialog about the puzzle being played - its title,
// collection, level number, the moves made so far and the result. The move list
// opens it in challenge mode; "返回" leads back to the move list.
#pragma once

#include "Platform/Label.h"
#include "Widgets/ModalLayer.h"

class CChallengeInfo : public util::ModalLayer {
public:
    static platform::Ptr<CChallengeInfo> create();

    // Fills the values from the current challenge and the game record on the board.
    void RefreshInfo();

    enum Row { kRowTitle = 0, kRowCollection, kRowLevel, kRowMoves, kRowResult };
    static constexpr int kRowCount = 5;
    platform::Label* GetValue(int row) const { return m_values[row]; }

private:
    bool init();
    void MenuCall(platform::Ref*);

    platform::Label* m_values[kRowCount] = {};
};
