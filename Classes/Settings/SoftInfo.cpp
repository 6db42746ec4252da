// Information panel.
#include "Settings/SoftInfo.h"

#include <tuple>

#include "Platform/Sprite.h"
#include "Platform/SpriteFrame.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PromptText.h"

namespace {

// Shows the product name, version and web page beside a chess piece, with one button that repeats
// the address in a prompt and one that closes the panel. Show creates the panel and hands it to
// the screen; init builds the content and starts the slide, so no further call is needed.
const char* const kPiecePicture = "chesspad_BB.png";
const char* const kPieceSheet = "gamescene/chesspad/chesspad.plist";

}  // namespace

std::string CSoftInfo::ProductText() {
    return std::string("ZERoduz 中国象棋 ") + ZERODUZ_VERSION;
}

std::string CSoftInfo::WebPageText() {
    return ZERODUZ_HOMEPAGE;
}

platform::Ptr<CSoftInfo> CSoftInfo::create() {
    platform::Ptr<CSoftInfo> panel = platform::make<CSoftInfo>();
    if (!panel->init()) return nullptr;
    return panel;
}

// Null when the screen is missing or init failed. The screen owns the panel, so the returned
// pointer is good only while the panel stays on it.
CSoftInfo* CSoftInfo::Show(platform::Node* screen) {
    return ShowPanel(screen, create());
}

bool CSoftInfo::init() {
    if (!InitFrame("软件信息", "help_icon.png", 0.45f)) return false;
    // The piece picture comes with the board's pictures, loaded here when no board was shown yet.
    platform::SpriteFrameCache* cache = platform::SpriteFrameCache::getInstance();
    if (!cache->getSpriteFrameByName(kPiecePicture)) cache->addSpriteFramesWithFile(kPieceSheet);
    platform::Ptr<platform::Sprite> piece = platform::Sprite::create(kPiecePicture);
    if (!piece) return false;
    piece->setPosition(110, -150);
    GetContainer()->addChild(piece, 2);
    for (const auto& [text, y, size] : {std::tuple{ProductText(), -120.f, 30.f}, {WebPageText(), -180.f, 26.f}}) {
        platform::Ptr<platform::Label> line = dialogstyle::CreateCaption(text, 340, y, size);
        // Captions are otherwise placed by their right end; the centre anchor makes both lines
        // share the middle at x 340 whatever their length.
        line->setAnchorPoint({0.5f, 0.5f});
        GetContainer()->addChild(line, 2);
    }

    struct Button {
        int tag;
        const char* text;
        float x;
    } const buttons[] = {{kTagFeedback, "反馈", dialogstyle::kOkX}, {kTagClose, "关闭", dialogstyle::kCancelX}};
    for (const Button& b : buttons) {
        if (!AddTextButton(b.tag, b.text, b.x, -280)) return false;
    }
    // Set by hand because AddTextButton, unlike AddOkAndCancel, chooses no button for Escape.
    SetEscapeButton(kTagClose);
    RunAction();
    return true;
}

void CSoftInfo::RunAction() {
    using util::WindowUtil;
    const float b = WindowUtil::button_scale;
    // The panel is framed, so the shift of -625 is not used for its resting place; the start point
    // sets the height of the slide.
    SlideIn({WindowUtil::width, WindowUtil::height / 2 + 229.2f * b}, -625 * b);
}

void CSoftInfo::MenuCall(platform::Ref* sender) {
    // Played before the tag is looked at, so both buttons click alike.
    util::MusicUtil::PlayEffectMusic();
    switch (SenderTag(sender)) {
        case kTagFeedback:
            // There is no feedback channel in the game itself: point to the web page,
            // the address after a short title so that the whole of it fits the bubble.
            PromptText(this, 300, WebPageText().c_str(), true, "反馈");
            break;
        case kTagClose:
            Close();
            break;
        default:
            break;
    }
}
