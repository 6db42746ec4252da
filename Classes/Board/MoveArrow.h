// CMoveArrow: a move drawn over a board - its two squares lit and an arrow from the
// first to the second. The hint shows its move with it before the move is played;
// any view that suggests a move (the engine's best move) can show it the same way.
// Points are in the space of the node the arrow is added to.
#pragma once

#include "Platform/Node.h"

namespace board {

class CMoveArrow : public platform::Node {
public:
    static platform::Ptr<CMoveArrow> create(platform::Color3B colour);

    // Lights the squares (`cell` wide) centred on `from` and `to` and draws the arrow
    // between them.
    void Show(platform::Vec2 from, platform::Vec2 to, float cell);
    void Hide() { setVisible(false); }
    bool IsShown() const { return isVisible(); }
    platform::Vec2 GetFrom() const { return m_from; }
    platform::Vec2 GetTo() const { return m_to; }

    explicit CMoveArrow(platform::Color3B colour) : m_colour(colour) {}

private:
    // A bar `length` long and `thickness` thick from `at`, turned `degrees` clockwise from the x axis.
    void AddBar(platform::Vec2 at, float degrees, float length, float thickness, float opacity);
    void AddSquare(platform::Vec2 centre, float cell);

    platform::Color3B m_colour;
    platform::Vec2 m_from, m_to;
};

}  // namespace board
