// CGameInfo: the game information panel of the move list - date, players, number
// of moves and result of the game on the board. The offline form leaves out the
// three clock rows, which only networked games have.
#pragma once

#include "Platform/Label.h"
#include "Widgets/ModalLayer.h"

class CGameInfo : public util::ModalLayer {
public:
    static platform::Ptr<CGameInfo> create(bool offline);

    // Fills the values from the data manager's game record and the stored players.
    void RefreshInfo();

    enum Row {
        kRowTime = 0,
        kRowGameClock,
        kRowMoveClock,
        kRowByoyomi,
        kRowRed,
        kRowBlack,
        kRowMoves,
        kRowResult
    };
    static constexpr int kRowCount = 8;
    platform::Label* GetCaption(int row) const { return m_captions[row]; }
    platform::Label* GetValue(int row) const { return m_values[row]; }

    // The result words by result code.
    static const char* ResultWord(int result);

private:
    bool init(bool offline);
    void MenuCall(platform::Ref*);

    bool m_offline = true;
    platform::Label* m_captions[kRowCount] = {};
    platform::Label* m_values[kRowCount] = {};
};
