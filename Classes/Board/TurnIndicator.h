// CTurnIndicator: the line beside the board that says how the game stands -
// the king of the side to move with "红方走棋" or "黑方走棋", "电脑思考中……"
// while the computer searches, that a self-play game is paused, or the result
// once the game is over, each followed by the move just played in notation. The board owns one and keeps it up to date; the
// screen decides where it stands. On the strip above the board it rests on a
// dark plate, so the strip's pattern never runs through the text, and it is
// never wider than the room between the strip's two buttons: a longer text is
// drawn smaller, then cut. Screens with a title on the strip use one too.
#pragma once

#include <string>

#include "Platform/Label.h"
#include "Platform/Node.h"
#include "Platform/Sprite.h"

namespace board {

class CTurnIndicator : public platform::Node {
public:
    static platform::Ptr<CTurnIndicator> create();
    bool init();

    // `icon`: the picture before the text (null: none), `move`: the move just
    // played, after the text (empty: none); all are centred on the node's position.
    void Show(const char* icon, const std::string& text, const std::string& move = "");
    const std::string& GetText() const { return m_text->getString(); }
    const std::string& GetMoveText() const { return m_move->getString(); }
    platform::Label* GetLabel() const { return m_text; }
    // The plate behind the pair (null when its picture is missing).
    platform::Scale9Sprite* GetPlate() const { return m_plate; }

    // The widest the plate grows: the room between the strip's buttons.
    static constexpr float kMaxPlateWidth = 350;

private:
    platform::Ptr<platform::Sprite> m_icon;
    platform::Ptr<platform::Label> m_text;
    platform::Ptr<platform::Label> m_move;
    platform::Ptr<platform::Scale9Sprite> m_plate;
};

}  // namespace board
