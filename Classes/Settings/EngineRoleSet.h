// CEngineRoleSet (引擎角色): which engine does what - the computer opponent, the
// hints and the analysis (分析 and 复盘) - each the built-in engine or one of the
// list's; a touch on a role's button passes to the next engine. "引擎强度" is the
// opponent engine's own strength option where it offers one (a skill level, an
// Elo limit: touching passes to the next, then asks for its value within its
// bounds), else "不限". Its think time is the new-game dialog's, shown there in
// place of the built-in levels. 确定 saves, 取消 leaves the roles as they were.
#pragma once

#include "Data/Settings.h"
#include "Settings/SettingsPanel.h"

class CEngineRoleSet : public CSettingsPanel {
public:
    static platform::Ptr<CEngineRoleSet> create();

    enum Tag { kTagOk = 0, kTagCancel = 1, kTagOpponent = 2, kTagHints = 3, kTagAnalysis = 4, kTagStrength = 5 };
    static constexpr int kRoleCount = 3;

    // The roles and strengths as they will be saved.
    const datamanager::EngineRoles& GetWorking() const { return m_working; }
    platform::Label* GetValueLabel(int tag) const;
    // Passes the role of the button `tag` to the next engine.
    void NextEngine(int tag);
    // Passes the opponent engine's strength to its next option ("不限" after the last).
    void NextStrength();
    // The value typed for the strength option (kept within its bounds).
    void OnStrengthTyped(const char* text, int result);

    // "内置引擎", or the list's entry's name.
    static std::string EngineName(const datamanager::EngineRoles& roles, int role);
    // "Skill Level 10", or "不限" with no option set.
    static std::string StrengthText(const datamanager::ExternalEngine& engine);

private:
    bool init();
    void MenuCall(platform::Ref* sender) override;
    void ShowValues();
    int* RoleOf(int tag);
    // The opponent's entry, null for the built-in engine.
    datamanager::ExternalEngine* Opponent();

    datamanager::EngineRoles m_working;
    platform::Label* m_values[4] = {};
};
