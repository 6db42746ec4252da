// CInterfaceSet: the style panel - the piece style and the board style, each chosen
// in its picker (CChessStyleSelect, CBoardStyleSelect). The board is redrawn as soon
// as a style is picked; 确定 writes the style group of the settings file, 取消 puts
// both styles back and redraws the board in them.
#pragma once

#include <vector>

#include "Settings/SettingsPanel.h"

class CInterfaceSet : public CSettingsPanel {
public:
    static platform::Ptr<CInterfaceSet> create();

    // The entry slide from the right.
    void RunAction();
    // Refresh the value labels from the data manager (the pickers call them).
    void updataChessesStyleLabel();
    void updataChessBoardStyleLabel();

    enum Tag { kTagOk = 0, kTagCancel = 1, kTagChessStyle = 2, kTagBoardStyle = 3 };

    platform::Label* GetBoardStyleLabel() const { return m_boardLabel; }

private:
    bool init();
    void MenuCall(platform::Ref* sender) override;
    void OpenPicker(int tag);

    // What 取消 puts back.
    int m_openedChessStyle = 0;
    int m_openedBoardStyle = 0;
    platform::Label* m_chessLabel = nullptr;
    platform::Label* m_boardLabel = nullptr;
};

// A picker of one style, opened over the style panel: a drop-down list of the
// styles (Widgets/ChoiceList.h) below the row that opened it, the current style
// in yellow. Picking another style applies it (not saved yet) and closes the
// picker; picking the current one leaves it open; a touch outside the rows closes it.
class CStylePicker : public CSettingsPanel {
public:
    void onTouchEnded(platform::Touch* touch) override;
    // Drops the list down from the row whose centre is at `rowCentre` (world coordinates).
    void DropDownFrom(platform::Vec2 rowCentre);

    platform::Label* GetCaption(int style) const;

protected:
    struct Kind {
        const char* const* captions;
        int count;
        const char* event;
    };
    CStylePicker(int touchPriority, Kind kind);
    bool init();
    virtual int StoredStyle() const = 0;
    virtual void StoreStyle(int style) = 0;
    virtual void RefreshParentLabel(CInterfaceSet* panel) = 0;

private:
    void MenuCall(platform::Ref* sender) override;
    void Recolour();

    Kind m_kind;
    int m_current = 0;
    std::vector<platform::Node*> m_rows;
};

class CChessStyleSelect : public CStylePicker {
public:
    static platform::Ptr<CChessStyleSelect> create();
    CChessStyleSelect();

protected:
    int StoredStyle() const override;
    void StoreStyle(int style) override;
    void RefreshParentLabel(CInterfaceSet* panel) override { panel->updataChessesStyleLabel(); }
};

class CBoardStyleSelect : public CStylePicker {
public:
    static platform::Ptr<CBoardStyleSelect> create();
    CBoardStyleSelect();

protected:
    int StoredStyle() const override;
    void StoreStyle(int style) override;
    void RefreshParentLabel(CInterfaceSet* panel) override { panel->updataChessBoardStyleLabel(); }
};
