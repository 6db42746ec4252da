// CChoiceList: a short pop-up choice list on a grey panel. Choosing an entry posts
// its index through the list's event, puts the list aside and marks the entry as
// the current one. The handicap and hint lists of the offline game and the replay
// speed list of the settings are made of it.
#pragma once

#include <string>
#include <vector>

#include "Platform/Layer.h"
#include "Platform/Menu.h"

// The grey panel with the gold-edged frame that every drop-down list stands on,
// `size` in the list's own units, its bottom-left corner at the node's origin.
platform::Ptr<platform::Node> CreateListPanel(platform::Size size);

class CChoiceList : public platform::LayerColor {
public:
    // Slides the list in beside the row that opened it: the current entry
    // stands level with `rowCentre` (in the list's own space), the list kept
    // whole on the screen.
    void EnterAction(platform::Vec2 rowCentre);
    // Shows the list with its entries starting at `from` (in the list's space) and
    // moving `distance` to the left in `seconds`.
    void SlideIn(platform::Vec2 from, float distance, float seconds);
    // Marks entry `index` as the current one (the others white).
    void MarkChosen(int index);
    // Hides the list and moves it out of the way.
    void Dismiss();

    int GetChosen() const { return m_chosen; }
    // Where the entries stand across the list's container.
    static constexpr float kItemX = 85;
    platform::MenuItem* GetItem(int index) const;
    platform::Rect GetListRect() const;

protected:
    CChoiceList(std::string eventName, platform::Vec2 parkedAt);
    bool init(const std::vector<const char*>& labels, const std::vector<float>& rowsY);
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
    platform::Menu* m_menu = nullptr;
    std::vector<platform::MenuItem*> m_items;
};
