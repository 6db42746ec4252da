// Background, bars and buttons around the board of a game screen.
#include "Board/GameScreenFrame.h"

#include <algorithm>
#include <cmath>

#include "Board/ChessPad.h"
#include "Board/SidePanel.h"
#include "Platform/Sprite.h"
#include "Platform/SpriteFrame.h"
#include "Services/ScreenLayout.h"
#include "Services/WindowUtil.h"
#include "Widgets/MenuItemFactory.h"

namespace board {

namespace {

// The pictures' own heights, should their frames be missing.
constexpr float kBarHeight = 84, kBoardHeight = 792;
// How far below the top bar's row of buttons a row under it may begin.
constexpr float kTopButtonsClearance = 34;
// The margin on each side of a row under the top bar.
constexpr float kRowMargin = 8;

float FrameHeight(const char* name, float otherwise) {
    const platform::SpriteFrame* frame =
        platform::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame != nullptr ? frame->getOriginalSize().height : otherwise;
}

// Where the board stands: its bottom edge (the top of the lower bar) and its top edge.
struct BoardSpan {
    float bottom, top;
};

BoardSpan Span() {
    using util::WindowUtil;
    const float s = WindowUtil::scale_x;
    const float bar = FrameHeight("xiugaitop.png", kBarHeight);
    const float bottom = ((WindowUtil::height - 960 * s) / (2 * bar) + s) * 1.2f * bar;
    return {bottom, bottom + FrameHeight("chesspad_BOARD.png", kBoardHeight) * s};
}

// Landscape: the background over the whole area, the board at the left at full
// height, the panel beside it.
bool AddLandscapeFrame(platform::Node* screen, CChessPad* pad, const util::ScreenLayout& layout) {
    platform::Ptr<platform::Sprite> background = platform::Sprite::create("main_bg.png");
    if (!background || !screen || !pad) return false;
    const platform::Size image = background->getContentSize();
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(layout.screen.width / 2, layout.screen.height / 2);
    // Covering the area keeps the picture's proportions; what overflows is cut.
    background->setScale(std::max(layout.screen.width / image.width, layout.screen.height / image.height));
    screen->addChild(background, -10);

    pad->setAnchorPoint({0, 0});
    pad->setScale(layout.boardScale);
    pad->setPosition(layout.board.origin.x, layout.board.origin.y);
    platform::Ptr<CSidePanel> panel = CSidePanel::create(pad, layout);
    if (!panel) return false;
    screen->addChild(panel, -5);
    return true;
}

}  // namespace

std::vector<platform::Vec2> LandscapeButtonSlots(int count) {
    const platform::Rect area = util::ScreenLayout::Current().buttons;
    std::vector<platform::Vec2> slots;
    if (count <= 0) return slots;
    const int columns = count > 2 * util::ScreenLayout::kButtonColumns
                            ? util::ScreenLayout::kButtonColumns + 1
                            : util::ScreenLayout::kButtonColumns;
    const int rows = (count + columns - 1) / columns;
    const float cellWidth = area.size.width / static_cast<float>(columns);
    const float cellHeight = area.size.height / static_cast<float>(rows);
    for (int i = 0; i < count; ++i) {
        const int row = i / columns, column = i % columns;
        slots.push_back({area.getMinX() + cellWidth * (static_cast<float>(column) + 0.5f),
                         area.getMaxY() - cellHeight * (static_cast<float>(row) + 0.5f)});
    }
    return slots;
}

float TopBarRowY() {
    return (Span().top + util::WindowUtil::height) / 2;
}

float BottomBarRowY() {
    return Span().bottom / 2;
}

bool AddBoardFrame(platform::Node* screen, CChessPad* pad) {
    using util::WindowUtil;
    const util::ScreenLayout layout = util::ScreenLayout::Current();
    if (layout.landscape) return AddLandscapeFrame(screen, pad, layout);
    const float s = WindowUtil::scale_x;
    const float height = WindowUtil::height;

    platform::Ptr<platform::Sprite> background = platform::Sprite::create("main_bg.png");
    platform::Ptr<platform::Sprite> lower = platform::Sprite::create("xiugaitop.png");
    platform::Ptr<platform::Sprite> upper = platform::Sprite::create("xiugaitop.png");
    if (!background || !lower || !upper || !screen || !pad) return false;

    background->setAnchorPoint({0, 0});
    background->setScale(WindowUtil::scale_x, WindowUtil::scale_y);
    screen->addChild(background, -10);

    // The bars fill what the board leaves free above and below it on tall screens.
    const float h2 = lower->getContentSize().height;
    const float k = ((height - 960 * s) / (2 * h2) + s) * 1.2f;
    lower->setAnchorPoint({0, 0});
    lower->setPosition(0, 0);
    lower->setScale(s, k);
    screen->addChild(lower, -5);

    const float h1 = upper->getContentSize().height;
    upper->setAnchorPoint({0, 0});
    upper->setPosition(0, k * h2 + (960 - h1 - h2) * s);
    upper->setScale(s, (height - 960 * s) / (2 * h1) + s);
    screen->addChild(upper, -5);

    FitPortraitBoard(pad, 0);
    return true;
}

platform::Rect PortraitRowUnderTopBar(float rowHeight) {
    using util::WindowUtil;
    const float s = WindowUtil::scale_x;
    const float rowTop = std::max(Span().top, TopBarRowY() - kTopButtonsClearance * s);
    return platform::Rect(kRowMargin * s, rowTop - rowHeight * s, WindowUtil::width - 2 * kRowMargin * s,
                          rowHeight * s);
}

void FitPortraitBoard(CChessPad* pad, float rowHeight) {
    using util::WindowUtil;
    const BoardSpan full = Span();
    const float rowBottom = PortraitRowUnderTopBar(rowHeight).getMinY();
    const float fullHeight = full.top - full.bottom;
    const float scale = rowBottom >= full.top || fullHeight <= 0 ? 1 : (rowBottom - full.bottom) / fullHeight;
    const float x = pad->getContentSize().width * (1 - scale) / 2;
    pad->setAnchorPoint({0, 0});
    pad->setScale(scale);
    pad->setPosition(x, full.bottom);
    // The status line between the two top buttons, at its own size whatever the board's.
    if (platform::Node* status = pad->GetTurnIndicator()) {
        status->setScale(1 / scale);
        status->setPosition((WindowUtil::width / 2 - x) / scale, (TopBarRowY() - full.bottom) / scale);
    }
}

platform::Ptr<platform::Menu> CreateFrameButtons(const FrameButton (&buttons)[6],
                                                 platform::MenuCallback callback) {
    using util::WindowUtil;
    const float b = WindowUtil::button_scale;
    const float width = WindowUtil::width;

    platform::Ptr<platform::Menu> menu = platform::Menu::create();
    menu->setPosition(0, 0);
    platform::MenuItemSprite* items[6] = {};
    for (int i = 0; i < 6; ++i) {
        const FrameButton& button = buttons[i];
        platform::Ptr<platform::MenuItemSprite> item =
            CreateMenuItemSpriteEx(button.image, button.image, callback);
        if (!item || !AddDimmedDisabledImage(item, button.image)) return nullptr;
        item->setTag(button.tag);
        item->setScale(b * button.scale);
        menu->addChild(item);
        items[i] = item;
    }
    if (util::ScreenLayout::Current().landscape) {
        const int order[] = {2, 3, 4, 5, 1, 0};
        const std::vector<platform::Vec2> slots = LandscapeButtonSlots(6);
        for (int i = 0; i < 6; ++i) {
            items[order[i]]->setPosition(slots[i].x, slots[i].y);
            items[order[i]]->setScale(b * buttons[order[i]].scale * kLandscapeButtonScale);
        }
        return menu;
    }
    // Each row in the middle of its bar, clear of the board and its frame.
    items[0]->setPosition(0.1f * width, TopBarRowY());
    items[1]->setPosition(0.88f * width, TopBarRowY());

    // The row's gaps are measured with the top-right button's width, as every row button is as wide.
    const float w = items[1]->getContentSize().width * b;
    const float g = std::floor((width - 4 * w) / 5);
    const float rowY = BottomBarRowY();
    for (int i = 0; i < 4; ++i) items[2 + i]->setPosition((i + 0.5f) * w + (i + 1) * g, rowY);
    return menu;
}

}  // namespace board
