// Text tables of the offline game.
#include "Offline/OfflineTexts.h"

// Constant arrays of the offline game's labels, level names and menu pictures, where an entry's
// position decides its meaning.
const char* const pChrRedLet[offline::kComityCount] = {"不让", "让单炮", "让单马", "让双马", "让单车"};
const char* const pChrGamelabel[4] = {"红方：", "黑方：", "电脑水平：", "红方让子："};
const char* const pChrSUlabel[4] = {"红方：", "黑方：", "电脑水平：", "电脑提示："};
const char* const pComLevel[4] = {"高级", "大师", "特级大师", "自定义"};
// Same order as COfflineMenu::Tag and pTextMenu: index 1 is load.png, 载入对局 and kTagLoad. Moving an
// entry means moving it in all three.
const char* const pMenuImg[offline::kMenuItemCount] = {"turn.png",      "load.png",     "save.png",
                                                       "furnish.png",   "check_qp.png", "func_set.png",
                                                       "soft_info.png", "quit.png"};
const char* const pTextMenu[offline::kMenuItemCount] = {"翻转棋盘", "载入对局", "保存对局", "摆设棋局",
                                                        "查看棋谱", "系统设置", "软件信息", "退出游戏"};
