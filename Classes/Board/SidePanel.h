// CSidePanel: the panel beside the board in the landscape layout - who plays
// Red and who plays Black, the board's status line (moved here from above the
// board), and the live move list; the screen's buttons stand at its foot and
// the room the layout keeps for an analysis panel stays free. The names follow
// the game record and the stored players; it looks for changes each frame.
#pragma once

#include "Board/LiveMoveList.h"
#include "Platform/Label.h"
#include "Platform/Node.h"
#include "Services/ScreenLayout.h"

class CChessPad;

namespace board {

class CSidePanel : public platform::Node {
public:
    static platform::Ptr<CSidePanel> create(CChessPad* pad, const util::ScreenLayout& layout);
    bool init(CChessPad* pad, const util::ScreenLayout& layout);

    void onEnter() override;
    void update(float dt) override;

private:
    void ShowNames();
    void onCleanup() override;

    CChessPad* m_pad = nullptr;
    platform::Label* m_red = nullptr;
    platform::Label* m_black = nullptr;
    CLiveMoveList* m_moves = nullptr;
};

}  // namespace board
