// CSavePgn: the dialog "保存对局" that writes the game on the board to a PGN file
// below the card root. It proposes a name made from the date and the players
// (in a challenge, from the puzzle), lets the player walk the folders, take the
// name of an existing file or type another one (through CEditLayer), fills the
// players and move-count tags and writes the file. Saving onto an existing
// file asks first and then replaces it whole (a temporary file renamed over
// it), so a failed save never leaves half a game behind.
#pragma once

#include <ctime>
#include <string>

#include "Pgn/PGNFile.h"
#include "Platform/Menu.h"
#include "Record/PgnFolderDialog.h"

class CSavePgn : public CPgnFolderDialog {
public:
    // fromOfflineGame: opened from the offline game (its name carries the players).
    static platform::Ptr<CSavePgn> create(bool fromOfflineGame);
    // A screen's save dialog: made and added to `screen` on first use (`kept` null),
    // later shown again with its list refreshed, from the default folder when
    // `fromDefaultFolder`; it slides in. Returns the dialog (null when it cannot be made).
    static CSavePgn* ShowOn(platform::Node* screen, CSavePgn* kept, bool fromOfflineGame,
                            bool fromDefaultFolder);
    explicit CSavePgn(bool fromOfflineGame);

    // The record to save instead of the game on the board (a set-up position);
    // null saves the game on the board again. The caller keeps it alive while
    // the dialog is open.
    void SetRecord(pgn::PGNFile* record) { m_record = record; }

    // The proposed file name (always ending in ".pgn"); remembers its base.
    std::string GeneratePGNName();
    // The Red and Black tags from who plays each side.
    void SetChessTag();
    // Writes the game to the last full path and tells the player how it went.
    bool ToSavePgn();
    // Whether something already exists at the path.
    static bool CheckFile(const char* path);
    void updataFileName(const std::string& name);
    void updataPathName(const std::string& path);
    // The list, its scroll bar and the buttons take touches or not.
    void setSavePgnTouchEnable(bool on);
    // The text-entry dialog's answer to "改名".
    void OnEditFuncCallBack(const char* text, int result);

    // The buttons.
    void OnSave();
    void OnRename();
    void OnCancel();

    const std::string& GetFileName() const { return m_fileName; }
    platform::Menu* GetMenu() const { return m_menu; }

    // The name parts, apart from the clock and the data manager.
    // "%04d%02d%02d%02d%02d" of the date and time; from an offline game followed
    // by " " and the kinds of Red and Black ("电脑" or "棋手") joined by "-".
    static std::string DefaultBaseName(const tm& now, bool fromOfflineGame, bool redComputer,
                                       bool blackComputer);
    // The collection's title (none for the third) followed by the level's.
    static std::string ChallengeBaseName(int collection, const std::string& levelTitle);

    enum Tag { kTagSave = 1, kTagRename = 2, kTagCancel = 3 };
    static const char* const EVENT_SCORELAYER_DISPLAY;

protected:
    void OnFileRow(const std::string& name) override;
    void OnListed() override;
    void SetControlsEnabled(bool on) override;

private:
    bool init();
    void MenuCall(platform::Ref* sender);
    void OnOverwriteAnswer(bool overwrite);
    void WriteAndClose();
    std::string CurrentChallengeBaseName() const;
    // What is saved: the record given to SetRecord, else the game on the board.
    pgn::PGNFile* Record() const;
    // A prompt on the screen beneath (the dialog is hidden by then).
    void PromptOnParent(const char* text);

    bool m_fromOfflineGame;
    std::string m_customName;  // UTF-8; empty until the player types one
    std::string m_baseName;
    std::string m_fileName;
    std::string m_lastSavePath;
    platform::Label* m_fileNameLabel = nullptr;
    float m_fileNameWidth = 0;
    platform::Menu* m_menu = nullptr;
    pgn::PGNFile* m_record = nullptr;
};
