// The two player-setup dialogs of the offline game. CNewGame starts a new game: who
// plays Red and Black, the computer's strength and Red's handicap. CSetupLayer
// changes the game in progress: the players, the strength and the hint strength.
// Both keep a working copy of the choices, store it in the data manager only on
// 确定 (and save the settings file), and then call their owner back.
#pragma once

#include <functional>
#include <string>

#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Widgets/ModalLayer.h"

class CLevelLayer;
class CRedLet;
class CComputerThink;
class PanelTitleAndBack;

class CGameSetupDialog : public util::ModalLayer {
public:
    using Callback = std::function<void()>;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(platform::Touch* touch) override;

    // Re-reads the Black player and the strength from the stored settings.
    virtual void RefreshInfo();
    // Entrance: the panel slides in from the right.
    void RunAction();

    // Custom-value dialog answer.
    void OnCallComThink(bool confirmed, const char* text, int index);

    enum Tag { kTagOk = 0, kTagCancel = 1, kTagRed = 2, kTagBlack = 3, kTagLevel = 4, kTagFourth = 5 };
    enum Row { kRowRed = 0, kRowBlack, kRowLevel, kRowFourth };

    // What the dialog shows and would store.
    struct Choices {
        bool redComputer = false;
        bool blackComputer = true;
        int level = 3;
        int fourth = 0;            // handicap (new game) or hint strength (opponent settings)
        int custom[2] = {60, 60};  // custom strength of the computer and of the hints
    };
    const Choices& GetChoices() const { return m_working; }
    platform::Label* GetValueLabel(int row) const { return m_values[row]; }
    platform::MenuItem* GetItem(int tag) const;
    bool AreButtonsEnabled() const { return m_buttonsEnabled; }

protected:
    struct Texts {
        const char* title;
        const char* const* rowLabels;
        const char* levelEvent;
        const char* fourthEvent;
        int levelListMode;
    };
    CGameSetupDialog(Texts texts, Callback callback);
    bool init();

    // The fourth row: its value text, its list, and what OK stores for it.
    virtual std::string FourthText() const = 0;
    virtual void OpenFourthList() = 0;
    virtual void StoreFourth() = 0;
    virtual int StoredFourth() const = 0;
    // The open fourth-row list, if any (for closing it by a touch outside).
    virtual bool CloseFourthListIfTouchedOutside(platform::Vec2 at) = 0;
    // Whether the fourth row names an engine program (the hints' in the opponent settings).
    virtual bool FourthIsEngine() const { return false; }

    void ReadStored();
    void ShowRows();
    // A row that names an engine program gets a value button wide enough for its name.
    void WidenEngineRows();
    // The strength row: the built-in level, or the engine program with its think time.
    std::string LevelRowText() const;
    void SetButtonsEnabled(bool on);
    void OpenCustomDialog(int index);
    void OnLevelEvent(platform::Ref* object);
    virtual void OnFourthEvent(platform::Ref* object) = 0;
    void StorePlayersAndLevel();
    void onCleanup() override;
    // The world position of a row's value once the dialog stands in place.
    platform::Vec2 RowCentre(int row) const;

    Texts m_texts;
    Callback m_callback;
    Choices m_working;
    platform::Node* m_container = nullptr;
    PanelTitleAndBack* m_panel = nullptr;
    platform::Menu* m_menu = nullptr;
    platform::Label* m_values[4] = {};
    CLevelLayer* m_levelList = nullptr;
    CComputerThink* m_custom[2] = {};
    bool m_buttonsEnabled = true;

private:
    void MenuCall(platform::Ref* sender);
    void OnOk();
    void OnCancel();
};

class CNewGame : public CGameSetupDialog {
public:
    static platform::Ptr<CNewGame> create(Callback callback);
    template <class T>
    static platform::Ptr<CNewGame> create(T* target, void (T::*fn)()) {
        return create(Callback(platform::bind(target, fn)));
    }
    explicit CNewGame(Callback callback);

    CRedLet* GetRedLet() const { return m_redLet; }

protected:
    std::string FourthText() const override;
    void OpenFourthList() override;
    void StoreFourth() override;
    int StoredFourth() const override;
    bool CloseFourthListIfTouchedOutside(platform::Vec2 at) override;
    void OnFourthEvent(platform::Ref* object) override;

private:
    CRedLet* m_redLet = nullptr;
};

class CSetupLayer : public CGameSetupDialog {
public:
    static platform::Ptr<CSetupLayer> create(Callback callback);
    template <class T>
    static platform::Ptr<CSetupLayer> create(T* target, void (T::*fn)()) {
        return create(Callback(platform::bind(target, fn)));
    }
    explicit CSetupLayer(Callback callback);

    void RefreshInfo() override;
    CLevelLayer* GetTipsList() const { return m_tipsList; }

protected:
    std::string FourthText() const override;
    void OpenFourthList() override;
    void StoreFourth() override;
    int StoredFourth() const override;
    bool CloseFourthListIfTouchedOutside(platform::Vec2 at) override;
    bool FourthIsEngine() const override;
    void OnFourthEvent(platform::Ref* object) override;

private:
    CLevelLayer* m_tipsList = nullptr;
};
