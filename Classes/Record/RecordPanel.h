// The pieces every record screen is built of: the panel with its icon and
// title that slides in from the right, caption rows, a row of labelled
// buttons, and (CRecordTableDialog) a list of rows with a separator, a
// selection mark and a touch mark, beside a scroll bar.
#pragma once

#include <functional>
#include <initializer_list>

#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Platform/TableView.h"
#include "Record/ListScrollBar.h"
#include "Widgets/ModalLayer.h"

namespace record {

// Left edge of a panel's contents; the panel hangs from its container's origin.
constexpr float kPanelLeft = 40;

struct ButtonSpec {
    int tag;
    const char* caption;
    float x;
};
// Buttons of one image with their captions, in a row at height y; null when the image is missing.
platform::Ptr<platform::Menu> MakeButtonRow(std::initializer_list<ButtonSpec> buttons, float y,
                                            const char* image, float fontSize, platform::Color3B colour,
                                            const platform::MenuCallback& callback);
// A caption in the dialogs' ink at (kPanelLeft, y) and an empty value label right after it
// (white, `valueSize`); answers the value label, and where it starts in valueX.
platform::Label* AddCaptionRow(platform::Node* container, const char* caption, float captionSize,
                               float valueSize, float y, float* valueX = nullptr);

// The panel ("popupwindow.png" sized by the two factors) with its icon and
// title, in a container centred on the screen.
struct RecordPanel {
    platform::Node* container = nullptr;
    platform::Vec2 resting;
    float width = 0;

    bool Build(platform::Node* owner, const char* title, const char* icon, float widthFactor,
               float heightFactor);
    // From `distance` points (scaled) right of its place, in 0.4 s; then `then`.
    void SlideIn(float distance, std::function<void()> then = nullptr);
};

enum RowMark { kRowLine = 101, kRowSelection, kRowTouch };
// A list row with a separator at its foot and the two marks (hidden).
platform::Ptr<platform::TableViewCell> MakeRowCell(platform::Size size);
void ShowRowMark(platform::TableViewCell* cell, RowMark mark, bool on);

}  // namespace record

class CRecordTableDialog : public util::ModalLayer,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate {
public:
    platform::TableView* GetTable() const { return m_table; }
    const CListScrollBar& GetScrollBar() const { return m_scrollBar; }
    platform::Node* GetContainer() const { return m_panel.container; }

    // The touch mark follows the finger; the bar follows the list.
    void tableCellHighlight(platform::TableView* table, platform::TableViewCell* cell) override;
    void tableCellUnhighlight(platform::TableView* table, platform::TableViewCell* cell) override;
    void scrollViewDidScroll(platform::ScrollView* view) override;

protected:
    explicit CRecordTableDialog(int touchPriority) : util::ModalLayer(touchPriority) {}
    // The list, filled from the top, its top-left corner at (kPanelLeft, top), as
    // wide as the panel leaves beside its margins and the scroll bar, so its rows'
    // bands and lines reach across the panel.
    void AddTable(float height, float top);
    float TableWidth() const { return m_tableWidth; }
    void RebuildScrollBar(int rows, float rowHeight);

    record::RecordPanel m_panel;
    platform::TableView* m_table = nullptr;
    CListScrollBar m_scrollBar;

private:
    platform::Vec2 m_barCentre;
    float m_tableWidth = 0;
};
