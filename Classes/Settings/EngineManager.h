// CEngineManager (引擎管理): the engines the game can play and analyse with - the
// built-in engine first, then the engine programs found on the machine that
// are not in the list yet (touch one to add it), then the ones in the list,
// each with its protocol and path. "输入路径" adds a program by its typed path,
// "选择程序" by choosing it in the folders; either way the program is started
// and spoken to (on a thread of its own, the panel waiting with a note)
// and kept only when it answers as an engine; anything else is refused with a
// message saying why. "删除" takes the chosen entry out of the list (its roles
// go back to the built-in engine); "引擎角色" opens the roles panel.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Engines/EngineDetect.h"
#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Record/RecordPanel.h"

class CEngineManager : public CRecordTableDialog {
public:
    static platform::Ptr<CEngineManager> create();
    CEngineManager();
    ~CEngineManager() override;

    // What the list shows in a row.
    enum class RowKind { kBuiltIn, kFound, kListed };
    struct Row {
        RowKind kind;
        std::string path;  // kFound, kListed
        int index = -1;    // kListed: the entry in the list
    };
    const std::vector<Row>& Rows() const { return m_rows; }
    // The texts of row `row`: the name and the line under it.
    std::string RowName(int row) const;
    std::string RowDetail(int row) const;

    // A touch on a row: a found engine is tried, a listed one chosen.
    void TouchRow(int row);
    // Tries the program at `path` (a typed or chosen one) and adds it when it is an engine.
    void AddProgram(const std::string& path);
    // Takes the panel off the screen.
    void Close();
    // "删除" on the chosen entry.
    void RemoveChosen();
    // Whether a program is being tried now.
    bool IsTrying() const { return m_worker.joinable(); }
    int GetChosenRow() const { return m_chosen; }
    platform::Label* GetStatusLabel() const { return m_status; }

    void OnEscape() override;
    void update(float dt) override;

    enum Tag { kTagTypePath = 1, kTagChoose = 2, kTagRemove = 3, kTagRoles = 4 };
    static constexpr float kRowHeight = 84;
    static const char* const kTryingText;

    // Table callbacks.
    platform::Size tableCellSizeForIndex(platform::TableView*, unsigned) override;
    platform::Ptr<platform::TableViewCell> tableCellAtIndex(platform::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(platform::TableView*) override;
    void tableCellTouched(platform::TableView* table, platform::TableViewCell* cell) override;

private:
    // A program being tried, shared with the thread that talks to it.
    struct Trial {
        std::string path;
        engines::EngineDescription description;
        engines::DetectResult result = engines::DetectResult::kNoAnswer;
        std::atomic<bool> done{false};
    };

    bool init();
    void MenuCall(platform::Ref* sender);
    void AskForPath();
    void OnPathTyped(const char* text, int result);
    void ChooseProgram();
    void OpenRoles();
    void FinishTrial();
    void Refresh();
    void SetControlsEnabled(bool on);
    void Prompt(const std::string& text);
    void onCleanup() override;

    std::vector<Row> m_rows;
    int m_chosen = -1;
    std::shared_ptr<Trial> m_trial;
    std::thread m_worker;
    platform::Menu* m_menus[2] = {};
    platform::Label* m_status = nullptr;
};
