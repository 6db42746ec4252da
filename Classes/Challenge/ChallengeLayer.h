// CChallengeLayer: the screen on which one puzzle of a collection is played. Red is
// the person at the device; Black is the computer or a second person, as the
// challenge settings say. The screen loads the current level from the puzzle
// database, decides and stores success when a game ends, and offers restart,
// take-back, hint, the challenge settings, the pop-up menu (previous and next level,
// the record dialogs, main menu, quit) and the way back to the level list.
#pragma once

#include <string>

#include "Board/ChessPad.h"
#include "Platform/Layer.h"
#include "Platform/Menu.h"

class CChallengeMenu;
class CChallengeOver;
class CSettingLayer;
class CSavePgn;
class ChessManual;

class CChallengeLayer : public platform::Layer {
public:
    // Null when a picture or button is missing.
    static platform::Ptr<CChallengeLayer> create();

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // Loads the current level: its position, the title prompt and the players.
    // Also the handler of "ResetChallenge".
    void OnReSetChallenge(platform::Ref* unused = nullptr);

    // Board callbacks.
    void CallMove(int);
    void OnStatusChangeCall(bool thinking);
    void OnResult(bool redMovedLast, int result, std::string text);
    // The settings dialog's callback: the board takes the players from the settings again.
    void OnReInitPlayerCall();

    // Opens the pop-up menu (the Menu key, F1 on a desktop).
    void OnBtnMenu();
    // Back to the level list of the collection, where it was left.
    void OnBack();
    // The record screens of the menu: the save dialog and the move list, created on
    // first use and shown again afterwards.
    void ShowSavePgn();
    void ShowChessManual();

    CChessPad* GetChessPad() const { return m_pad; }
    platform::MenuItem* GetItem(int tag) const;
    CChallengeMenu* GetPopupMenu() const { return m_popupMenu; }
    CSettingLayer* GetSettingLayer() const { return m_setting; }
    CSavePgn* GetSavePgn() const { return m_savePgn; }
    ChessManual* GetChessManual() const { return m_manual; }
    CChallengeOver* GetResultDialog() const { return m_over; }

    enum Tag { kTagRestart = 1, kTagSetting = 2, kTagUndo = 3, kTagTips = 4, kTagMenu = 5, kTagBack = 6 };

    // Stored key-value setting with the number of games finished on this screen.
    static constexpr const char* kGameEndKey = "gameEndNum";

private:
    bool init();
    void MenuCall(platform::Ref* sender);
    void OnRestart();
    void OnUndo();
    void OnTips();
    void ShowSetting();
    void AskForAdvert(float);
    void ShowTitle(platform::Color3B colour);
    void UpdateUndoButton();
    std::string CurrentFEN() const;

    CChessPad* m_pad = nullptr;
    platform::Menu* m_menu = nullptr;
    // Created on first use, then kept as hidden children.
    CChallengeMenu* m_popupMenu = nullptr;
    CSettingLayer* m_setting = nullptr;
    CSavePgn* m_savePgn = nullptr;
    ChessManual* m_manual = nullptr;
    // The result dialog of the last finished game (replaced at every game end).
    CChallengeOver* m_over = nullptr;
    int m_finishedGames = 0;
};
