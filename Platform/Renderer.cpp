// Drawing through SDL_Renderer: axis-aligned and rotated quads use the copy
// calls (fast in the software renderer); mirrored, skewed or sheet-rotated
// ones and colour gradients go through SDL_RenderGeometry.
#include "Platform/Renderer.h"

#include <SDL.h>

#include <cmath>

#include "Platform/Texture.h"

namespace platform {

namespace {
SDL_Color vertexColor(Color3B c, uint8_t a) {
    return SDL_Color{c.r, c.g, c.b, a};
}
uint8_t alphaByte(float opacity) {
    return uint8_t(std::lround(std::clamp(opacity, 0.f, 1.f) * 255));
}
}  // namespace

RenderContext::RenderContext(SDL_Renderer* r, const Viewport& vp) : renderer_(r), vp_(vp) {
    applyClip();
}

Vec2 RenderContext::toPixels(Vec2 w) const {
    return {vp_.originX + w.x * vp_.scale, vp_.originY + (vp_.designHeight - w.y) * vp_.scale};
}

void RenderContext::drawTexture(Texture* tex, const Rect& src, const Rect& quad, const Affine& world,
                                Color3B color, float opacity, bool rotatedInSheet) {
    if (!renderer_ || !tex || opacity <= 0) return;
    SDL_Texture* t = tex->get(renderer_);
    if (!t) return;
    const uint8_t alpha = alphaByte(opacity);
    const float det = world.a * world.d - world.b * world.c;
    const bool orthogonal = std::fabs(world.a * world.c + world.b * world.d) < 1e-4f;
    ++drawCalls_;
    if (!rotatedInSheet && det > 0 && orthogonal) {
        SDL_SetTextureColorMod(t, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(t, alpha);
        // Whole texels, each edge rounded on its own, so a frame cut at
        // fractional insets keeps every row and column of its picture.
        const int sx0 = int(std::lround(src.getMinX())), sy0 = int(std::lround(src.getMinY()));
        const SDL_Rect s{sx0, sy0, int(std::lround(src.getMaxX())) - sx0,
                         int(std::lround(src.getMaxY())) - sy0};
        // A half turn has no sine worth the name but a negative cosine: it still needs the angle.
        if (std::fabs(world.b) < 1e-6f && world.a > 0) {
            // Corners on whole pixels, each rounded from its own position: pieces
            // drawn side by side (the slices of a stretched frame) share the
            // corner between them, so they meet on the same pixel at any window
            // scale, with neither a gap nor a column drawn twice.
            const Vec2 tl = toPixels(world.apply({quad.getMinX(), quad.getMaxY()}));
            const Vec2 br = toPixels(world.apply({quad.getMaxX(), quad.getMinY()}));
            const float x0 = std::round(tl.x), y0 = std::round(tl.y);
            const SDL_FRect dst{x0, y0, std::round(br.x) - x0, std::round(br.y) - y0};
            SDL_RenderCopyF(renderer_, t, &s, &dst);
        } else {
            const float sx = std::sqrt(world.a * world.a + world.b * world.b);
            const float sy = std::sqrt(world.c * world.c + world.d * world.d);
            const float w = quad.size.width * sx * vp_.scale, h = quad.size.height * sy * vp_.scale;
            const Vec2 c = toPixels(world.apply(quad.center()));
            const SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
            const double angle = std::atan2(-world.b, world.a) * 180.0 / M_PI;
            SDL_RenderCopyExF(renderer_, t, &s, &dst, angle, nullptr, SDL_FLIP_NONE);
        }
        return;
    }
    const float tw = float(tex->getPixelsWide()), th = float(tex->getPixelsHigh());
    // Texture coordinates of the quad's corners: bottom-left, bottom-right, top-left, top-right.
    SDL_FPoint uv[4];
    if (!rotatedInSheet) {
        const float u0 = src.getMinX() / tw, u1 = src.getMaxX() / tw;
        const float v0 = src.getMinY() / th, v1 = src.getMaxY() / th;
        uv[0] = {u0, v1}, uv[1] = {u1, v1}, uv[2] = {u0, v0}, uv[3] = {u1, v0};
    } else {
        // Stored turned clockwise: the frame's width runs down the sheet.
        const float u0 = src.origin.x / tw, u1 = (src.origin.x + src.size.height) / tw;
        const float v0 = src.origin.y / th, v1 = (src.origin.y + src.size.width) / th;
        uv[0] = {u0, v0}, uv[1] = {u0, v1}, uv[2] = {u1, v0}, uv[3] = {u1, v1};
    }
    const Vec2 corners[4] = {{quad.getMinX(), quad.getMinY()},
                             {quad.getMaxX(), quad.getMinY()},
                             {quad.getMinX(), quad.getMaxY()},
                             {quad.getMaxX(), quad.getMaxY()}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toPixels(world.apply(corners[i]));
        v[i].position = {p.x, p.y};
        v[i].color = vertexColor(color, alpha);
        v[i].tex_coord = uv[i];
    }
    const int idx[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(renderer_, t, v, 4, idx, 6);
}

void RenderContext::fillRect(const Rect& quad, const Affine& world, const Color4B corners[4], float opacity) {
    if (!renderer_ || opacity <= 0) return;
    ++drawCalls_;
    const Vec2 pts[4] = {{quad.getMinX(), quad.getMinY()},
                         {quad.getMaxX(), quad.getMinY()},
                         {quad.getMinX(), quad.getMaxY()},
                         {quad.getMaxX(), quad.getMaxY()}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toPixels(world.apply(pts[i]));
        v[i].position = {p.x, p.y};
        v[i].color =
            SDL_Color{corners[i].r, corners[i].g, corners[i].b, alphaByte(opacity * corners[i].a / 255.f)};
        v[i].tex_coord = {0, 0};
    }
    const int idx[6] = {0, 1, 2, 2, 1, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

Rect RenderContext::currentClip() const {
    return clips_.empty() ? Rect(0, 0, vp_.designWidth, vp_.designHeight) : clips_.back();
}

void RenderContext::pushClip(const Rect& worldRect) {
    clips_.push_back(currentClip().intersection(worldRect));
    applyClip();
}

void RenderContext::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void RenderContext::applyClip() {
    if (!renderer_) return;
    const Rect r = currentClip();
    Vec2 tl = toPixels({r.getMinX(), r.getMaxY()});
    Vec2 br = toPixels({r.getMaxX(), r.getMinY()});
    SDL_Rect px{int(std::floor(tl.x)), int(std::floor(tl.y)), int(std::ceil(br.x) - std::floor(tl.x)),
                int(std::ceil(br.y) - std::floor(tl.y))};
    if (px.w <= 0 || px.h <= 0) px = SDL_Rect{0, 0, 1, 0};
    SDL_RenderSetClipRect(renderer_, &px);
}

}  // namespace platform
