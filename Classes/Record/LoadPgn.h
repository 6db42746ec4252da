// CLoadPgn: the browser "载入对局" - walk the folders below the card root and
// pick a game record (PGN, XQF or DhtmlXQ), or take one pasted from a web page
// ("粘贴棋谱" reads the clipboard). CPgnInfo then shows the record's main tags and loads it onto
// the owner's board, where the game goes on from the file's final position with
// Black's player and strength taken from the file's Black tag, or deletes it
// after asking. A file that cannot be read leaves the game on the board as it
// is and says so. Where the record folders are not on the player's disk (in
// the browser) the browser's "导入" takes records from the disk into the
// folder shown, and the information dialog's "导出" downloads the record as PGN.
#pragma once

#include <functional>
#include <string>

#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Record/PgnFolderDialog.h"
#include "Record/RecordPanel.h"
#include "Widgets/ModalLayer.h"

class CChessPad;
class CPgnInfo;

// Told after a game was loaded onto the board (the owner keeps its record, its buttons).
using PgnLoadedCallback = std::function<void()>;

class CLoadPgn : public CPgnFolderDialog {
public:
    static platform::Ptr<CLoadPgn> create(CChessPad* board, PgnLoadedCallback loaded = nullptr);
    template <class T>
    static platform::Ptr<CLoadPgn> create(CChessPad* board, T* target, void (T::*loaded)()) {
        return create(board, PgnLoadedCallback(platform::bind(target, loaded)));
    }
    CLoadPgn();

    // "Display_LoadPGN": shown again as it was, or (with an object, after a
    // deletion) with no selection and the folder listed anew.
    void DisPlay(platform::Ref* object);
    void OnCancel();
    // "粘贴棋谱": a record on the clipboard opens in the information dialog.
    void PasteRecord();
    // "导入": the player picks records on the disk; each is written into the folder
    // shown (under a free name) and the list shows it, or a prompt says why not.
    void ImportRecords();

    CPgnInfo* GetInfo() const { return m_info; }
    platform::Menu* GetMenu() const { return m_menu; }

    void onEnter() override;
    void onExit() override;

    static const char* const EVENT_DISPLAY_LOADPGN;
    // Posted with the prompt (a platform::String) after a picked record was taken in or refused.
    static const char* const EVENT_RECORD_IMPORTED;
    enum Tag { kTagPaste = 1, kTagImport = 2 };

protected:
    void OnFileRow(const std::string& name) override;
    void SetControlsEnabled(bool on) override;

private:
    bool init(CChessPad* board, PgnLoadedCallback loaded);
    void MenuCall(platform::Ref* sender);
    void OnRecordImported(platform::Ref* prompt);
    // Shows the information dialog on a record; a pasted one cannot be deleted.
    void OpenInfo(const std::string& path, const std::string& name, bool deletable);
    // The callback holds the owner, which holds the dialog: let go when leaving.
    void onCleanup() override;

    CChessPad* m_board = nullptr;  // the owner's, which outlives its dialogs
    PgnLoadedCallback m_loaded;
    CPgnInfo* m_info = nullptr;
    platform::Menu* m_menu = nullptr;
};

class CPgnInfo : public util::ModalLayer {
public:
    static platform::Ptr<CPgnInfo> create(const std::string& path, const std::string& fileName,
                                          CChessPad* board = nullptr, PgnLoadedCallback loaded = nullptr,
                                          bool deletable = true);
    CPgnInfo();

    // Reads the file's tags (with a record of its own) into the six rows;
    // "删除" is offered only for a deletable file.
    void RefreshInfo(const std::string& path, const std::string& fileName, bool deletable = true);
    // The panel slides in from the right.
    void EnterAction();
    // "载入": the game goes on from the file's final position; false (with a
    // prompt naming the file, the game kept) when the file cannot be read, or
    // is another program's record so damaged that it gives no move. The player
    // is told of variations left out and of where a damaged record stopped.
    bool LoadPgn();
    // "删除" asks first; the answer comes here.
    void DeletePgn(bool confirmed);
    // "导出" (where records can leave for the player's disk): the record as a
    // download, a PGN file as it is, another program's record written as PGN.
    bool ExportPgn();
    // "返回".
    void OnBack();

    // From a Black tag: whether the computer plays Black (the tag begins with
    // "电脑") and its strength (the longest strength name found past the tag's
    // first character, -1 for none, which keeps the stored one).
    static void ParseBlackTag(const std::string& utf8, bool* computer, int* level);

    enum Row { kRowFile = 0, kRowDate, kRowRed, kRowBlack, kRowRound, kRowResult };
    static constexpr int kRowCount = 6;
    enum Tag { kTagLoad = 1, kTagDelete = 2, kTagBack = 3, kTagExport = 4 };
    platform::Label* GetValue(int row) const { return m_values[row]; }
    platform::Menu* GetMenu() const { return m_menu; }

private:
    bool init(CChessPad* board, PgnLoadedCallback loaded);
    void MenuCall(platform::Ref* sender);
    void AskToDelete();
    void PutAside();
    void onCleanup() override;

    CChessPad* m_board = nullptr;
    PgnLoadedCallback m_loaded;
    std::string m_path, m_fileName;
    record::RecordPanel m_panel;
    platform::Label* m_values[kRowCount] = {};
    platform::Menu* m_menu = nullptr;
};
