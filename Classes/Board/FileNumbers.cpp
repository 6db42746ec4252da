// The file numbers along the board's edges; see FileNumbers.h.
#include "Board/FileNumbers.h"

#include "Game/BoardGeometry.h"

namespace board {

namespace {

const char* const kRedNumbers[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
const char* const kBlackNumbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
// Both tables above hold nine numbers, so the board can't have more files than that without longer
// tables.
constexpr int kFiles = kFileRight - kFileLeft + 1;
constexpr float kFontSize = 22;
// The middles of the strips between the board's edges and its frame line.
constexpr float kTopStripDrop = 17, kBottomStripRise = 27;
const platform::Color3B kNumberColour(92, 52, 22);

// Counted from the right of the side reading it.
int FileNumber(int x, bool bottom) {
    const int fromLeft = x - kFileLeft;
    // With nine files the leftmost is 9 at the bottom and 1 at the top, the rightmost 1 and 9; the
    // two numbers of a file add up to 10.
    return bottom ? kFiles - fromLeft : fromLeft + 1;
}

}  // namespace

platform::Ptr<CFileNumbers> CFileNumbers::create() {
    platform::Ptr<CFileNumbers> node = platform::make<CFileNumbers>();
    return node->init() ? node : nullptr;
}

bool CFileNumbers::init() {
    // The labels start empty and get their text, size and place in Place. Entry i of either edge
    // belongs to file kFileLeft + i.
    for (auto* edge : {&m_bottom, &m_top}) {
        for (int i = 0; i < kFiles; ++i) {
            platform::Ptr<platform::Label> label = platform::Label::create("", "Helvetica", kFontSize);
            if (!label) return false;
            label->setColor(kNumberColour);
            addChild(label);
            edge->push_back(label);
        }
    }
    return true;
}

std::string CFileNumbers::NumberAt(int x, bool bottom) const {
    const std::vector<platform::Ptr<platform::Label>>& edge = bottom ? m_bottom : m_top;
    const int i = x - kFileLeft;
    // A file off the board gives an empty string instead of reading past the labels.
    return i >= 0 && i < kFiles ? edge[i]->getString() : std::string();
}

void CFileNumbers::Place(const BoardMetrics& m, bool blackAtBottom) {
    for (int i = 0; i < kFiles; ++i) {
        const int x = kFileLeft + i;
        // Only the x of the piece centre is used, so the numbers stand in line with the pieces of
        // their file and the rank passed doesn't matter.
        const float centreX = PieceCentre(x, kRankTop, m).x;
        const bool redBottom = !blackAtBottom;
        m_bottom[i]->setString((redBottom ? kRedNumbers : kBlackNumbers)[FileNumber(x, true) - 1]);
        m_top[i]->setString((redBottom ? kBlackNumbers : kRedNumbers)[FileNumber(x, false) - 1]);
        m_bottom[i]->setScale(m.scaleX);
        m_top[i]->setScale(m.scaleX);
        // The bottom strip is measured up from 0 and the top one down from the content height. At
        // a scale of 2 the offsets are 54 and 34.
        m_bottom[i]->setPosition(centreX, kBottomStripRise * m.scaleX);
        m_top[i]->setPosition(centreX, m.contentHeight - kTopStripDrop * m.scaleX);
    }
}

}  // namespace board
