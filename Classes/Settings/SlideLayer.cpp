// Dimming overlay.
#include "Settings/SlideLayer.h"

#include "Services/WindowUtil.h"

// Keeps one black layer in a static pointer, which InitBoard makes anew and AddBoard moves from
// node to node; without a layer AddBoard does nothing.
platform::Ptr<platform::LayerColor> SlideLayer::board;

void SlideLayer::InitBoard(int brightness) {
    ReleaseBoard();
    // Only the low eight bits count: 300 gives 44.
    const auto opacity = static_cast<uint8_t>(brightness & 0xFF);
    board = platform::LayerColor::create(platform::Color4B(0, 0, 0, opacity), util::WindowUtil::width,
                                         util::WindowUtil::height);
}

void SlideLayer::AddBoard(platform::Node* node) {
    if (!board || !node) return;
    // A node has one parent at a time.
    if (board->getParent()) board->removeFromParent();
    node->addChild(board, kBoardZOrder);
}

void SlideLayer::ReleaseBoard() {
    if (board && board->getParent()) board->removeFromParent();
    board.reset();
}
