// CLevelLayer: the scrolling list of the ten strengths (小白 ... 特级大师, 自定义)
// that the new-game and opponent dialogs open for the computer's strength and the
// hint strength. Touching a row posts the chosen level through the list's event and
// closes the list.
#pragma once

#include "Platform/Label.h"
#include "Platform/Layer.h"
#include "Platform/Slider.h"
#include "Platform/TableView.h"

class CLevelLayer : public platform::LayerColor,
                    public platform::TableViewDataSource,
                    public platform::TableViewDelegate {
public:
    // Mode 0: the new-game dialog's strength; 1: the opponent dialog's strength;
    // 2: the opponent dialog's hint strength.
    static platform::Ptr<CLevelLayer> create(int mode);
    explicit CLevelLayer(int mode);

    // The broadcast event of a mode: "UpdateLevelLabel", "UpdateSetUpLevelLabel", "UpdateComTipLabel".
    static const char* EventName(int mode);

    // Re-reads the stored level of the mode, marks it and reloads the rows.
    void RefeshTableView();
    // Slides the list in beside the row that opened it, scrolled so that the
    // current level shows: that level level with `rowCentre` (world
    // coordinates), the whole list on the screen.
    void RunAction(platform::Vec2 rowCentre);
    // Hides the list and moves it out of the way (after a choice or a touch outside).
    void Dismiss();

    int GetChosenLevel() const { return m_chosen; }
    platform::TableView* GetTable() const { return m_table; }
    // The rectangle of the visible list in world coordinates.
    platform::Rect GetListRect() const;

    // Table callbacks.
    platform::Size cellSizeForTable(platform::TableView*) override;
    platform::Ptr<platform::TableViewCell> tableCellAtIndex(platform::TableView* table,
                                                            unsigned idx) override;
    unsigned numberOfCellsInTableView(platform::TableView*) override;
    void tableCellTouched(platform::TableView* table, platform::TableViewCell* cell) override;
    void scrollViewDidScroll(platform::ScrollView* view) override;
    platform::Slider* GetSlider() const { return m_slider; }

private:
    bool init();
    int StoredLevel() const;
    void MarkCell(platform::TableViewCell* cell, bool chosen);

    int m_mode;
    int m_chosen = 0;
    platform::Node* m_container = nullptr;
    platform::TableView* m_table = nullptr;
    platform::Slider* m_slider = nullptr;
    bool m_syncing = false;
};
