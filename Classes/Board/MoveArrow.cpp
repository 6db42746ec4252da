// The move overlay: translucent squares under the two ends, an opaque shaft and a
// two-bar head at the destination.
#include "Board/MoveArrow.h"

#include <cmath>

#include "Platform/Layer.h"

namespace board {

namespace {

constexpr float kSquareOpacity = 90;
constexpr float kArrowOpacity = 220;
constexpr float kThickness = 0.13f;    // of a cell
constexpr float kHeadLength = 0.38f;   // of a cell
constexpr float kHeadDegrees = 150;    // between the shaft and each bar of the head
constexpr float kRadiansToDegrees = 57.29578f;

}  // namespace

platform::Ptr<CMoveArrow> CMoveArrow::create(platform::Color3B colour) {
    platform::Ptr<CMoveArrow> arrow = platform::make<CMoveArrow>(colour);
    arrow->setVisible(false);
    return arrow;
}

void CMoveArrow::Show(platform::Vec2 from, platform::Vec2 to, float cell) {
    removeAllChildren();
    m_from = from;
    m_to = to;
    AddSquare(from, cell);
    AddSquare(to, cell);
    const platform::Vec2 d = to - from;
    const float length = d.length();
    if (length > 0) {
        // Clockwise from the x axis, as nodes turn.
        const float degrees = -std::atan2(d.y, d.x) * kRadiansToDegrees;
        const float thickness = kThickness * cell;
        // The shaft stops short of the tip, which the head's bars meet at.
        AddBar(from, degrees, length - thickness / 2, thickness, kArrowOpacity);
        for (float turn : {kHeadDegrees, -kHeadDegrees})
            AddBar(to, degrees + turn, kHeadLength * cell, thickness, kArrowOpacity);
    }
    setVisible(true);
}

void CMoveArrow::AddBar(platform::Vec2 at, float degrees, float length, float thickness, float opacity) {
    platform::Ptr<platform::Node> pivot = platform::Node::create();
    pivot->setPosition(at);
    pivot->setRotation(degrees);
    platform::Ptr<platform::LayerColor> bar =
        platform::LayerColor::create(platform::Color4B(m_colour, 255), length, thickness);
    bar->setPosition(0, -thickness / 2);
    bar->setOpacity(static_cast<uint8_t>(opacity));
    pivot->addChild(bar);
    addChild(pivot, 1);
}

void CMoveArrow::AddSquare(platform::Vec2 centre, float cell) {
    platform::Ptr<platform::LayerColor> square =
        platform::LayerColor::create(platform::Color4B(m_colour, 255), cell, cell);
    square->setPosition(centre.x - cell / 2, centre.y - cell / 2);
    square->setOpacity(static_cast<uint8_t>(kSquareOpacity));
    addChild(square, 0);
}

}  // namespace board
