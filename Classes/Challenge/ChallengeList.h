// ChallengeList: the level list of one puzzle collection in the hub - one row per
// level with its number, title and solved mark, the count of solved levels, and
// the skip button (opens the next unsolved level), reset and back buttons. Each
// showing reloads the rows from the database, so the marks and the count always
// match it. Touching a row opens that level on the puzzle screen; on a desktop
// the arrows, Page Up/Down, Home and End move the selection and Return opens it.
#pragma once

#include <vector>

#include "Data/ChallengeView.h"
#include "Platform/Label.h"
#include "Platform/Layer.h"
#include "Platform/Menu.h"
#include "Platform/Slider.h"
#include "Platform/TableView.h"

class ChallengeList : public platform::Layer,
                      public platform::TableViewDataSource,
                      public platform::TableViewDelegate {
public:
    static platform::Ptr<ChallengeList> create(int collection);
    explicit ChallengeList(int collection);

    void onEnter() override;

    // Slides the list in and loads the collection from the database; false (an
    // empty list showing "0/0") when the database cannot be read.
    bool RefreshList(int collection);
    // Shows the solved count, reloads the rows and scrolls to the stored position.
    void ReFlushListView();
    // Touches on the rows on or off (on also reloads the view).
    void OpenTableViewTouch(bool on);
    // The stored list position of a collection, or the top of the list when none is stored.
    int GetChallengePos(int collection) const;
    int GetChallengeSlectId(int collection) const;
    // Rebuilds the scroll bar and scrolls to the stored position.
    void LocationTheNextLevel();
    // Coming back from a level: the row that opened it is selected and the list
    // scrolled to where it was at that moment.
    void OnCallFromGame();

    int GetSelectedRow() const { return m_selected; }
    float GetMinOffset() const { return m_minOffset; }
    int GetListPosition() const { return m_listPosition; }
    platform::TableView* GetTable() const { return m_table; }
    platform::Slider* GetScrollBar() const { return m_scrollBar; }
    platform::Label* GetCounter() const { return m_counter; }
    platform::MenuItem* GetButton(int tag) const;

    enum Tag { kTagSkip = 1, kTagReset = 2, kTagBack = 3 };
    static constexpr float kRowHeight = 80, kViewWidth = 455, kViewHeight = 480;

    // Table callbacks.
    platform::Size tableCellSizeForIndex(platform::TableView*, unsigned) override;
    platform::Ptr<platform::TableViewCell> tableCellAtIndex(platform::TableView* table,
                                                            unsigned idx) override;
    unsigned numberOfCellsInTableView(platform::TableView*) override;
    void tableCellTouched(platform::TableView* table, platform::TableViewCell* cell) override;
    void tableCellHighlight(platform::TableView* table, platform::TableViewCell* cell) override;
    void tableCellUnhighlight(platform::TableView* table, platform::TableViewCell* cell) override;
    void scrollViewDidScroll(platform::ScrollView* view) override;
    void keyPressed(platform::Key key, char character) override;

private:
    bool init();
    void MenuCall(platform::Ref* sender);
    void OnSkip();
    // Moves the selection line to a row.
    void Select(int row);
    void ScrollToSelection();
    // Opens the level of a row on the puzzle screen.
    void OpenLevel(int row);
    void OnReset();
    void OnResetAnswer(bool confirmed);
    void OnBack();
    void SetButtonsEnabled(bool on);
    void EnableButtons(float);
    void RebuildScrollBar();
    void RemoveScrollBar();
    void OnScrollBarMoved(float value);
    int RowCount() const;
    void ShowSelection(platform::TableViewCell* cell, bool on);

    int m_collection;
    std::vector<datamanager::TagChallengeView>* m_rows = nullptr;
    int m_selected = -1;
    float m_topOffset = 0;
    int m_listPosition = 0;
    float m_minOffset = kViewHeight;
    int m_skipPresses = 0;
    int m_sliderChanges = 0;
    bool m_syncingBar = false;

    platform::Node* m_content = nullptr;
    platform::TableView* m_table = nullptr;
    platform::Slider* m_scrollBar = nullptr;
    platform::Label* m_counter = nullptr;
    platform::Menu* m_menu = nullptr;
};
