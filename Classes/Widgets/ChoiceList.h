// The drop-down lists of the dialogs, all of one look: text rows (the current one
// in yellow on a highlight band) on the grey panel with the gold-edged frame,
// dropping down just below the row that opened them (above it when the screen has
// no room below). CChoiceList is the short one: choosing an entry posts its index
// through the list's event, puts the list aside and marks the entry as the current
// one. The handicap and hint lists of the offline game and the replay speed list of
// the settings are made of it; the strength list (Offline/LevelLayer.h), which
// scrolls, and the style pickers use the same rows, panel and placement.
#pragma once

#include <string>
#include <vector>

#include "Platform/Label.h"
#include "Platform/Layer.h"
#include "Platform/Menu.h"

namespace droplist {

// A row, in the list's own units (its container is scaled by the button scale).
constexpr float kRowWidth = 150, kRowHeight = 80;
// The panel reaches this far around the rows.
constexpr float kPanelMargin = 10;

// A row: its text, centred at the node's origin, over the band that marks the current entry.
platform::Ptr<platform::Node> CreateRow(const std::string& text);
platform::Label* RowLabel(platform::Node* row);
void MarkRow(platform::Node* row, bool chosen);

// Where the rows' block (`block`: their width with what stands beside them, and
// their height) has its bottom-left corner when it drops down from the row centred
// at `rowCentre` (the list's space, scaled by `scale`): just below that row, above
// it when there is no room below, the panel whole on the screen.
platform::Vec2 DropDownCorner(platform::Vec2 rowCentre, platform::Size block, float scale);
// The container of a list slides into place from a little to the right.
void SlideInto(platform::Node* container, platform::Vec2 corner, float scale);

}  // namespace droplist

// The grey panel with the gold-edged frame that every drop-down list stands on,
// `size` in the list's own units, its bottom-left corner at the node's origin.
platform::Ptr<platform::Node> CreateListPanel(platform::Size size);

class CChoiceList : public platform::LayerColor {
public:
    // Drops the list down from the row centred at `rowCentre` (in the list's own space).
    void EnterAction(platform::Vec2 rowCentre);
    // Marks entry `index` as the current one (the others white).
    void MarkChosen(int index);
    // Hides the list and moves it out of the way.
    void Dismiss();

    int GetChosen() const { return m_chosen; }
    platform::MenuItem* GetItem(int index) const;
    platform::Rect GetListRect() const;

protected:
    CChoiceList(std::string eventName, platform::Vec2 parkedAt);
    bool init(const std::vector<const char*>& labels);
    // Called after a choice, before the event is posted.
    virtual void OnChosen(int index) { (void)index; }
    // A choice: by default remembered, posted, the list put aside and the entry marked.
    virtual void Choose(int index);
    void PostChoice(int index);

private:
    void MenuCall(platform::Ref* sender);

    std::string m_eventName;
    platform::Vec2 m_parkedAt;
    int m_chosen = 0;
    platform::Node* m_container = nullptr;
    std::vector<platform::MenuItem*> m_items;
};
