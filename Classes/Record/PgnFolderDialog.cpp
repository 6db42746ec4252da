// Folder browsing shared by the save dialog and the load browser.
#include "Record/PgnFolderDialog.h"

#include <algorithm>
#include <vector>

#include "Platform/Actions.h"
#include "Platform/Sprite.h"
#include "Shell/MusicUtil.h"
#include "Shell/WindowUtil.h"
#include "Widgets/PanelTitleAndBack.h"
#include "Widgets/PromptText.h"

namespace {

const char* const kSystemFont = "Helvetica";
const char* const kUpName = "..";
const char* const kFolderOutside = "此文件夹不在存储卡上，不能打开";
const platform::Color3B kCaptionColour(251, 251, 0);
constexpr float kLeft = 40;
constexpr float kPanelWidth = 610, kPanelImageHeight = 650;
constexpr float kSlideDistance = 625;
constexpr float kNameX = 75, kNameWidth = CPgnFolderDialog::kTableWidth - kNameX - 12;
constexpr float kBarGap = 22;

const char* IconOf(int row, int folders) {
    if (row == 0) return "back_dir.png";
    return row <= folders ? "dir.png" : "pgn_icon.png";
}

}  // namespace

void CPgnFolderDialog::SetTextKeepingEnd(platform::Label* label, const std::string& text, float width) {
    label->setMaxWidth(width);
    label->setString(text);
    if (!label->isTruncated()) return;
    // The fewest leading characters to leave out so that the rest fits after "…".
    std::vector<size_t> starts;
    for (size_t i = 1; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    size_t low = 0, high = starts.size();
    while (low < high) {
        const size_t mid = (low + high) / 2;
        label->setString("…" + text.substr(starts[mid]));
        if (label->isTruncated()) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    label->setString(low < starts.size() ? "…" + text.substr(starts[low]) : "…");
}

void CPgnFolderDialog::SetTextShrinking(platform::Label* label, const std::string& text, float width) {
    constexpr float kMinScale = 0.8f;
    label->setScale(1);
    label->setMaxWidth(width / kMinScale);
    label->setString(text);
    const float natural = label->getContentSize().width;
    label->setScale(natural > width ? std::max(kMinScale, width / natural) : 1.0f);
}

bool CPgnFolderDialog::InitDialog(const Layout& layout) {
    using util::WindowUtil;
    const float b = WindowUtil::button_scale;
    platform::Ptr<PanelTitleAndBack> panel = PanelTitleAndBack::create(layout.title, "doc_icon.png");
    platform::Ptr<platform::Sprite> icon = platform::Sprite::create("doc_icon.png");
    if (!panel || !icon) return false;
    panel->changeHeight(layout.panelHeight);
    const float panelHeight = kPanelImageHeight * 1.2f * layout.panelHeight;

    platform::Ptr<platform::Node> container = platform::Node::create();
    container->setScale(b);
    m_restingPosition = {(WindowUtil::width - (kPanelWidth + 20) * b) / 2,
                         WindowUtil::height / 2 + panelHeight * b / 2};
    container->setPosition(m_restingPosition);
    container->addChild(panel);
    icon->setPosition(kLeft + 25, -50);
    container->addChild(icon, 1);
    platform::Ptr<platform::Label> title = platform::Label::create(layout.title, kSystemFont, 36);
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(kLeft + 62, -50);
    container->addChild(title, 1);

    platform::Ptr<platform::Label> caption = platform::Label::create("路径:", kSystemFont, 36);
    caption->setColor(kCaptionColour);
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(kLeft, layout.pathY);
    container->addChild(caption, 1);
    const float pathX = kLeft + caption->getContentSize().width + 10;
    platform::Ptr<platform::Label> path = platform::Label::create("", kSystemFont, 32);
    path->setAnchorPoint({0, 0.5f});
    path->setPosition(pathX, layout.pathY);
    path->setMaxWidth(kPanelWidth - 25 - pathX);
    container->addChild(path, 1);

    platform::Ptr<platform::TableView> table =
        platform::TableView::create(this, {kTableWidth, layout.tableHeight});
    table->setDirection(platform::ScrollDirection::Vertical);
    table->setVerticalFillOrder(platform::VerticalFillOrder::TopDown);
    table->setDelegate(this);
    table->setPosition(kLeft, layout.tableTop - layout.tableHeight);
    container->addChild(table, 1);
    m_barCentre = {kLeft + kTableWidth + kBarGap, layout.tableTop - layout.tableHeight / 2};

    addChild(container);
    m_container = container;
    m_pathLabel = path;
    m_table = table;
    return true;
}

void CPgnFolderDialog::initPath() {
    m_currentPath = record::DefaultFolder();
}

int CPgnFolderDialog::RowCount() const {
    return 1 + static_cast<int>(m_listing.folders.size() + m_listing.files.size());
}

bool CPgnFolderDialog::IsFileRow(int row) const {
    return row > static_cast<int>(m_listing.folders.size()) && row < RowCount();
}

const std::string& CPgnFolderDialog::FileName(int row) const {
    return m_listing.files[row - 1 - m_listing.folders.size()];
}

void CPgnFolderDialog::RefreshList() {
    m_listing = record::ListFolder(m_currentPath);
    SetTextKeepingEnd(m_pathLabel, record::DisplayText(m_currentPath), m_pathLabel->getMaxWidth());
    m_table->reloadData();
    // A new folder starts at its top.
    m_table->setContentOffset(m_table->getMinContainerOffset());
    m_scrollBar.Rebuild(m_container, m_table, m_barCentre, RowCount(), kRowHeight);
    OnListed();
}

void CPgnFolderDialog::EnterAction() {
    m_container->stopAllActions();
    const float distance = kSlideDistance * util::WindowUtil::scale_x;
    m_container->setPosition(m_restingPosition.x + distance, m_restingPosition.y);
    m_container->runAction(platform::MoveTo::create(0.4f, m_restingPosition));
}

void CPgnFolderDialog::Show() {
    RegisterTouch();
    setVisible(true);
    SetControlsEnabled(true);
}

void CPgnFolderDialog::Hide() {
    setVisible(false);
    UnRegisterTouch();
    SetControlsEnabled(false);
}

void CPgnFolderDialog::SetControlsEnabled(bool on) {
    m_table->setTouchEnabled(on);
    m_scrollBar.SetEnabled(on);
}

void CPgnFolderDialog::Prompt(const std::string& text) {
    PromptText(this, util::WindowUtil::height * 0.5f, text.c_str());
}

void CPgnFolderDialog::TouchRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    m_selected = row;
    for (int i = 0; i < RowCount(); ++i)
        if (platform::TableViewCell* cell = m_table->cellAtIndex(static_cast<unsigned>(i)))
            ShowSelection(cell, i);
    if (row == 0) {
        GoUp();
    } else if (!IsFileRow(row)) {
        EnterFolder(m_listing.folders[row - 1]);
    } else {
        OnFileRow(FileName(row));
    }
}

void CPgnFolderDialog::GoUp() {
    const std::string parent = record::ParentFolder(m_currentPath);
    if (parent == m_currentPath) return;
    m_currentPath = parent;
    m_selected = -1;
    RefreshList();
}

void CPgnFolderDialog::EnterFolder(const std::string& name) {
    const std::string folder = m_currentPath + name + "/";
    if (!record::IsInsideRoot(folder)) {
        Prompt(kFolderOutside);
        return;
    }
    m_currentPath = folder;
    m_selected = -1;
    RefreshList();
}

// ---------------------------------------------------------------- rows

platform::Size CPgnFolderDialog::tableCellSizeForIndex(platform::TableView*, unsigned) {
    return {kTableWidth, kRowHeight};
}

unsigned CPgnFolderDialog::numberOfCellsInTableView(platform::TableView*) {
    return static_cast<unsigned>(RowCount());
}

platform::Ptr<platform::TableViewCell> CPgnFolderDialog::tableCellAtIndex(platform::TableView* table,
                                                                          unsigned idx) {
    platform::Ptr<platform::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = platform::TableViewCell::create();
        cell->setContentSize({kTableWidth, kRowHeight});
        platform::Ptr<platform::Sprite> line = platform::Sprite::create("line.png");
        platform::Ptr<platform::Sprite> selection = platform::Sprite::create("heighlight.png");
        platform::Ptr<platform::Sprite> touch = platform::Sprite::create("heighlight.png");
        platform::Ptr<platform::Sprite> icon = platform::Sprite::create("dir.png");
        for (platform::Sprite* s : {line.get(), selection.get(), touch.get(), icon.get()})
            if (!s) return cell;
        line->setPosition(kTableWidth / 2, 1);
        cell->addChild(line, 0, kCellLine);
        for (platform::Sprite* h : {selection.get(), touch.get()}) {
            h->setScaleX((kTableWidth - 6) / h->getContentSize().width);
            h->setPosition(kTableWidth / 2, kRowHeight / 2);
            h->setVisible(false);
        }
        cell->addChild(selection, 1, kCellSelection);
        cell->addChild(touch, 1, kCellTouch);
        icon->setPosition(kNameX / 2 + 2, kRowHeight / 2);
        cell->addChild(icon, 2, kCellIcon);
        platform::Ptr<platform::Label> name = platform::Label::create("", kSystemFont, 32);
        name->setAnchorPoint({0, 0.5f});
        name->setPosition(kNameX, kRowHeight / 2);
        name->setMaxWidth(kNameWidth);
        cell->addChild(name, 2, kCellName);
    }
    FillCell(cell, idx);
    return cell;
}

