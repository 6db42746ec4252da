// Sprites and nine-slice sprites.
#include "Platform/Sprite.h"

#include <SDL.h>

#include "Platform/Renderer.h"

namespace platform {

// Turns a sprite frame into textured quads and hands them to RenderContext::drawTexture() with the
// node's colour and opacity. The factories that take a name look it up through SpriteFrameCache
// and return null when nothing is found. A Sprite takes its content size from the frame and draws
// one quad; a Scale9Sprite fills whatever content size it is given with up to nine. Without a
// frame both draw nothing.
Ptr<Sprite> Sprite::create() {
    return make<Sprite>();
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Ptr<Sprite> Sprite::create(const std::string& frameOrFile) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->findFrameOrFile(frameOrFile);
    if (!f) SDL_Log("no sprite frame or picture named %s", frameOrFile.c_str());
    return f ? createWithSpriteFrame(f) : nullptr;
}

Ptr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    auto s = make<Sprite>();
    s->setSpriteFrame(frame);
    return s;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame_.get() != frame) markNeedsRedraw();
    frame_ = frame;
    // Any content size set earlier is replaced, even when the same frame is set again; a null
    // frame leaves a zero size.
    setContentSize(frame ? frame->getOriginalSize() : Size());
}

bool Sprite::setSpriteFrame(const std::string& frameOrFile) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->findFrameOrFile(frameOrFile);
    if (!f) return false;
    setSpriteFrame(f);
    return true;
}

void Sprite::draw(RenderContext& ctx, const Affine& world, float opacity) {
    if (!frame_) return;
    const Rect& r = frame_->getRect();
    const Size orig = frame_->getOriginalSize();
    const Vec2 off = frame_->getOffset();
    // Centres the stored rectangle in the original size, then shifts it by the offset: 60 x 40 out
    // of 100 x 80 with offset (5, -10) starts at (25, 10). The frame's sizes are used, so changing
    // the content size does not stretch the picture.
    Rect quad((orig.width - r.size.width) / 2 + off.x, (orig.height - r.size.height) / 2 + off.y,
              r.size.width, r.size.height);
    Affine m = world;
    if (flipX_ || flipY_) {
        const Size cs = getContentSize();
        // Mirroring alone would throw the picture to the other side of the origin; adding the
        // width brings it back, so x becomes width - x. At width 100, a quad from 25 to 85 lands
        // on 15 to 75.
        Affine flip{flipX_ ? -1.f : 1.f,   0, 0, flipY_ ? -1.f : 1.f, flipX_ ? cs.width : 0,
                    flipY_ ? cs.height : 0};
        m = world * flip;
    }
    ctx.drawTexture(frame_->getTexture(), r, quad, m, getColor(), opacity, frame_->isRotated());
}

// --- Scale9Sprite -------------------------------------------------------------

Scale9Sprite::Scale9Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Ptr<Scale9Sprite> Scale9Sprite::create(const std::string& frameOrFile, Rect capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->findFrameOrFile(frameOrFile), capInsets);
}

Ptr<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, Rect capInsets) {
    if (!frame) return nullptr;
    auto s = make<Scale9Sprite>();
    s->frame_ = frame;
    s->insets_ = capInsets;
    s->setContentSize(frame->getRect().size);
    return s;
}

Size Scale9Sprite::getOriginalSize() const {
    return frame_ ? frame_->getRect().size : Size();
}

void Scale9Sprite::draw(RenderContext& ctx, const Affine& world, float opacity) {
    if (!frame_) return;
    const Rect& fr = frame_->getRect();
    const Size cs = getContentSize();
    // The slice cuts below assume an upright frame, so a turned one is stretched as a single quad,
    // corners included.
    if (frame_->isRotated()) {
        ctx.drawTexture(frame_->getTexture(), fr, Rect(0, 0, cs.width, cs.height), world, getColor(), opacity,
                        true);
        return;
    }
    const float w = fr.size.width, h = fr.size.height;
    Rect in = insets_;
    if (in.size.width <= 0 || in.size.height <= 0) in = Rect(w / 3, h / 3, w / 3, h / 3);
    // Source edges (texture pixels from the frame's top-left) and target edges (local, y up).
    const float sx[4] = {0, in.getMinX(), in.getMaxX(), w};
    const float sy[4] = {0, in.getMinY(), in.getMaxY(), h};
    const float left = sx[1], right = w - sx[2], top = sy[1], bottom = h - sy[2];
    // Borders wider than the target shrink in proportion: 20 + 20 in a width of 30 gives a factor
    // of 0.75, columns of 15, 0 and 15.
    const float kx = (left + right) > cs.width && left + right > 0 ? cs.width / (left + right) : 1.f;
    const float ky = (top + bottom) > cs.height && top + bottom > 0 ? cs.height / (top + bottom) : 1.f;
    const float dx[4] = {0, left * kx, cs.width - right * kx, cs.width};
    // Listed from the top down, because source rows count down while local y goes up. Height 100
    // with borders 10 and 20 gives 100, 90, 20, 0, so row 0 covers y 90 to 100.
    const float dyTop[4] = {cs.height, cs.height - top * ky, bottom * ky, 0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect src(fr.origin.x + sx[col], fr.origin.y + sy[row], sx[col + 1] - sx[col],
                     sy[row + 1] - sy[row]);
            Rect dst(dx[col], dyTop[row + 1], dx[col + 1] - dx[col], dyTop[row] - dyTop[row + 1]);
            // A slice is empty when an inset touches the frame's edge or the borders use up the
            // whole target.
            if (src.size.width <= 0 || src.size.height <= 0 || dst.size.width <= 0 || dst.size.height <= 0)
                continue;
            ctx.drawTexture(frame_->getTexture(), src, dst, world, getColor(), opacity);
        }
    }
}

}  // namespace platform
