// The board's status line: a small icon and a text, centred together on a plate.
#include "Board/TurnIndicator.h"

#include <algorithm>

namespace board {

namespace {
constexpr float kFontSize = 28;
constexpr float kSmallestFontSize = 20;
constexpr float kIconHeight = 34;  // the king picture, about the text's height
constexpr float kGap = 10;
constexpr float kPlateHeight = 48;
constexpr float kPlatePadding = 18;  // from the plate's ends to the icon and the text
const char* const kPlateFrame = "strip_plate.png";
const platform::Color3B kTextColour(250, 236, 200);
const platform::Color3B kMoveColour(255, 206, 110);
}  // namespace

platform::Ptr<CTurnIndicator> CTurnIndicator::create() {
    platform::Ptr<CTurnIndicator> node = platform::make<CTurnIndicator>();
    return node->init() ? node : nullptr;
}

bool CTurnIndicator::init() {
    m_text = platform::Label::create("", "Helvetica", kFontSize);
    if (!m_text) return false;
    m_text->setColor(kTextColour);
    m_text->setAnchorPoint({0, 0.5f});
    m_text->setShrinkToFit(kSmallestFontSize);
    addChild(m_text, 1);
    m_move = platform::Label::create("", "Helvetica", kFontSize);
    if (!m_move) return false;
    m_move->setColor(kMoveColour);
    m_move->setAnchorPoint({0, 0.5f});
    m_move->setShrinkToFit(kSmallestFontSize);
    addChild(m_move, 1);
    return true;
}

void CTurnIndicator::Show(const char* icon, const std::string& text, const std::string& move) {
    // Made at first use: the screen loads the strip's pictures after the board.
    if (!m_plate) {
        m_plate = platform::Scale9Sprite::create(kPlateFrame);
        if (m_plate) {
            const platform::Size natural = m_plate->getOriginalSize();
            // Only the middle column stretches, so the rounded ends keep their shape.
            m_plate->setCapInsets(platform::Rect(natural.width / 2 - 1, 0, 2, natural.height));
            m_plate->setAnchorPoint({0.5f, 0.5f});
            addChild(m_plate, -1);
        }
    }
    if (icon == nullptr) {
        if (m_icon) m_icon->setVisible(false);
    } else if (!m_icon) {
        m_icon = platform::Sprite::create(icon);
        if (m_icon) addChild(m_icon);
    } else {
        m_icon->setSpriteFrame(icon);
    }
    const bool withIcon = icon != nullptr && m_icon;
    float iconWidth = 0;
    if (withIcon) {
        m_icon->setVisible(true);
        const float h = m_icon->getContentSize().height;
        m_icon->setScale(h > 0 ? kIconHeight / h : 1);
        iconWidth = m_icon->getContentSize().width * m_icon->getScaleX();
    }
    const float iconRoom = withIcon ? iconWidth + kGap : 0;
    const float room = std::max(1.0f, kMaxPlateWidth - 2 * kPlatePadding - iconRoom);
    // The move never takes more than half the room: the state is what matters most.
    m_move->setMaxWidth(std::max(1.0f, room / 2 - kGap));
    m_move->setString(move);
    m_move->setVisible(!move.empty());
    const float moveRoom = move.empty() ? 0 : m_move->getContentSize().width + kGap;
    m_text->setMaxWidth(std::max(1.0f, room - moveRoom));
    m_text->setString(text);
    const float textWidth = m_text->getContentSize().width;
    const float total = textWidth + iconRoom + moveRoom;
    float x = -total / 2;
    if (withIcon) {
        m_icon->setPosition(x + iconWidth / 2, 0);
        x += iconRoom;
    }
    m_text->setPosition(x, 0);
    m_move->setPosition(x + textWidth + kGap, 0);
    if (m_plate) {
        m_plate->setVisible(total > 0);
        m_plate->setPreferredSize({total + 2 * kPlatePadding, kPlateHeight});
    }
}

}  // namespace board