void CPgnFolderDialog::FillCell(platform::TableViewCell* cell, unsigned idx) {
    const int row = static_cast<int>(idx);
    const int folders = static_cast<int>(m_listing.folders.size());
    if (auto* icon = dynamic_cast<platform::Sprite*>(cell->getChildByTag(kCellIcon)))
        icon->setSpriteFrame(IconOf(row, folders));
    if (auto* name = dynamic_cast<platform::Label*>(cell->getChildByTag(kCellName))) {
        if (row == 0) {
            name->setString(kUpName);
        } else if (row <= folders) {
            name->setString(record::DisplayText(m_listing.folders[row - 1]));
        } else if (IsFileRow(row)) {
            name->setString(record::DisplayText(FileName(row)));
        }
    }
    if (platform::Node* touch = cell->getChildByTag(kCellTouch)) touch->setVisible(false);
    ShowSelection(cell, row);
}

void CPgnFolderDialog::ShowSelection(platform::TableViewCell* cell, int row) {
    if (platform::Node* selection = cell->getChildByTag(kCellSelection))
        selection->setVisible(row == m_selected && IsFileRow(row));
}

void CPgnFolderDialog::tableCellTouched(platform::TableView*, platform::TableViewCell* cell) {
    if (!isVisible()) return;
    util::MusicUtil::PlayEffectMusic();
    TouchRow(static_cast<int>(cell->getIdx()));
}

void CPgnFolderDialog::tableCellHighlight(platform::TableView*, platform::TableViewCell* cell) {
    if (platform::Node* touch = cell->getChildByTag(kCellTouch)) touch->setVisible(true);
}

void CPgnFolderDialog::tableCellUnhighlight(platform::TableView*, platform::TableViewCell* cell) {
    if (platform::Node* touch = cell->getChildByTag(kCellTouch)) touch->setVisible(false);
}

void CPgnFolderDialog::scrollViewDidScroll(platform::ScrollView* view) {
    if (view == m_table) m_scrollBar.OnScrolled();
}
