// Frame packing and the plist writer.
#include "SpriteSheet.h"

#include <algorithm>
#include <numeric>
#include <sstream>

namespace assets {

namespace {

// Neighbouring frames each extrude one pixel into the gap, which leaves two blank pixels between
// them. The same margin runs round the sheet's border.
constexpr int kGutter = 4;  // between frames; the extruded edge takes one pixel of it

// Repeats a frame's edge pixels just outside it, so that bilinear sampling at the edge blends with
// the same colour instead of the empty gutter.
void Extrude(Canvas& sheet, const PlacedFrame& f) {
    auto copy = [&](int dx, int dy, int sx, int sy) {
        if (dx >= 0 && dy >= 0 && dx < sheet.Width() && dy < sheet.Height())
            sheet.At(dx, dy) = sheet.At(sx, sy);
    };
    for (int x = 0; x < f.w; ++x) {
        copy(f.x + x, f.y - 1, f.x + x, f.y);
        copy(f.x + x, f.y + f.h, f.x + x, f.y + f.h - 1);
    }
    for (int y = -1; y <= f.h; ++y) {
        // Running from -1 to f.h with the source row clamped also fills the four corners, each
        // from the frame's nearest corner pixel.
        int sy = std::clamp(f.y + y, f.y, f.y + f.h - 1);
        copy(f.x - 1, f.y + y, f.x, sy);
        copy(f.x + f.w, f.y + y, f.x + f.w - 1, sy);
    }
}

}  // namespace

// Shelf packing: frames go left to right, tallest first, and a new shelf starts when one does not
// fit. The result keeps the input's order, whatever order they were placed in.
PackedSheet Pack(const std::vector<Frame>& frames, int maxWidth) {
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Stable, so frames of equal height stay in input order and the layout is repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return frames[a].image.Height() > frames[b].image.Height(); });

    PackedSheet sheet;
    sheet.frames.resize(frames.size());
    int x = kGutter, y = kGutter, shelfHeight = 0, width = 0;
    for (size_t i : order) {
        const Canvas& img = frames[i].image;
        // The second condition keeps a frame wider than maxWidth from opening another shelf when
        // its own is still empty; the sheet then grows past maxWidth. With maxWidth 128 and frames
        // 50 wide, two fit (4 and 58) and the third wraps.
        if (x + img.Width() + kGutter > maxWidth && x > kGutter) {
            y += shelfHeight + kGutter;
            x = kGutter;
            shelfHeight = 0;
        }
        sheet.frames[i] = {frames[i].name, x, y, img.Width(), img.Height()};
        x += img.Width() + kGutter;
        width = std::max(width, x);
        shelfHeight = std::max(shelfHeight, img.Height());
    }
    int height = y + shelfHeight + kGutter;
    // Both sides are rounded up to a multiple of 4, so 113 becomes 116.
    sheet.image = Canvas((width + 3) / 4 * 4, (height + 3) / 4 * 4);
    for (size_t i = 0; i < frames.size(); ++i) {
        const PlacedFrame& f = sheet.frames[i];
        for (int j = 0; j < f.h; ++j) {
            for (int k = 0; k < f.w; ++k) sheet.image.At(f.x + k, f.y + j) = frames[i].image.At(k, j);
        }
        // Must follow the pixel copy, because it reads the edges back from the sheet.
        Extrude(sheet.image, f);
    }
    return sheet;
}

std::string PlistText(const PackedSheet& sheet, const std::string& textureFile) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    // Sorts a copy by name, leaving the sheet's own order alone and the listing independent of
    // packing.
    std::vector<PlacedFrame> sorted = sheet.frames;
    std::sort(sorted.begin(), sorted.end(),
              [](const PlacedFrame& a, const PlacedFrame& b) { return a.name < b.name; });
    for (const PlacedFrame& f : sorted) {
        // The rectangle leaves out the extruded pixels. Pack neither trims nor rotates, hence the
        // zero offset and a source size equal to the frame's.
        out << "    <key>" << f.name << "</key>\n    <dict>\n"
            << "      <key>frame</key><string>{{" << f.x << "," << f.y << "},{" << f.w << "," << f.h
            << "}}</string>\n"
            << "      <key>offset</key><string>{0,0}</string>\n"
            << "      <key>rotated</key><false/>\n"
            << "      <key>sourceSize</key><string>{" << f.w << "," << f.h << "}</string>\n"
            << "    </dict>\n";
    }
    out << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
        << "    <key>format</key><integer>2</integer>\n"
        << "    <key>textureFileName</key><string>" << textureFile << "</string>\n"
        << "    <key>size</key><string>{" << sheet.image.Width() << "," << sheet.image.Height()
        << "}</string>\n"
        << "  </dict>\n</dict>\n</plist>\n";
    return out.str();
}

}  // namespace assets
