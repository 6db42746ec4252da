// Building blocks of the record screens.
#include "Record/RecordPanel.h"

#include "Platform/Actions.h"
#include "Platform/Sprite.h"
#include "Services/WindowUtil.h"
#include "Widgets/DialogStyle.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PanelTitleAndBack.h"

namespace record {
namespace {
const char* const kSystemFont = "Helvetica";
constexpr float kBarGap = 22;
constexpr float kBarWidth = 16;        // the scroll bar's track, across
constexpr float kPanelImageLeft = 10;  // the panel's picture hangs from here
}  // namespace

// One missing button picture gives up the whole row, so callers must check for null.
platform::Ptr<platform::Menu> MakeButtonRow(std::initializer_list<ButtonSpec> buttons, float y,
                                            const char* image, float fontSize, platform::Color3B colour,
                                            const platform::MenuCallback& callback) {
    platform::Ptr<platform::Menu> menu = platform::Menu::create();
    // With the menu at the origin, each button's x and the shared y count directly in the
    // coordinates of the node the menu is added to.
    menu->setPosition(0, 0);
    for (const ButtonSpec& b : buttons) {
        platform::Ptr<platform::MenuItemSprite> item =
            CreateMenuItemWithLabel(image, b.caption, fontSize, colour, callback);
        if (!item) return nullptr;
        // The callback is shared by the whole row; the tag is what tells the buttons apart.
        item->setTag(b.tag);
        item->setPosition(b.x, y);
        menu->addChild(item);
    }
    return menu;
}

platform::Label* AddCaptionRow(platform::Node* container, const char* caption, float captionSize,
                               float valueSize, float y, float* valueX) {
    platform::Ptr<platform::Label> label = platform::Label::create(caption, kSystemFont, captionSize);
    label->setColor(dialogstyle::kInkColour);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(kPanelLeft, y);
    container->addChild(label, 1);
    // The value starts 10 points after the caption as measured, so captions of any length work:
    // one 96 wide puts it at 40 + 96 + 10 = 146.
    const float x = kPanelLeft + label->getContentSize().width + 10;
    platform::Ptr<platform::Label> value = platform::Label::create("", kSystemFont, valueSize);
    value->setAnchorPoint({0, 0.5f});
    value->setPosition(x, y);
    container->addChild(value, 1);
    if (valueX) *valueX = x;
    return value;
}

// The container is stored only at the very end; after a false result it is still null, and nothing
// has been added to the owner.
bool RecordPanel::Build(platform::Node* owner, const char* title, const char* icon, float widthFactor,
                        float heightFactor) {
    using util::WindowUtil;
    const float b = WindowUtil::button_scale;
    platform::Ptr<PanelTitleAndBack> panel = PanelTitleAndBack::create(title, icon);
    if (!panel) return false;
    panel->changeWidth(widthFactor);
    panel->changeHeight(heightFactor);
    const platform::Size image = panel->GetBackground()->getContentSize();
    // Unscaled, in the container's own coordinates; contents are laid out with it and the node's
    // scale does the rest.
    width = image.width * widthFactor;
    // Used only to place the container, whose origin is the panel's top, which is why contents
    // have negative y. At scale 1 on a 640 wide screen, a 600 wide panel rests at x = (640 - 620)
    // / 2 = 10 and its picture spans 20 to 620.
    const float height = image.height * 1.2f * heightFactor;

    platform::Ptr<platform::Node> node = platform::Node::create();
    node->setScale(b);
    // The background hangs 10 points right of the container's origin.
    resting = {(WindowUtil::width - (width + 20) * b) / 2, WindowUtil::height / 2 + height * b / 2};
    node->setPosition(resting);
    node->addChild(panel);
    if (!dialogstyle::AddTitle(node, title, icon, kPanelImageLeft + width / 2)) return false;
    owner->addChild(node);
    container = node;
    return true;
}

// Needs a successful Build. It starts from the resting place and not from where the panel is now,
// so repeated calls don't drift.
void RecordPanel::SlideIn(float distance, std::function<void()> then) {
    // A slide still running would pull against the new one; stopping it also drops its pending
    // callback.
    container->stopAllActions();
    container->setPosition(resting.x + distance * util::WindowUtil::scale_x, resting.y);
    platform::Ptr<platform::Action> move = platform::MoveTo::create(0.4f, resting);
    if (then) move = platform::Sequence::create(move, platform::CallFunc::create(std::move(then)));
    container->runAction(move);
}

platform::Ptr<platform::TableViewCell> MakeRowCell(platform::Size size) {
    platform::Ptr<platform::TableViewCell> cell = platform::TableViewCell::create();
    cell->setContentSize(size);
    platform::Ptr<platform::Sprite> line = platform::Sprite::create("line.png");
    // The pictures of a row are optional: without one the cell still works, just without that line
    // or mark.
    if (line) {
        line->setScaleX(size.width / line->getContentSize().width);
        line->setPosition(size.width / 2, 1);
        cell->addChild(line, 0, kRowLine);
    }
    // The marks are told apart by their tags, through which ShowRowMark finds them. They lie at
    // depth 1, so contents added at depth 2 stay readable above them.
    for (RowMark mark : {kRowSelection, kRowTouch}) {
        platform::Ptr<platform::Sprite> h = platform::Sprite::create("heighlight.png");
        if (!h) continue;
        h->setScaleX((size.width - 6) / h->getContentSize().width);
        h->setPosition(size.width / 2, size.height / 2);
        h->setVisible(false);
        cell->addChild(h, 1, mark);
    }
    return cell;
}

// Does nothing for a null cell or a mark whose picture was missing.
void ShowRowMark(platform::TableViewCell* cell, RowMark mark, bool on) {
    if (platform::Node* node = cell ? cell->getChildByTag(mark) : nullptr) node->setVisible(on);
}

}  // namespace record

