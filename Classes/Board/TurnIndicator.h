// CTurnIndicator: the line beside the board that says how the game stands -
// the king of the side to move with "红方走棋" or "黑方走棋", "电脑思考中……"
// while the computer searches, that a self-play game is paused, or the result
// once the game is over. The board owns one and keeps it up to date; the
// screen decides where it stands.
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

    // `kingFrame`: the picture before the text (null: none); the pair is
    // centred on the node's position.
    void Show(const char* kingFrame, const std::string& text);
    const std::string& GetText() const { return m_text->getString(); }

private:
    platform::Ptr<platform::Sprite> m_king;
    platform::Ptr<platform::Label> m_text;
};

}  // namespace board
