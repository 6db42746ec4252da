// CListScrollBar: the thin vertical bar beside a record screen's list (the
// folder browsers and the move list). It shows only while the rows do not fit
// the view, follows the list when the finger scrolls it, and scrolls the list
// when its thumb is dragged. The thumb's length tells how much of the list is
// in view.
#pragma once

#include "Platform/Slider.h"
#include "Platform/TableView.h"

class CListScrollBar {
public:
    // Rebuilds the bar for `rows` rows of `rowHeight` in `table`, standing with
    // its middle at `centre` in `parent` (the table's parent).
    void Rebuild(platform::Node* parent, platform::TableView* table, platform::Vec2 centre, int rows,
                 float rowHeight);
    void Remove();
    // To be called from the table delegate's scrollViewDidScroll.
    void OnScrolled();
    void SetEnabled(bool on);
    platform::Slider* Get() const { return m_bar; }

private:
    void OnThumbMoved(float value);

    platform::Slider* m_bar = nullptr;
    platform::TableView* m_table = nullptr;
    float m_minOffset = 0;
    bool m_syncing = false;
};
