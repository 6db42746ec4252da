// Frame names of the interface sheets and the art of each: panels, buttons
// with their Chinese labels, list lines and highlights, slider parts, the
// text-entry box, icons, backgrounds and titles.
#include "UiSheets.h"

#include <cmath>
#include <vector>

#include "Backdrops.h"
#include "BoardArt.h"
#include "Noise.h"
#include "Textures.h"
#include "UiIcons.h"
#include "UiKit.h"

namespace assets {

namespace {

// The dialog panel: a dark lacquer frame with a gold inlay around a warm
// mid-tone face on which both light and dark labels stay readable.
Canvas DialogPanel(int w, int h) {
    Canvas c(w, h);
    float cx = w / 2.0f, cy = h / 2.0f;
    // Every frame layer is cut from this one distance. Adding n moves the edge n pixels inward:
    // the gold inlay lies at 7, the face begins at 12 and the fine line runs at 16.
    auto outer = [=](float x, float y) { return SdRoundBox(x, y, cx, cy, cx - 1, cy - 1, 22); };
    c.FillSdf(outer, [=](float x, float y) {
        WoodTone tone{Hex(0x5A3219), Hex(0x331A0B), 13.0f};
        // Halving y stretches the grain to twice its length along the panel. The seed is a fixed
        // number, so the same panel is drawn on every run.
        return Wood(x, y * 0.5f + 200, tone, 707);
    });
    c.FillSdf([=](float x, float y) { return std::fabs(outer(x, y) + 7) - 1.2f; }, Hex(0xE9C063));
    c.FillSdf([=](float x, float y) { return outer(x, y) + 12; },
              [=](float x, float y) {
                  Color face = Mix(Hex(0xB08250), Hex(0x8C5E30), Clamp01(y / h));
                  float cloud = Fbm(x * 0.01f, y * 0.01f, 708, 4) - 0.5f;
                  return Scale(face, 1.0f + cloud * 0.12f);
              });
    c.FillSdf([=](float x, float y) { return std::fabs(outer(x, y) + 16) - 0.7f; }, Hex(0xF3D488, 0.55f));
    // Corner ornaments: small gold diamonds.
    for (float ox : {24.0f, float(w) - 24}) {
        for (float oy : {24.0f, float(h) - 24}) {
            // |dx| + |dy| grows by 1.414 for each pixel away from a diamond's side, so 0.7071
            // turns it into a true distance. The sides lie 5 pixels from the centre and the
            // corners about 7.
            c.FillSdf([=](float x, float y) { return (std::fabs(x - ox) + std::fabs(y - oy)) * 0.7071f - 5; },
                      Hex(0xE9C063));
        }
    }
    return c;
}

// The darker panel behind drop-down lists and the text-entry dialog.
Canvas ListPanel(int w, int h) {
    Canvas c(w, h);
    float cx = w / 2.0f, cy = h / 2.0f;
    auto outer = [=](float x, float y) { return SdRoundBox(x, y, cx, cy, cx - 1, cy - 1, 16); };
    c.FillSdf(outer, [=](float, float y) {
        // The fill is slightly translucent at 0.95, unlike the dialog panel's opaque wood.
        return Mix(Hex(0x3A2416, 0.95f), Hex(0x22140A, 0.95f), Clamp01(y / h));
    });
    c.FillSdf([=](float x, float y) { return std::fabs(outer(x, y) + 5) - 1.0f; }, Hex(0xE0B65A, 0.9f));
    return c;
}

Canvas PromptBubble(int w, int h) {
    Canvas c(w, h);
    float cx = w / 2.0f, cy = h / 2.0f;
    auto body = [=](float x, float y) { return SdRoundBox(x, y, cx, cy, cx - 1, cy - 1, 18); };
    c.FillSdf(body, Hex(0x140C06, 0.82f));
    // The gold line is centred 3 pixels inside the edge and is 1.6 pixels wide.
    c.FillSdf([=](float x, float y) { return std::fabs(body(x, y) + 3) - 0.8f; }, Hex(0xE0B65A, 0.8f));
    return c;
}

// A band across a list row or between dialog rows: translucent gold fill with
// brighter edges; it covers its row from end to end, softened only at the very ends.
Canvas RowBand(int w, int h, float fill, float edge) {
    Canvas c(w, h);
    float cx = w / 2.0f;
    // The ratio is 0 at the centre and 1 at either end. For w = 330 the fade starts 151.8 pixels
    // from the centre, so only about the last 13 pixels on each side soften.
    c.PaintAll([=](float x, float) { return 1.0f - SmoothStep(0.92f, 1.0f, std::fabs(x - cx) / cx); },
               [=](float, float y) {
                   // Distance to the nearer of the top and bottom edges, so both get the same
                   // bright line.
                   float d = std::min(y, h - y);
                   // Blends from `edge` at the border to `fill` 2.5 pixels in. With 0.16 and 0.55
                   // the alpha falls from 0.55 to 0.16 and stays there across the middle.
                   float a = fill + (edge - fill) * (1.0f - SmoothStep(0.0f, 2.5f, d));
                   return Hex(0xF5D27A, a);
               });
    return c;
}

Canvas Separator(int w, int h) {
    Canvas c(w, h);
    float cx = w / 2.0f;
    // The line is at full strength over the inner 60 percent and then tapers to nothing. At w =
    // 470 that is 141 pixels each side of the centre, fading out over the next 94.
    c.PaintAll([=](float x, float) { return 1.0f - SmoothStep(0.6f, 1.0f, std::fabs(x - cx) / cx); },
               [=](float, float y) { return y < h / 2.0f ? Hex(0xF0CD7A, 0.9f) : Hex(0x2A1606, 0.6f); });
    return c;
}

Canvas PassSeal(Fonts& fonts) {
    Canvas c(72, 44);
    c.FillSdf(
        [](float x, float y) {
            // Shifts the outline's distance by a few tenths of a pixel to more, varying from place
            // to place, so the border looks unevenly stamped. The noise is added before fabs, so
            // the line wanders while its width of about 4.4 pixels is kept.
            float rough = (ValueNoise(x * 0.45f, y * 0.45f, 71) - 0.5f) * 1.8f;
            return std::fabs(SdRoundBox(x, y, 36, 22, 32, 18, 5) + rough) - 2.2f;
        },
        Hex(0xC0261C, 0.92f));
    DrawText(c, fonts, Face::Kai, 26, "过关", 36, 22, Hex(0xC0261C, 0.92f), true);
    return c;
}

Canvas SliderTrack(int w, int h, bool grey) {
    Canvas c(w, h);
    float cx = w / 2.0f, cy = h / 2.0f;
    // The corner radius equals the half height, so the ends are semicircles. At h = 16 both are 6,
    // which leaves 2 pixels free above and below.
    auto groove = [=](float x, float y) { return SdRoundBox(x, y, cx, cy, cx - 1, cy - 2, cy - 2); };
    c.FillSdf(groove, Hex(0x1A0E06, 0.85f));
    c.FillSdf([=](float x, float y) { return groove(x, y) + 2.5f; },
              [=](float x, float) {
                  // Only the colours depend on `grey`. The geometry is the same for both versions,
                  // so one can replace the other without anything moving.
                  Color from = grey ? Hex(0x8A8A8A) : Hex(0xF6D47C),
                        to = grey ? Hex(0x5A5A5A) : Hex(0xC9541E);
                  return Mix(from, to, Clamp01(x / w));
              });
    // The maximum of two distances is their overlap: the inset groove and the area above the
    // centre line. The highlight therefore covers only the upper half of the fill.
    c.FillSdf([=](float x, float y) { return std::max(groove(x, y) + 3, y - cy + 0.5f); },
              Hex(0xFFFFFF, 0.25f));
    return c;
}

Canvas Knob(int size) {
    Canvas c(size, size);
    // Keeps 4 pixels around the circle and lifts it by one for the shadow. At size 44 the centre
    // is (22, 21) and r is 18, so the unblurred shadow ends at y 41.5.
    float cx = size / 2.0f, cy = size / 2.0f - 1, r = size / 2.0f - 4;
    Canvas shadow(size, size);
    shadow.FillSdf([=](float x, float y) { return SdCircle(x, y, cx, cy + 2.5f, r); }, Hex(0x000000));
    c.CompositeTinted(shadow.BlurredAlpha(2.0f), 0, 0, Hex(0x000000, 0.5f));
    c.FillSdf([=](float x, float y) { return SdCircle(x, y, cx, cy, r); },
              [=](float x, float y) {
                  // Shading follows the distance from a light spot up and to the left of the
                  // centre. The farthest rim point is about 1.53r from it, so the ratio reaches
                  // about 0.96, just short of the darkest tone.
                  float d = std::hypot(x - (cx - r * 0.35f), y - (cy - r * 0.4f)) / (r * 1.6f);
                  return Mix(Hex(0xFFF4C8), Hex(0xA8701C), Clamp01(d));
              });
    c.FillSdf([=](float x, float y) { return std::fabs(SdCircle(x, y, cx, cy, r)) - 0.7f; },
              Hex(0x5A3A0A, 0.8f));
    return c;
}

Canvas EditField(int w, int h) {
    Canvas c(w, h);
    float cx = w / 2.0f, cy = h / 2.0f;
    auto box = [=](float x, float y) { return SdRoundBox(x, y, cx, cy, cx - 1, cy - 1, 8); };
    c.FillSdf(box, Hex(0xFFFCF2));
    // Inset shadow along the top edge.
    c.PaintAll(
        [=](float x, float y) { return Coverage(box(x, y)) * (1.0f - SmoothStep(0.0f, 8.0f, y)) * 0.35f; },
        [](float, float) { return Hex(0x000000); });
    // Drawn last so that the inset shadow does not darken it. The line straddles the box edge by
    // 0.8 pixels each way, and the box keeps 1 pixel from the canvas border, so it is not cut off.
    c.FillSdf([=](float x, float y) { return std::fabs(box(x, y)) - 0.8f; }, Hex(0x8A6A3A));
    return c;
}

// A wooden surround for the text-entry box. SettingFrames makes it 404 x 76 against 380 x 52 for
// EditField, which leaves a 12-pixel border on every side when the two are centred on each other.
Canvas EditFrame(int w, int h) {
    Canvas c(w, h);
    float cx = w / 2.0f, cy = h / 2.0f;
    auto box = [=](float x, float y) { return SdRoundBox(x, y, cx, cy, cx - 1, cy - 1, 12); };
    c.FillSdf(box, [=](float x, float y) {
        WoodTone tone{Hex(0x7A5233), Hex(0x4A2E19), 11.0f};
        return Wood(x, y * 0.4f, tone, 808);
    });
    c.FillSdf([=](float x, float y) { return std::fabs(box(x, y) + 4) - 0.8f; }, Hex(0xE9C063));
    return c;
}

Canvas Thumb(int size) {
    Canvas c(size, size);
    float h = size / 2.0f;
    // The radius is one less than the half size, so the shape is almost a disc: at size 12 the
    // half size is 5 and the radius 4.
    c.FillSdf(
        [=](float x, float y) { return SdRoundBox(x, y, h, h, h - 1, h - 1, h - 2); },
        [=](float x, float) { return Mix(Hex(0xF6D47C, 0.95f), Hex(0xB07A28, 0.95f), Clamp01(x / size)); });
    return c;
}

// Works on its own copy, so the caller's look is unchanged. Only the body gradient darkens; rim,
// inner line, text and radius stay, so a pressed button differs from the normal one in shade
// alone.
PlaqueLook Pressed(PlaqueLook look) {
    look.top = Scale(look.top, 0.78f);
    look.bottom = Scale(look.bottom, 0.78f);
    return look;
}

using Frames = std::vector<Frame>;

// The strings are the keys under which the sheet's property list names the frames, so spelling,
// letter case and suffixes such as "@2x" are part of the interface. The normal and selected
// buttons share the size 130 x 50 so they can be swapped in place, and the last frame is a canvas
// on which nothing is painted.
Frames CommonFrames(Fonts& fonts) {
    return {
        {"popupwindow.png", DialogPanel(610, 650)},
        {"common_model_bg.PNG", ListPanel(420, 400)},
        {"btnBg.png", Plaque(150, 52, DarkWood(), fonts)},
        {"queding.png", Plaque(150, 56, RedLacquer(), fonts, "确定", 30)},
        {"quxiao.png", Plaque(150, 56, DarkWood(), fonts, "取消", 30)},
        {"common_button_nor.png", Plaque(130, 50, RedLacquer(), fonts)},
        {"common_button_sel.png", Plaque(130, 50, Pressed(RedLacquer()), fonts)},
        {"prompt_bg@2x.png", PromptBubble(120, 60)},
        {"nullbk@2x.png", Canvas(480, 12)},
    };
}

// The two row bands differ in strength as well as size: "heighlight.png" uses 0.30 and 0.85 where
// "m_line.png" uses 0.16 and 0.55, so it stands out more. Title icons are 56 pixels and file icons
// 52.
Frames Common2Frames(Fonts& fonts) {
    return {
        {"line.png", Separator(470, 2)},
        {"m_line.png", RowBand(330, 64, 0.16f, 0.55f)},
        {"heighlight.png", RowBand(400, 72, 0.30f, 0.85f)},
        {"pass.png", PassSeal(fonts)},
        {"doc_icon.png", TitleIcon(Glyph::Document, 56, fonts)},
        {"help_icon.png", TitleIcon(Glyph::Help, 56, fonts)},
        {"setup_icon.png", TitleIcon(Glyph::Settings, 56, fonts)},
        {"list_icon.png", TitleIcon(Glyph::List, 56, fonts)},
        {"back_dir.png", FileIcon(Glyph::FolderUp, 52, fonts)},
        {"dir.png", FileIcon(Glyph::Folder, 52, fonts)},
        {"pgn_icon.png", FileIcon(Glyph::GameFile, 52, fonts)},
    };
}

// The coloured and grey tracks must keep the same size, since they show the same groove. The knob,
// 44 pixels, is much taller than the 16-pixel track, so it overlaps it above and below.
Frames SettingFrames(Fonts& fonts) {
    return {
        {"voiceline.png", SliderTrack(200, 16, false)},
        {"voiceline_grey.png", SliderTrack(200, 16, true)},
        {"ball.png", Knob(44)},
        {"edit_bx.png", EditField(380, 52)},
        {"edit_bg_2.png", EditFrame(404, 76)},
        {"edit_btn.png", Plaque(140, 52, Ivory(), fonts)},
    };
}

// The start button is the only plaque here; the background and logo come ready drawn from their
// own functions.
Frames MainSceneFrames(Fonts& fonts) {
    return {
        {"main_bg.png", DrawBackground(640, 960)},
        {"logo.png", DrawLogo(fonts)},
        {"duiyi.png", Plaque(280, 96, RedLacquer(), fonts, "开始对弈", 46)},
    };
}

Frames ChallengeFrames(Fonts& fonts) {
    // Local copies of the shared looks are adjusted here, so plaques elsewhere keep the radius of
    // 12 and DarkWood's own text colour. The larger radius suits these 320 x 100 buttons.
    PlaqueLook collection = DarkWood();
    collection.text = Hex(0xFBE3A0);
    collection.radius = 16;
    PlaqueLook play = RedLacquer();
    play.radius = 16;
    // The five-character caption is set smaller than its four-character neighbours, 44 against 46
    // on the plaque and 38 against 40 in the title. A new caption needs its size chosen by hand,
    // because Plaque does not shrink text to fit.
    return {
        {"renjiduiqyi.png", Plaque(320, 100, play, fonts, "人机对弈", 46)},
        {"shafadaquan.png", Plaque(320, 100, collection, fonts, "杀法大全", 46)},
        {"lubiantan.png", Plaque(320, 100, collection, fonts, "象棋路边摊", 44)},
        {"shiqingyaqu.png", Plaque(320, 100, collection, fonts, "适情雅趣", 46)},
        {"c_fanhui.png", Plaque(120, 50, DarkWood(), fonts, "返回", 28)},
        {"shafadaquantitle.png", DrawTitle(fonts, "杀法大全", 300, 64, 40)},
        {"shiqing.png", DrawTitle(fonts, "适情雅趣", 300, 64, 40)},
        {"lubiantantitle.png", DrawTitle(fonts, "象棋路边摊", 300, 64, 38)},
        {"tiaoguan.png", Plaque(130, 56, RedLacquer(), fonts, "跳关", 30)},
        {"resetting.png", Plaque(130, 56, DarkWood(), fonts, "重置", 30)},
        {"fanhui.png", Plaque(130, 56, DarkWood(), fonts, "返回", 30)},
        {"chognlai.png", Plaque(140, 58, RedLacquer(), fonts, "重来", 32)},
        {"uplevel.png", MenuIcon(Glyph::Previous, 84, fonts)},
        {"nextlevel.png", MenuIcon(Glyph::Next, 84, fonts)},
        {"mainmenu.png", MenuIcon(Glyph::Home, 84, fonts)},
    };
}

// The blank plaques rely on Plaque's empty default label. The captioned buttons are all 120 x 50
// with text size 28, so they line up in a row; red and dark wood only set them apart by colour.
Frames XiugaiFrames(Fonts& fonts) {
    return {
        {"xiugaitop.png", DrawStrip(kBoardWidth, kStripHeight)},
        {"strip_plate.png", DrawStripPlate(64, 52)},
        // Blank plaques of the bars' buttons, for captions drawn by the game.
        {"bar_btn.png", Plaque(120, 50, DarkWood(), fonts)},
        {"bar_btn_red.png", Plaque(88, 50, RedLacquer(), fonts)},
        {"bar_btn_red_wide.png", Plaque(150, 50, RedLacquer(), fonts)},
        {"xinjuSetting.png", DrawTitle(fonts, "新局设置", 320, 70, 42)},
        {"duijuSetting.png", DrawTitle(fonts, "对局设置", 320, 70, 42)},
        {"main_fanhui.png", Plaque(120, 50, DarkWood(), fonts, "返回", 28)},
        {"menu.png", Plaque(120, 50, DarkWood(), fonts, "菜单", 28)},
        {"xinju.png", Plaque(120, 50, RedLacquer(), fonts, "新局", 28)},
        {"setting.png", Plaque(120, 50, RedLacquer(), fonts, "设置", 28)},
        {"huiqi.png", Plaque(120, 50, RedLacquer(), fonts, "悔棋", 28)},
        {"tishi.png", Plaque(120, 50, RedLacquer(), fonts, "提示", 28)},
    };
}

// All eight icons are 84 pixels, the same as the three in ChallengeFrames, so medallion, rim and
// pictogram come out at one scale in both menus.
Frames NewPicFrames(Fonts& fonts) {
    return {
        {"turn.png", MenuIcon(Glyph::Turn, 84, fonts)},
        {"load.png", MenuIcon(Glyph::Load, 84, fonts)},
        {"save.png", MenuIcon(Glyph::Save, 84, fonts)},
        {"furnish.png", MenuIcon(Glyph::Furnish, 84, fonts)},
        {"check_qp.png", MenuIcon(Glyph::Record, 84, fonts)},
        {"func_set.png", MenuIcon(Glyph::Settings, 84, fonts)},
        {"soft_info.png", MenuIcon(Glyph::Info, 84, fonts)},
        {"quit.png", MenuIcon(Glyph::Quit, 84, fonts)},
    };
}

}  // namespace

bool WriteUiSheets(AssetWriter& out, Fonts& fonts) {
    // The && chain stops at the first failure: later sheets are then neither drawn nor written,
    // while earlier ones have already been handed to the writer. A face that cannot be opened
    // merely leaves a plaque without its label, so Fonts::Check has to run beforehand to report
    // it. All sheets share one Fonts object and so reuse its open handles.
    return out.WriteSheet("common/common", CommonFrames(fonts), 1100) &&
           out.WriteSheet("common/common2", Common2Frames(fonts), 1024) &&
           out.WriteSheet("common/setting", SettingFrames(fonts), 1024) &&
           out.WriteSheet("mainscene/mainscene", MainSceneFrames(fonts), 1200) &&
           out.WriteSheet("challenge/challenge", ChallengeFrames(fonts), 1024) &&
           out.WriteSheet("common/xiugai", XiugaiFrames(fonts), 1024) &&
           out.WriteSheet("common/newpic", NewPicFrames(fonts), 512) &&
           out.WriteImage("gamescene/thun.png", Thumb(12));
}

}  // namespace assets
