// CLiveMoveList: the game's moves beside the board while it is played, one full
// move per row - its number, Red's move in red, Black's reply, each with the
// review's mark when the record has one ("?!", "?", "??") - the newest (or,
// during a replay, the one shown) marked and kept in view. It reads the board's
// game record each frame and redraws only when the moves or the mark changed.
// The landscape layout puts one in the panel beside the board.
#pragma once

#include <string>
#include <vector>

#include "Platform/Label.h"
#include "Platform/Layer.h"
#include "Platform/TableView.h"

class CChessPad;

namespace board {

class CLiveMoveList : public platform::Node, public platform::TableViewDataSource {
public:
    // A list `size` big (its bottom-left corner at the node's position) for `pad`'s record.
    static platform::Ptr<CLiveMoveList> create(CChessPad* pad, platform::Size size);
    bool init(CChessPad* pad, platform::Size size);

    // Takes the record's moves again now.
    void Refresh();
    platform::TableView* GetTable() const { return m_table; }
    // The texts of a row: number, Red's move, Black's move (empty when not shown).
    std::vector<std::string> RowTexts(int row) const;

    static constexpr float kRowHeight = 46;

    void onEnter() override;
    void update(float dt) override;
    platform::Size cellSizeForTable(platform::TableView*) override;
    unsigned numberOfCellsInTableView(platform::TableView*) override;
    platform::Ptr<platform::TableViewCell> tableCellAtIndex(platform::TableView* table, unsigned idx) override;

private:
    enum CellTag { kCellNumber = 1, kCellRed, kCellBlack, kCellMark };
    int Rows() const;
    int MarkedPly() const;
    void KeepMarkInView();
    void onCleanup() override;

    CChessPad* m_pad = nullptr;  // the board beside the list; it outlives the list's screen
    platform::TableView* m_table = nullptr;
    platform::Label* m_empty = nullptr;
    std::vector<std::string> m_texts;  // UTF-8
    int m_firstMover = 0;
    int m_marked = 0;
    float m_width = 0;
};

}  // namespace board
