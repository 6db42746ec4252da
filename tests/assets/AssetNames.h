// Every packaged asset the game names: the sprite sheets the screens load,
// the frame names they ask the frame cache for, the images they load as
// files and the sounds they play. Shared by the asset tests.
#pragma once

#include <iterator>
#include <string>
#include <vector>

namespace asset_names {

inline const std::string kResources = ZERODUZ_RESOURCES_DIR;

// Every sheet the board layer and the title scene load.
inline const char* const kSheets[] = {
    "gamescene/chesspad/chesspad.plist",
    "gamescene/interfacestyle/interfacestyle.plist",
    "common/common.plist",
    "common/common2.plist",
    "common/setting.plist",
    "mainscene/mainscene.plist",
    "challenge/challenge.plist",
    "common/xiugai.plist",
    "common/newpic.plist",
};

// Images the screens load as files rather than frames.
inline const char* const kImageFiles[] = {"gamescene/thun.png"};

inline const char* const kEffects[] = {
    "sound/click_btn1.ogg", "sound/click_btn2.ogg", "sound/click_btn3.ogg", "sound/click_btn4.ogg",
    "sound/selpiece.ogg",   "sound/makemove.ogg",   "sound/delpiece.ogg",   "sound/check.ogg",
    "sound/win.ogg",        "sound/loss.ogg",
};
inline const char* const kMusic = "sound/bg_music.mp3";

// The game font of value labels and button texts.
inline const char* const kGameFont = "fonts/Marker Felt.ttf";

// Frames of the screens other than the board.
inline const char* const kScreenFrames[] = {
    "back_dir.png",
    "ball.png",
    "bar_btn.png",
    "bar_btn_red.png",
    "bar_btn_red_wide.png",
    "btnBg.png",
    "c_fanhui.png",
    "check_qp.png",
    "chognlai.png",
    "common_button_nor.png",
    "common_button_sel.png",
    "common_model_bg.PNG",
    "dir.png",
    "doc_icon.png",
    "duijuSetting.png",
    "duiyi.png",
    "edit_bg_2.png",
    "edit_btn.png",
    "edit_bx.png",
    "fanhui.png",
    "func_set.png",
    "furnish.png",
    "heighlight.png",
    "help_icon.png",
    "huiqi.png",
    "line.png",
    "list_icon.png",
    "load.png",
    "logo.png",
    "lubiantan.png",
    "lubiantantitle.png",
    "m_line.png",
    "main_bg.png",
    "main_fanhui.png",
    "mainmenu.png",
    "menu.png",
    "nextlevel.png",
    "nullbk@2x.png",
    "pass.png",
    "pgn_icon.png",
    "popupwindow.png",
    "prompt_bg@2x.png",
    "queding.png",
    "quit.png",
    "quxiao.png",
    "renjiduiqyi.png",
    "resetting.png",
    "save.png",
    "setting.png",
    "setup_icon.png",
    "shafadaquan.png",
    "shafadaquantitle.png",
    "shiqing.png",
    "shiqingyaqu.png",
    "soft_info.png",
    "strip_plate.png",
    "tiaoguan.png",
    "tishi.png",
    "turn.png",
    "uplevel.png",
    "voiceline.png",
    "voiceline_grey.png",
    "xinju.png",
    "xinjuSetting.png",
    "xiugaitop.png",
};

inline std::vector<std::string> PieceFrames() {
    std::vector<std::string> names;
    const std::string prefixes[] = {"chesspad_", "ChessStyle_1_", "ChessStyle_2_", "ChessStyle_3_",
                                    "ChessStyle_4_"};
    for (const std::string& prefix : prefixes) {
        for (char side : {'R', 'B'}) {
            for (char type : std::string("KABNRCP")) names.push_back(prefix + side + type + ".png");
        }
    }
    return names;
}

inline const std::vector<std::string> kBoardFrames = {"chesspad_BOARD.png", "BoardStyle_Board_1.png",
                                                      "BoardStyle_Board_2.png", "BoardStyle_Board_3.png"};

// The board's markers in every board style: "chesspad_DOT.png" for style 0,
// "BoardStyle_DOT_1.png" and so on for the others.
inline std::vector<std::string> MarkerFrames() {
    std::vector<std::string> names;
    for (const char* kind : {"SELECTED", "SEL_MOVE", "DOT", "RING", "CHECK", "MATE"}) {
        names.push_back(std::string("chesspad_") + kind + ".png");
        for (int style = 1; style <= 3; ++style)
            names.push_back(std::string("BoardStyle_") + kind + "_" + std::to_string(style) + ".png");
    }
    return names;
}

// Every frame name the screens ask the frame cache for.
inline std::vector<std::string> NamedFrames() {
    std::vector<std::string> names = PieceFrames();
    names.insert(names.end(), kBoardFrames.begin(), kBoardFrames.end());
    const std::vector<std::string> markers = MarkerFrames();
    names.insert(names.end(), markers.begin(), markers.end());
    names.insert(names.end(), std::begin(kScreenFrames), std::end(kScreenFrames));
    return names;
}

}  // namespace asset_names
