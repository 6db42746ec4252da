// Cell arithmetic of the board; see BoardGeometry.h.
#include "Game/BoardGeometry.h"

namespace board {

bool TouchToCell(float x, float y, float top, float scaleX, int* file, int* rank) {
    const float pitch = kCellPitch * scaleX;
    // Truncation toward zero, so a point just left of the first file lands on 2.
    const int f = static_cast<int>((x - 5 * scaleX) / pitch + 3);
    const int r = static_cast<int>((top - 35 * scaleX - y) / pitch + 3);
    if (f < kFileLeft || f > kFileRight || r < kRankTop || r > kRankBottom) return false;
    *file = f;
    *rank = r;
    return true;
}

CellPoint PieceCentre(int x, int y, const BoardMetrics& m) {
    const float s = m.scaleX, t = m.scaleY;
    return {(kCellPitch * x - 205) * s + 35 * s,
            m.contentHeight - (kCellPitch * y - 210) * s - 35 * s - 35 * t};
}

CellPoint MarkerCentre(int x, int y, const BoardMetrics& m) {
    const CellPoint p = PieceCentre(x, y, m);
    return {p.x - m.scaleY, p.y + m.scaleY};
}

}  // namespace board
