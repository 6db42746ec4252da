// The player's engine list as data; see EngineList.h.
#include "Settings/EngineList.h"

#include <climits>

namespace settings {

datamanager::ExternalEngine EntryOf(const engines::EngineDescription& description) {
    datamanager::ExternalEngine entry;
    entry.path = description.path;
    // Stored as a plain number, which ProtocolName turns back into text.
    entry.protocol = static_cast<int>(description.protocol);
    entry.name = description.name;
    for (const engines::EngineOption& option : engines::StrengthOptions(description)) {
        // The entry keeps its ranges as int, so an option whose limits do not fit is left out
        // rather than narrowed to a wrong range.
        if (option.min < INT_MIN || option.max > INT_MAX) continue;
        entry.strengths.push_back({option.name, static_cast<int>(option.min), static_cast<int>(option.max)});
    }
    return entry;
}

// The result counts from 0, while the roles count the same list from 1; add 1 before storing it as
// a role.
int FindEngine(const datamanager::EngineRoles& roles, const std::string& path) {
    for (size_t i = 0; i < roles.engines.size(); ++i) {
        if (roles.engines[i].path == path) return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::string> NotListed(const datamanager::EngineRoles& roles, const std::vector<std::string>& found) {
    std::vector<std::string> left;
    // The order of `found` is kept.
    for (const std::string& path : found) {
        if (FindEngine(roles, path) < 0) left.push_back(path);
    }
    return left;
}

void RemoveEngine(datamanager::EngineRoles& roles, int index) {
    // An index outside the list, such as the -1 of FindEngine, changes nothing.
    if (index < 0 || index >= static_cast<int>(roles.engines.size())) return;
    roles.engines.erase(roles.engines.begin() + index);
    // Roles count the list from 1 (0 is the built-in engine).
    const int removed = index + 1;
    // Taking out index 1 removes role number 2: roles of 1, 2 and 3 become 1, 0 and 2, so each
    // remaining role still means the same engine.
    for (int* role : {&roles.opponent, &roles.hints, &roles.analysis}) {
        if (*role == removed)
            *role = 0;
        else if (*role > removed)
            --*role;
    }
}

// Any number other than 1 and 2 reads as UCI, so a new protocol needs its own case here.
const char* ProtocolName(int protocol) {
    switch (protocol) {
        case 1:
            return "UCCI";
        case 2:
            return "xboard";
        default:
            return "UCI";
    }
}

std::string RefusalText(engines::DetectResult result, const std::string& name) {
    const std::string quoted = "“" + name + "”";
    // There is no default case: kEngine leaves the switch and gets the empty text at the end.
    switch (result) {
        case engines::DetectResult::kEngine:
            break;
        case engines::DetectResult::kCannotStart:
            return "无法运行" + quoted + "\n（文件不存在或不可执行）";
        case engines::DetectResult::kNoAnswer:
            return quoted + "不是象棋引擎\n（不回应 UCI、UCCI 或 xboard）";
        case engines::DetectResult::kNotXiangqi:
            return quoted + "不会下中国象棋\n（没有 xiangqi 变体或走法不合规则）";
    }
    return "";
}

}  // namespace settings
