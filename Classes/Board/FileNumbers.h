// CFileNumbers: the file numbers along the board's two edges, as printed on a
// Xiangqi board: Red counts its files 一 to 九 from its own right, Black 1 to 9
// from its right, each along its own edge. Turning the board turns the numbers
// with it, so the side at the bottom always reads its own numbers from right to left.
#pragma once

#include <string>
#include <vector>

#include "Platform/Label.h"
#include "Platform/Node.h"

namespace board {

struct BoardMetrics;

class CFileNumbers : public platform::Node {
public:
    static platform::Ptr<CFileNumbers> create();
    bool init();

    // Places the numbers in the strips above and below the cells of a board
    // `contentWidth` x m.contentHeight, for the side drawn at the bottom.
    void Place(const BoardMetrics& m, bool blackAtBottom);

    // The number shown at display file x (3..11) on the bottom or the top edge.
    std::string NumberAt(int x, bool bottom) const;

private:
    std::vector<platform::Ptr<platform::Label>> m_bottom, m_top;
};

}  // namespace board
