// The screen's rectangles for portrait and landscape; see ScreenLayout.h.
#include "Services/ScreenLayout.h"

#include "Platform/Director.h"

namespace util {

namespace {

constexpr float kColumnWidth = 640, kColumnHeight = 960;
constexpr float kMargin = 24;
constexpr float kPlayersHeight = 190;
constexpr float kButtonsHeight = 170;
// A move list needs no more than this; a wider panel gives the rest to the analysis.
constexpr float kMovesWidth = 430;
// Together with the list's 430 and one margin of 24, this means the panel must be at least 754
// wide before the analysis gets a rectangle.
constexpr float kAnalysisMinWidth = 300;

}  // namespace

ScreenLayout ScreenLayout::For(platform::Size screen) {
    ScreenLayout layout;
    layout.screen = screen;
    // A square area counts as portrait.
    layout.landscape = screen.width > screen.height;
    // The origin goes negative on an axis where the area is smaller than the column: 1280 x 720
    // puts it at (320, -120).
    layout.column = platform::Rect((screen.width - kColumnWidth) / 2, (screen.height - kColumnHeight) / 2,
                                   kColumnWidth, kColumnHeight);
    if (!layout.landscape) return layout;

    // The full height fixes the scale and the width follows from it: 1600 x 960 gives a scale of
    // about 1.21 and a board about 776 wide.
    layout.boardScale = screen.height / kBoardImageHeight;
    layout.board = platform::Rect(0, 0, kBoardImageWidth * layout.boardScale, screen.height);
    const float left = layout.board.getMaxX() + kMargin;
    const float width = screen.width - kMargin - left;
    layout.side = platform::Rect(left, kMargin, width, screen.height - 2 * kMargin);
    layout.players = platform::Rect(left, layout.side.getMaxY() - kPlayersHeight, width, kPlayersHeight);
    layout.buttons = platform::Rect(left, layout.side.getMinY(), width, kButtonsHeight);
    // The list fills what the buttons and the players leave between them: at a height of 960 it
    // runs from 218 to 722.
    const float listBottom = layout.buttons.getMaxY() + kMargin;
    const float listHeight = layout.players.getMinY() - kMargin - listBottom;
    // At 1600 x 960 the panel is about 776 wide, which leaves about 322 beside the list, so both
    // fit.
    const bool roomForAnalysis = width - kMovesWidth - kMargin >= kAnalysisMinWidth;
    const float listWidth = roomForAnalysis ? kMovesWidth : width;
    layout.moves = platform::Rect(left, listBottom, listWidth, listHeight);
    if (roomForAnalysis) {
        const float analysisLeft = left + listWidth + kMargin;
        layout.analysis = platform::Rect(analysisLeft, listBottom, layout.side.getMaxX() - analysisLeft, listHeight);
    }
    return layout;
}

ScreenLayout ScreenLayout::Current() {
    return For(platform::Director::getInstance()->getWinSize());
}

}  // namespace util
