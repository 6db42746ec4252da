// Raster primitives of the asset maker: premultiplied float pixels, signed
// distance helpers, a three-pass box blur and PNG output through SDL_image.
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace assets {

// Paints shapes by measuring each pixel centre's signed distance to an edge, turning that into
// coverage and blending a colour over the stored pixel. Fills run through Paint into Blend, which
// takes straight colours and stores premultiplied ones. Whole canvases are layered by Composite
// or, using only their alpha, by CompositeTinted. Colours are divided by alpha again only when
// read through StraightAt, as SavePng does.
Color Hex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Scale(const Color& c, float k) {
    return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a};
}

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

float SmoothStep(float e0, float e1, float x) {
    // The edges must differ, because their distance is the divisor.
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

float SdCircle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

float SdRoundBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
    // The box is shrunk by the radius and the radius taken off the distance again, which rounds
    // the corners. With halfW and halfH 10 and radius 2, a point 12 right of the centre has qx 4
    // and ends at 4 - 2 = 2.
    float qx = std::fabs(x - cx) - halfW + radius;
    float qy = std::fabs(y - cy) - halfH + radius;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SdSegment(float x, float y, float ax, float ay, float bx, float by) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    // Clamping the projection makes points beyond an end measure to that end; a zero-length
    // segment acts as a single point.
    float h = len2 > 0 ? Clamp01((px * dx + py * dy) / len2) : 0.0f;
    return std::hypot(px - dx * h, py - dy * h);
}

float SdPolygon(float x, float y, const std::vector<std::pair<float, float>>& v) {
    // Starts from the squared distance to the first vertex, so the list must not be empty; the
    // root is taken once at the end.
    float d = (x - v[0].first) * (x - v[0].first) + (y - v[0].second) * (y - v[0].second);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        float ex = v[j].first - v[i].first, ey = v[j].second - v[i].second;
        float wx = x - v[i].first, wy = y - v[i].second;
        float h = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
        float bx = wx - ex * h, by = wy - ey * h;
        d = std::min(d, bx * bx + by * by);
        bool c1 = y >= v[i].second, c2 = y<v[j].second, c3 = ex * wy> ey * wx;
        // Each edge crossed by a horizontal ray from the point flips the sign, leaving it negative
        // inside for either winding. The half-open test on y keeps a shared vertex from counting
        // twice.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

Canvas::Canvas(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height) {
    // A default Color has alpha 1, so without this a new canvas would be opaque black instead of
    // transparent.
    Clear();
}

void Canvas::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), Color{0, 0, 0, 0});
}

Color Canvas::StraightAt(int x, int y) const {
    const Color& p = At(x, y);
    if (p.a <= 0) return {0, 0, 0, 0};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Canvas::Blend(int x, int y, const Color& c, float coverage) {
    // Pixels off the canvas are ignored, which lets CompositeTinted take any offset without
    // clipping first.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = Clamp01(c.a * coverage);
    if (a <= 0) return;
    Color& d = At(x, y);
    // Multiplying the straight colour by its alpha here keeps the pixel premultiplied: white at
    // half coverage over an empty pixel stores 0.5 in all four channels.
    d.r = c.r * a + d.r * (1 - a);
    d.g = c.g * a + d.g * (1 - a);
    d.b = c.b * a + d.b * (1 - a);
    d.a = a + d.a * (1 - a);
}

void Canvas::Paint(int x0, int y0, int x1, int y1, const Field& coverage, const Shader& shader) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    // x1 and y1 are exclusive, so a box reaching past the canvas is cut to its last column and
    // row.
    x1 = std::min(x1, width_), y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float cov = coverage(px, py);
            // The shader runs only where something is covered; Blend clamps coverage above 1.
            if (cov > 0) Blend(x, y, shader(px, py), cov);
        }
    }
}

void Canvas::FillSdf(const Field& sdf, const Color& c) {
    PaintAll([&](float x, float y) { return Coverage(sdf(x, y)); }, [&](float, float) { return c; });
}

void Canvas::FillSdf(const Field& sdf, const Shader& shader) {
    PaintAll([&](float x, float y) { return Coverage(sdf(x, y)); }, shader);
}

