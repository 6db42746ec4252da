// Text tables of the offline game.
#include "Offline/OfflineTexts.h"

// Supplies the offline screens' strings and builds player names and strength captions from them.
// The tables are read by position, so the order of entries matters as much as their text, and the
// three strength tables hold the same ten names in the same order.
const char* const pComputerLevel[offline::kLevelCount] = {"小白", "菜鸟", "新手", "入门",     "初级",
                                                          "中级", "高级", "大师", "特级大师", "自定义"};
const char* const pComputerLV[offline::kLevelCount] = {"小白", "菜鸟", "新手", "入门",     "初级",
                                                       "中级", "高级", "大师", "特级大师", "自定义"};
const char* const pChrComputerLevel[offline::kLevelCount] = {"小白", "菜鸟", "新手", "入门",     "初级",
                                                             "中级", "高级", "大师", "特级大师", "自定义"};
const char* const pChrRedLet[offline::kComityCount] = {"不让", "让单炮", "让单马", "让双马", "让单车"};
// Index 0 is the computer and 1 the person, so PlayerText maps true to 0.
const char* const pChrSel[2] = {"电脑", "棋手"};
const char* const pChrSele[2] = {"电脑", "棋手"};
const char* const pChrGamelabel[4] = {"红方:", "黑方:", "电脑水平:", "红方让子:"};
const char* const pChrSUlabel[4] = {"红方:", "黑方:", "电脑水平:", "电脑提示:"};
const char* const pChrMeTex[2] = {"确定", "取消"};
// Entry i names level i + 6: entry 0 is level 6, 高级.
const char* const pComLevel[4] = {"高级", "大师", "特级大师", "自定义"};
const char* const pMenuImg[offline::kMenuItemCount] = {"turn.png",      "load.png",     "save.png",
                                                       "furnish.png",   "check_qp.png", "func_set.png",
                                                       "soft_info.png", "quit.png"};
const char* const pTextMenu[offline::kMenuItemCount] = {"翻转棋盘", "载入对局", "保存对局", "摆设棋局",
                                                        "查看棋谱", "系统设置", "软件信息", "退出游戏"};

namespace offline {

const char* PlayerText(bool computer) {
    return computer ? pChrSel[0] : pChrSel[1];
}

std::string PlayerName(bool computer, int level) {
    if (!computer) return pChrSel[1];
    // A level outside 0..8 and 9 falls back to 0, so level 12 reads 电脑(小白).
    const int index = (level >= 0 && level < kLevelCount) ? level : 0;
    return std::string("电脑(") + pComputerLevel[index] + ")";
}

std::string LevelText(int level, int customValue) {
    // Only here does the custom level show its value: level 9 with 30 gives "30 秒", while
    // PlayerName gives 电脑(自定义).
    if (level == kCustomLevel) return std::to_string(customValue) + " 秒";
    return pComputerLevel[(level >= 0 && level < kLevelCount) ? level : 0];
}

}  // namespace offline
