// The four board backgrounds. The board image is 640 x 792 design points:
// the nine files stand 70 apart from x = 40 and the ten ranks 70 apart from
// y = 70 (top), which is where the board layer centres its pieces; the 84
// points of the decoration strips above and below make up the 960 height.
#pragma once

#include "Canvas.h"
#include "Text.h"

namespace assets {

constexpr int kBoardWidth = 640;
constexpr int kBoardHeight = 792;
constexpr int kGridLeft = 40;
constexpr int kGridTop = 70;
constexpr int kCell = 70;
constexpr int kStripHeight = 84;  // "xiugaitop.png"
constexpr int kBoardStyles = 4;

// Centre of the intersection at (file 0..8 from the left, rank 0..9 from the top).
inline float GridX(int file) {
    return float(kGridLeft + kCell * file);
}
inline float GridY(int rank) {
    return float(kGridTop + kCell * rank);
}

Canvas DrawBoard(int style, Fonts& fonts);

}  // namespace assets