void Canvas::MultiplyAlpha(const Field& mask) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            float m = Clamp01(mask(x + 0.5f, y + 0.5f));
            Color& p = At(x, y);
            // Colour and alpha shrink together, or the pixel would no longer be premultiplied.
            p.r *= m, p.g *= m, p.b *= m, p.a *= m;
        }
    }
}

void Canvas::Composite(const Canvas& src, int ox, int oy, float opacity) {
    for (int y = 0; y < src.height_; ++y) {
        for (int x = 0; x < src.width_; ++x) {
            int dx = ox + x, dy = oy + y;
            if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
            const Color& s = src.At(x, y);
            float sa = s.a * opacity;
            if (sa <= 0) continue;
            Color& d = At(dx, dy);
            // The source colour already contains its alpha, so only the opacity is applied to it;
            // using sa would darken soft edges.
            d.r = s.r * opacity + d.r * (1 - sa);
            d.g = s.g * opacity + d.g * (1 - sa);
            d.b = s.b * opacity + d.b * (1 - sa);
            d.a = sa + d.a * (1 - sa);
        }
    }
}

void Canvas::CompositeTinted(const Canvas& src, int ox, int oy, const Color& tint) {
    for (int y = 0; y < src.height_; ++y) {
        for (int x = 0; x < src.width_; ++x) Blend(ox + x, oy + y, tint, src.At(x, y).a);
    }
}

namespace {

// One horizontal or vertical box-blur pass over an alpha plane.
void BoxPass(std::vector<float>& plane, int w, int h, int radius, bool horizontal) {
    // Results go to a second buffer because the sliding sum still needs the unblurred values
    // behind it.
    std::vector<float> out(plane.size());
    int len = horizontal ? w : h, lines = horizontal ? h : w;
    float norm = 1.0f / (2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> float {
            // Outside the plane counts as zero, so shapes touching the border fade there.
            if (i < 0 || i >= len) return 0.0f;
            return horizontal ? plane[size_t(line) * w + i] : plane[size_t(i) * w + line];
        };
        float sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += at(i);
        for (int i = 0; i < len; ++i) {
            (horizontal ? out[size_t(line) * w + i] : out[size_t(i) * w + line]) = sum * norm;
            // Slides the window one step, so cost does not grow with radius. With radius 1, moving
            // from i = 0 to 1 adds sample 2 and drops sample -1.
            sum += at(i + radius + 1) - at(i - radius);
        }
    }
    plane.swap(out);
}

}  // namespace

Canvas Canvas::BlurredAlpha(float radius) const {
    std::vector<float> plane(pixels_.size());
    for (size_t i = 0; i < plane.size(); ++i) plane[i] = pixels_[i].a;
    // Three box passes approximate a Gaussian with sigma ~ radius / 2.
    int box = std::max(1, int(std::lround(radius / 1.7f)));
    // A radius of 3 gives 3 / 1.7 = 1.76, rounded to a box of 2, so each pass averages five
    // pixels.
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(plane, width_, height_, box, true);
        BoxPass(plane, width_, height_, box, false);
    }
    Canvas out(width_, height_);
    for (size_t i = 0; i < plane.size(); ++i) out.pixels_[i] = {0, 0, 0, Clamp01(plane[i])};
    return out;
}

Canvas Canvas::Crop(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            // Parts of the rectangle outside this canvas stay transparent, so x and y may be
            // negative.
            if (x + i >= 0 && y + j >= 0 && x + i < width_ && y + j < height_)
                out.At(i, j) = At(x + i, y + j);
        }
    }
    return out;
}

bool Canvas::SavePng(const std::string& path) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    auto* row0 = static_cast<uint8_t*>(surface->pixels);
    auto to8 = [](float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); };
    for (int y = 0; y < height_; ++y) {
        // Rows are stepped by pitch, since a surface row may be longer than its pixels.
        uint8_t* row = row0 + size_t(y) * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            Color c = StraightAt(x, y);
            uint8_t a = to8(c.a);
            // Fully transparent pixels are written as zero so the files stay
            // small and identical from run to run.
            row[4 * x + 0] = a ? to8(c.r) : 0;
            row[4 * x + 1] = a ? to8(c.g) : 0;
            row[4 * x + 2] = a ? to8(c.b) : 0;
            row[4 * x + 3] = a;
        }
    }
    // IMG_SavePNG returns 0 on success; the surface is freed in either case.
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace assets
