// Short pop-up choice lists on a grey panel: CRedLet, the five handicaps of the
// new-game dialog, and CComTip, the four hint strengths of the challenge settings.
// Choosing an entry posts its index through the list's event, closes the list and
// marks the entry as the current one.
#pragma once

#include <string>
#include <vector>

#include "Platform/Layer.h"
#include "Platform/Menu.h"

class CChoiceList : public platform::LayerColor {
public:
    // Slides the list in from the right.
    void EnterAction();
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

private:
    void MenuCall(platform::Ref* sender);

    std::string m_eventName;
    platform::Vec2 m_parkedAt;
    int m_chosen = 0;
    platform::Node* m_container = nullptr;
    platform::Menu* m_menu = nullptr;
    std::vector<platform::MenuItem*> m_items;
};

class CRedLet : public CChoiceList {
public:
    static platform::Ptr<CRedLet> create();
    CRedLet();
    // Re-reads the stored handicap and marks it.
    void RefeshList();
};

class CComTip : public CChoiceList {
public:
    static platform::Ptr<CComTip> create();
    CComTip();
    // Marks the entry of a hint level (6..9).
    void RefeshList(int level);
    // The hint level of the last choice (6..9).
    int GetLevel() const { return m_level; }

    // The middle of the entries' rows in the list's container.
    static constexpr float kRowsMiddle = 95;

protected:
    void OnChosen(int index) override { m_level = index + 6; }

private:
    int m_level = 6;
};
