// Canvas: the RGBA raster every asset is painted on, with the few primitives
// the art code needs (coverage-based anti-aliased shapes, gradients, blur,
// compositing) and PNG output through SDL_image. Pixels are premultiplied
// floats so that repeated blending keeps its precision until the final save.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assets {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an optional alpha.
Color Hex(uint32_t rgb, float alpha = 1.0f);
Color Mix(const Color& a, const Color& b, float t);
Color Scale(const Color& c, float k);  // darker (<1) or lighter (>1), alpha kept

float Clamp01(float v);
float SmoothStep(float e0, float e1, float x);

// Coverage of a pixel by a shape given the signed distance (pixels, negative
// inside) of the pixel centre to the shape's edge: a one-pixel linear ramp.
inline float Coverage(float sdf) {
    return Clamp01(0.5f - sdf);
}

// Signed distance functions (negative inside), all in pixels.
float SdCircle(float x, float y, float cx, float cy, float r);
float SdRoundBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius);
float SdSegment(float x, float y, float ax, float ay, float bx, float by);  // distance to the segment
float SdPolygon(float x, float y, const std::vector<std::pair<float, float>>& pts);

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Premultiplied pixel access.
    Color& At(int x, int y) { return pixels_[size_t(y) * width_ + x]; }
    const Color& At(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
    Color StraightAt(int x, int y) const;  // un-premultiplied

    void Clear();
    // Blends a straight-alpha colour over one pixel with the given coverage.
    void Blend(int x, int y, const Color& c, float coverage = 1.0f);

    // Paints every pixel of the bounding box: coverage(x, y) in 0..1 picks
    // how much of shader(x, y) lands on it. Coordinates are pixel centres.
    using Field = std::function<float(float, float)>;
    using Shader = std::function<Color(float, float)>;
    void Paint(int x0, int y0, int x1, int y1, const Field& coverage, const Shader& shader);
    void PaintAll(const Field& coverage, const Shader& shader) {
        Paint(0, 0, width_, height_, coverage, shader);
    }
    // Shorthand for a solid colour inside an SDF.
    void FillSdf(const Field& sdf, const Color& c);
    void FillSdf(const Field& sdf, const Shader& shader);

    // Multiplies every pixel (colour and alpha) by mask(x, y).
    void MultiplyAlpha(const Field& mask);

    // Draws src over this canvas with its top-left corner at (x, y), with an
    // overall opacity.
    void Composite(const Canvas& src, int x, int y, float opacity = 1.0f);
    // Same, but every source pixel takes `tint` (straight) and keeps only its alpha.
    void CompositeTinted(const Canvas& src, int x, int y, const Color& tint);

    // Copy of the alpha channel, blurred (approximately Gaussian, radius in pixels).
    Canvas BlurredAlpha(float radius) const;
    // Copy of a rectangle.
    Canvas Crop(int x, int y, int w, int h) const;

    bool SavePng(const std::string& path) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<Color> pixels_;
};

}  // namespace assets
