// Notices: the queue of messages and the rule that tells a failing save once.
#include "Data/Notices.h"

namespace datamanager {

bool Notices::Take(std::string& text) {
    if (m_pending.empty()) return false;
    text = m_pending.front();
    m_pending.pop_front();
    return true;
}

void Notices::NoteSave(StoredData what, bool saved) {
    static const char* const kCannotSave[3] = {"无法保存当前对局", "无法保存设置", "无法保存挑战进度"};
    const int kind = static_cast<int>(what);
    if (!saved && !m_saveFailing[kind]) Post(kCannotSave[kind]);
    m_saveFailing[kind] = !saved;
}

}  // namespace datamanager
