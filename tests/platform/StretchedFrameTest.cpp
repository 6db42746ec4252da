// Stretched frames drawn straight into a software target: at window scales
// that put slice edges between pixels, neighbouring slices meet on the same
// pixel (no gap showing the background, no column blended twice), and a frame
// cut at fractional insets keeps the outermost rows and columns of its picture.
#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "PlatformTestSupport.h"

namespace platform::test {
namespace {

constexpr int kTargetWidth = 720, kTargetHeight = 320;

// A software renderer over an RGBA surface, as the headless game draws.
class StretchedFrameTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kTargetWidth, kTargetHeight, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        // Textures uploaded to this renderer go before it does.
        Texture::dropAllUploads();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        PlatformTest::TearDown();
    }
    void drawOnWhite(Scale9Sprite* frame, const Affine& world, const Viewport& vp) {
        SDL_FillRect(surface_, nullptr, SDL_MapRGBA(surface_->format, 255, 255, 255, 255));
        RenderContext ctx(renderer_, vp);
        frame->draw(ctx, world, 1.f);
        SDL_RenderFlush(renderer_);
    }
    Color3B pixel(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + 4 * x;
        return {p[0], p[1], p[2]};
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// A frame's size, zoom and place and the window's scale and offset, spread
// over fractional values by the case number.
struct Placement {
    Size size;
    Affine world;
    Viewport vp;
};

Placement placementAt(float windowScale, int k) {
    Placement p;
    p.size = Size(40 + float(k % 997) * 0.2371f, 30 + float(k % 89) * 0.3113f);
    p.vp.scale = windowScale, p.vp.originX = 0.37f * float(k % 7), p.vp.originY = 0.29f * float(k % 5);
    p.world.a = p.world.d = 0.8f + float(k % 17) * 0.0311f;
    // Near the top-left of the design area, which the target holds.
    p.world.tx = 2 + float(k % 13) * 0.0917f;
    p.world.ty = 950 - p.size.height * p.world.d - float(k % 11) * 0.083f;
    return p;
}

TEST_F(StretchedFrameTest, SlicesMeetOnTheSamePixelAtFractionalScales) {
    // Translucent, so a pixel left out shows white and a pixel drawn twice darker.
    ASSERT_TRUE(writePng(dir_.file("res/glass.png"), 30, 24, {0, 0, 0, 160}));
    auto frame = Scale9Sprite::create("glass.png", Rect(11, 9, 3, 2));
    ASSERT_TRUE(frame);
    frame->setAnchorPoint({0, 0});
    struct Case {
        float windowScale;
        int k;
    };
    // Slice edges that land within float error of half a pixel, where rounding
    // each slice from its own centre and width split the neighbours apart.
    std::vector<Case> cases = {{1024.f / 960, 14579}, {1024.f / 960, 56358}, {800.f / 960, 15411},
                               {800.f / 960, 28710},  {1.5f, 5916},          {1.5f, 13010},
                               {1.5f, 28710},         {1.5f, 50007}};
    for (float windowScale : {1024.f / 960, 1080.f / 960, 800.f / 960, 1.5f})
        for (int k = 0; k < 1500; ++k) cases.push_back({windowScale, k});
    for (const Case& c : cases) {
        const Placement p = placementAt(c.windowScale, c.k);
        frame->setContentSize(p.size);
        drawOnWhite(frame.get(), p.world, p.vp);
        const RenderContext at(nullptr, p.vp);
        const Vec2 bl = at.toPixels(p.world.apply({0, 0}));
        const Vec2 tr = at.toPixels(p.world.apply({p.size.width, p.size.height}));
        const int midX = int((bl.x + tr.x) / 2), midY = int((bl.y + tr.y) / 2);
        const uint8_t body = pixel(midX, midY).r;
        std::string odd;
        for (int x = int(bl.x) + 2; x <= int(tr.x) - 2; ++x)
            if (pixel(x, midY).r != body) odd += " column " + std::to_string(x);
        for (int y = int(tr.y) + 2; y <= int(bl.y) - 2; ++y)
            if (pixel(midX, y).r != body) odd += " row " + std::to_string(y);
        EXPECT_EQ(odd, "") << "window scale " << c.windowScale << ", case " << c.k;
    }
}

TEST_F(StretchedFrameTest, FractionalInsetsKeepTheFramesOuterEdges) {
    // 31 x 31: green inside a one-pixel red border; the default insets cut it in thirds of 10.33.
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 31, 31, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(pic, nullptr);
    SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, 255, 0, 0, 255));
    const SDL_Rect inside{1, 1, 29, 29};
    SDL_FillRect(pic, &inside, SDL_MapRGBA(pic->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(pic, dir_.file("res/bordered.png").c_str()), 0);
    SDL_FreeSurface(pic);
    auto frame = Scale9Sprite::create("bordered.png");
    ASSERT_TRUE(frame);
    frame->setAnchorPoint({0, 0});
    frame->setContentSize({61, 47});
    Viewport vp;  // one pixel a point
    Affine world;
    world.tx = 100, world.ty = 960 - 200;
    drawOnWhite(frame.get(), world, vp);
    // Pixels 100..160 across, 153..199 down.
    const struct {
        const char* edge;
        int x, y;
    } edges[] = {{"left", 100, 176}, {"right", 160, 176}, {"top", 130, 153}, {"bottom", 130, 199}};
    for (const auto& e : edges) {
        const Color3B c = pixel(e.x, e.y);
        EXPECT_TRUE(c.r > 200 && c.g < 60)
            << e.edge << " edge: " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

}  // namespace
}  // namespace platform::test
