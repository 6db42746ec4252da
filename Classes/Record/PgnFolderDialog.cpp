// Folder browsing shared by the save dialog and the load browser.
#include "Record/PgnFolderDialog.h"

#include <algorithm>
#include <vector>

#include "Platform/Sprite.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Widgets/DialogStyle.h"
#include "Widgets/PromptText.h"

namespace {

// Long names and paths shrink to this share of their size before they are cut.
constexpr float kSmallestTextShare = 0.8f;

const char* const kSystemFont = "Helvetica";
const char* const kUpName = "..";
const char* const kFolderOutside = "此文件夹不在存储卡上，不能打开";
constexpr float kSlideDistance = 625;
constexpr float kNameX = 75, kNameRightMargin = 12;

// With 2 folders and 3 files, row 0 gets the up icon, rows 1 and 2 the folder icon and rows 3 to 5
// the record icon.
const char* IconOf(int row, int folders) {
    if (row == 0) return "back_dir.png";
    return row <= folders ? "dir.png" : "pgn_icon.png";
}

}  // namespace

// Tries the whole text first; only a truncated one is cut. Whether a tail fits depends just on
// where it starts, so the cut is found by binary search, with the label itself measuring each
// candidate.
void CPgnFolderDialog::SetTextKeepingEnd(platform::Label* label, const std::string& text, float width) {
    label->setMaxWidth(width);
    label->setString(text);
    if (!label->isTruncated()) return;
    // The fewest leading characters to leave out so that the rest fits after "…".
    std::vector<size_t> starts;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so only character starts are
    // collected and no cut can split one. "/棋谱/" gives the offsets 1, 4 and 7.
    for (size_t i = 1; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    size_t low = 0, high = starts.size();
    // Every start below low is known to be too wide, and high is known to fit or is the end. With
    // the starts 1, 4, 7 the first try is "…谱/"; if that fits, "…棋谱/" is tried next, and if that
    // is too wide the answer stays at offset 4.
    while (low < high) {
        const size_t mid = (low + high) / 2;
        label->setString("…" + text.substr(starts[mid]));
        if (label->isTruncated()) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    // The last candidate tried need not be the answer, so the text is set once more. When not even
    // the last character fits, the ellipsis stands alone.
    label->setString(low < starts.size() ? "…" + text.substr(starts[low]) : "…");
}

void CPgnFolderDialog::SetTextShrinking(platform::Label* label, const std::string& text, float width) {
    // Drawn smaller rather than scaled down, so the glyphs stay sharp.
    label->setMaxWidth(width);
    label->setShrinkToFit(label->getFontSize() * kSmallestTextShare);
    label->setString(text);
}

// The order matters: Build supplies the container and width that the path row and the table need,
// and AddTable sets the TableWidth that places the note.
bool CPgnFolderDialog::InitDialog(const Layout& layout) {
    if (!m_panel.Build(this, layout.title, "doc_icon.png", 1, layout.panelHeight)) return false;
    float pathX = 0;
    m_pathLabel = record::AddCaptionRow(m_panel.container, "路径：", 36, 32, layout.pathY, &pathX);
    // RefreshList reads this width back from the label each time it cuts a path, so it has to be
    // set before the first listing.
    m_pathLabel->setMaxWidth(m_panel.width - 25 - pathX);
    AddTable(layout.tableHeight, layout.tableTop);
    platform::Ptr<platform::Label> note = platform::Label::create(layout.emptyNote, "Helvetica", 30);
    if (!note) return false;
    note->setColor(dialogstyle::kNoteColour);
    // One and a half rows down is the middle of the second row, just under "..": with tableTop
    // -190 that is -190 - 117 = -307.
    note->setPosition(record::kPanelLeft + TableWidth() / 2, layout.tableTop - 1.5f * kRowHeight);
    note->setVisible(false);
    m_panel.container->addChild(note, 2);
    m_emptyNote = note;
    return true;
}

// Changes the path only; the rows on show belong to the old folder until RefreshList runs.
void CPgnFolderDialog::initPath() {
    m_currentPath = record::DefaultFolder();
}

// The extra 1 is the ".." row, which is there even in an empty folder.
int CPgnFolderDialog::RowCount() const {
    return 1 + static_cast<int>(m_listing.folders.size() + m_listing.files.size());
}

bool CPgnFolderDialog::IsFileRow(int row) const {
    return row > static_cast<int>(m_listing.folders.size()) && row < RowCount();
}

// Valid only for rows that IsFileRow accepts; a smaller row would wrap below zero in the unsigned
// index. With 2 folders, row 3 is files[0].
const std::string& CPgnFolderDialog::FileName(int row) const {
    return m_listing.files[row - 1 - m_listing.folders.size()];
}

// The listing is replaced before the table reloads, because the table callbacks read it for their
// count and contents. OnListed comes last, so a derived dialog sees the finished list.
void CPgnFolderDialog::RefreshList() {
    m_listing = record::ListFolder(m_currentPath, m_files);
    SetTextKeepingEnd(m_pathLabel, record::DisplayText(m_currentPath), m_pathLabel->getMaxWidth());
    m_table->reloadData();
    // A new folder starts at its top.
    m_table->setContentOffset(m_table->getMinContainerOffset());
    RebuildScrollBar(RowCount(), kRowHeight);
    m_emptyNote->setVisible(m_listing.files.empty());
    OnListed();
}

void CPgnFolderDialog::EnterAction() {
    m_panel.SlideIn(kSlideDistance);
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

// Virtual, so Show and Hide also switch whatever controls a derived dialog adds in its override.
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
    // Every cell the table has at hand is marked anew, which also clears the mark on the file
    // chosen before. Rows without a cell get theirs from FillCell later.
    for (int i = 0; i < RowCount(); ++i)
        if (platform::TableViewCell* cell = m_table->cellAtIndex(static_cast<unsigned>(i)))
            ShowSelection(cell, i);
    if (row == 0) {
        GoUp();
    } else if (!IsFileRow(row)) {
        EnterFolder(m_listing.folders[row - 1]);
    } else {
        // The name is a reference into m_listing; an override that lists the folder again must
        // copy it first.
        OnFileRow(FileName(row));
    }
}

void CPgnFolderDialog::GoUp() {
    const std::string parent = record::ParentFolder(m_currentPath, Root());
    // An unchanged path means there is nowhere further up to go, so the list and its scroll
    // position are left alone.
    if (parent == m_currentPath) return;
    m_currentPath = parent;
    // Cleared before the reload, since FillCell reads it; the old number would mark an unrelated
    // file in the new folder.
    m_selected = -1;
    RefreshList();
}

void CPgnFolderDialog::EnterFolder(const std::string& name) {
    // The current path ends in "/", and so must the new one: "/a/" and "b" give "/a/b/". It is
    // built before RefreshList replaces the listing that name refers into.
    const std::string folder = m_currentPath + name + "/";
    // Tested before anything changes, so a refused folder leaves the current path and list in
    // place.
    if (!record::IsInsideRoot(folder, Root())) {
        Prompt(kFolderOutside);
        return;
    }
    m_currentPath = folder;
    m_selected = -1;
    RefreshList();
}

// ---------------------------------------------------------------- rows

platform::Size CPgnFolderDialog::tableCellSizeForIndex(platform::TableView*, unsigned) {
    return {TableWidth(), kRowHeight};
}

unsigned CPgnFolderDialog::numberOfCellsInTableView(platform::TableView*) {
    return static_cast<unsigned>(RowCount());
}

// Recycles a cell where it can. Children are built once with what is the same for all rows;
// whatever depends on the row belongs in FillCell, or a reused cell would show its former row.
platform::Ptr<platform::TableViewCell> CPgnFolderDialog::tableCellAtIndex(platform::TableView* table,
                                                                          unsigned idx) {
    platform::Ptr<platform::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = record::MakeRowCell({TableWidth(), kRowHeight});
        platform::Ptr<platform::Sprite> icon = platform::Sprite::create("dir.png");
        if (icon) {
            icon->setPosition(kNameX / 2 + 2, kRowHeight / 2);
            cell->addChild(icon, 2, kCellIcon);
        }
        platform::Ptr<platform::Label> name = platform::Label::create("", kSystemFont, 32);
        name->setAnchorPoint({0, 0.5f});
        name->setPosition(kNameX, kRowHeight / 2);
        // A long name is drawn smaller before it is cut.
        name->setMaxWidth(TableWidth() - kNameX - kNameRightMargin);
        name->setShrinkToFit(name->getFontSize() * kSmallestTextShare);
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
    // A recycled cell may still carry the touch mark of the row it showed before.
    record::ShowRowMark(cell, record::kRowTouch, false);
    ShowSelection(cell, row);
}

void CPgnFolderDialog::ShowSelection(platform::TableViewCell* cell, int row) {
    // Folder rows and ".." are never marked, although TouchRow stores their number too.
    record::ShowRowMark(cell, record::kRowSelection, row == m_selected && IsFileRow(row));
}

void CPgnFolderDialog::tableCellTouched(platform::TableView*, platform::TableViewCell* cell) {
    if (!isVisible()) return;
    util::MusicUtil::PlayEffectMusic();
    TouchRow(static_cast<int>(cell->getIdx()));
}
