// CPgnFolderDialog: what the save dialog and the load browser share - a panel
// with a title, the current folder's path and a list of its rows: ".." (up one
// folder), the sub-folders, then the game records (PGN files, or every record
// format the game reads), with a scroll bar. Touching ".."
// or a folder walks there (never above the card root, never through a link out
// of it); touching a file is the dialog's own business (OnFileRow).
#pragma once

#include <string>

#include "Platform/Label.h"
#include "Record/PgnFolder.h"
#include "Record/RecordPanel.h"

class CPgnFolderDialog : public CRecordTableDialog {
public:
    // Back to the default record folder (the card root's "棋谱/").
    void initPath();
    // Lists the current folder again and shows it.
    void RefreshList();
    // The panel slides in from the right.
    void EnterAction();
    // Shown again after the first use: visible, taking touches, list touchable.
    void Show();
    // Hidden, and neither it nor its list takes touches.
    void Hide();
    // What a touch on a row does.
    void TouchRow(int row);

    const std::string& GetCurrentPath() const { return m_currentPath; }
    const record::FolderListing& GetListing() const { return m_listing; }
    int GetSelectedRow() const { return m_selected; }
    int RowCount() const;
    platform::Label* GetPathLabel() const { return m_pathLabel; }
    // "此文件夹中没有棋谱" (or the dialog's own note), shown under ".." while the folder holds no file listed.
    platform::Label* GetEmptyNote() const { return m_emptyNote; }

    static constexpr float kRowHeight = 78;
    enum CellTag { kCellIcon = 1, kCellName };

    // Table callbacks.
    platform::Size tableCellSizeForIndex(platform::TableView*, unsigned) override;
    platform::Ptr<platform::TableViewCell> tableCellAtIndex(platform::TableView* table,
                                                            unsigned idx) override;
    unsigned numberOfCellsInTableView(platform::TableView*) override;
    void tableCellTouched(platform::TableView* table, platform::TableViewCell* cell) override;

    // Shows `text` in the label, cut at the front ("…" first) when it is wider
    // than `width`, so that the end of a deep path stays readable.
    static void SetTextKeepingEnd(platform::Label* label, const std::string& text, float width);
    // Shows `text` in the label, drawn up to a fifth smaller when it is wider
    // than `width` and cut with "…" only beyond that.
    static void SetTextShrinking(platform::Label* label, const std::string& text, float width);

protected:
    explicit CPgnFolderDialog(int touchPriority, record::ListedFiles files = record::ListedFiles::kPgn)
        : CRecordTableDialog(touchPriority), m_files(files) {}

    struct Layout {
        const char* title;
        float panelHeight;  // height factor of the panel background
        float pathY;        // the "路径:" row
        float tableTop;
        float tableHeight;
        const char* emptyNote = "此文件夹中没有棋谱";  // under ".." while no file is listed
    };
    // Builds the panel, its title, the path row and the list; false when a picture is missing.
    bool InitDialog(const Layout& layout);
    // The file row `name` of the current folder was touched.
    virtual void OnFileRow(const std::string& name) = 0;
    // The folder the dialog never walks above (nor out of through a link).
    virtual std::string Root() const { return record::CardRoot(); }
    // Shows `dir` (ending in "/") from now on; call RefreshList after.
    void SetCurrentPath(const std::string& dir) { m_currentPath = dir; }
    // The folder was listed (again).
    virtual void OnListed() {}
    // The list and its scroll bar take touches or not; dialogs add their buttons.
    virtual void SetControlsEnabled(bool on);
    // A short message over the dialog.
    void Prompt(const std::string& text);
    void ClearSelection() { m_selected = -1; }
    bool IsFileRow(int row) const;
    // The name of a file row.
    const std::string& FileName(int row) const;

private:
    void GoUp();
    void EnterFolder(const std::string& name);
    void FillCell(platform::TableViewCell* cell, unsigned idx);
    // Cells learn their row only after the data source made them.
    void ShowSelection(platform::TableViewCell* cell, int row);

    record::ListedFiles m_files;
    std::string m_currentPath;
    record::FolderListing m_listing;
    int m_selected = -1;
    platform::Label* m_pathLabel = nullptr;
    platform::Label* m_emptyNote = nullptr;
};