void CRecordTableDialog::AddTable(float height, float top) {
    // The panel's left margin again on the right, beyond the scroll bar that follows the list.
    const float margin = record::kPanelLeft - record::kPanelImageLeft;
    // The margin is 40 - 10 = 30, so the list is 90 narrower than the panel. In a 600 wide panel
    // it is 510 wide and ends at 550, the bar's track is centred on 572 and ends at 580, and 30
    // remain up to the picture's edge at 610.
    m_tableWidth = m_panel.width - margin - (record::kBarGap + record::kBarWidth / 2 + margin);
    const platform::Size size(m_tableWidth, height);
    platform::Ptr<platform::TableView> table = platform::TableView::create(this, size);
    table->setDirection(platform::ScrollDirection::Vertical);
    table->setVerticalFillOrder(platform::VerticalFillOrder::TopDown);
    table->setDelegate(this);
    // The table is placed by its lower left corner, hence top minus height: -190 and 480 give
    // -670, with the bar centred at -430.
    table->setPosition(record::kPanelLeft, top - size.height);
    m_panel.container->addChild(table, 1);
    m_table = table;
    m_barCentre = {record::kPanelLeft + size.width + record::kBarGap, top - size.height / 2};
}

// Call it after AddTable, which sets the table and the bar's centre, and again whenever the number
// of rows changes.
void CRecordTableDialog::RebuildScrollBar(int rows, float rowHeight) {
    m_scrollBar.Rebuild(m_panel.container, m_table, m_barCentre, rows, rowHeight);
}

void CRecordTableDialog::tableCellHighlight(platform::TableView*, platform::TableViewCell* cell) {
    record::ShowRowMark(cell, record::kRowTouch, true);
}

void CRecordTableDialog::tableCellUnhighlight(platform::TableView*, platform::TableViewCell* cell) {
    record::ShowRowMark(cell, record::kRowTouch, false);
}

void CRecordTableDialog::scrollViewDidScroll(platform::ScrollView* view) {
    // Scrolling reported before AddTable has stored the table is ignored too, as m_table is still
    // null then.
    if (view == m_table) m_scrollBar.OnScrolled();
}
