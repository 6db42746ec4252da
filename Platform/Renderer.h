// The drawing context handed down the scene graph each frame. It turns world
// design coordinates into window pixels (the design area scaled to fit, centred) and draws textured quads and coloured polygons through
// SDL_Renderer, taking the fast copy path whenever the transform allows.
#pragma once

#include <vector>

#include "Platform/Geometry.h"

struct SDL_Renderer;

namespace platform {

class Texture;

struct Viewport {
    float scale = 1, originX = 0, originY = 0;  // pixels
    int pixelWidth = 640, pixelHeight = 960;
    float designWidth = 640, designHeight = 960;  // the design area drawn
};

class RenderContext {
public:
    RenderContext(SDL_Renderer* r, const Viewport& vp);
    SDL_Renderer* renderer() const { return renderer_; }
    const Viewport& viewport() const { return vp_; }

    // A part `src` (texture pixels) of the texture drawn over the local
    // rectangle `quad`; `rotatedInSheet` when the part is stored turned 90
    // degrees clockwise in the texture.
    void drawTexture(Texture* tex, const Rect& src, const Rect& quad, const Affine& world, Color3B color,
                     float opacity, bool rotatedInSheet = false);
    // A rectangle with one colour per corner (bottom-left, bottom-right,
    // top-left, top-right).
    void fillRect(const Rect& quad, const Affine& world, const Color4B corners[4], float opacity);

    // Scissor in world design coordinates; nested clips intersect.
    void pushClip(const Rect& worldRect);
    void popClip();
    // The current clip in world coordinates (the whole design area if none).
    Rect currentClip() const;

    Vec2 toPixels(Vec2 world) const;
    int drawCalls() const { return drawCalls_; }

private:
    void applyClip();
    SDL_Renderer* renderer_;
    Viewport vp_;
    std::vector<Rect> clips_;
    int drawCalls_ = 0;
};

}  // namespace platform
