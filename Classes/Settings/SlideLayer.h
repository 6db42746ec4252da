// SlideLayer: the dimming overlay - one full-window black layer for the whole
// process whose opacity is the stored brightness value. It is made once the
// settings are read and kept until the application ends; a screen that wants it
// adds it over its content.
#pragma once

#include "Platform/Layer.h"

class SlideLayer {
public:
    // Makes (or remakes) the overlay with opacity brightness & 0xFF, the window's size.
    static void InitBoard(int brightness);
    // Puts the overlay over `node` (drawing order 100), taking it from any other node.
    static void AddBoard(platform::Node* node);
    static platform::LayerColor* GetBoard() { return board.get(); }
    // Drops the overlay at the end of the application.
    static void ReleaseBoard();

    static constexpr int kBoardZOrder = 100;

private:
    static platform::Ptr<platform::LayerColor> board;
};
