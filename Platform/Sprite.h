// Sprites: a picture (a sprite frame) drawn over the node's content size,
// tinted by its colour; Scale9Sprite stretches a frame by its nine slices so
// the corners keep their size. Frame names are looked up in the sprite-frame
// cache first, then as a picture file under Resources/.
#pragma once

#include <string>

#include "Platform/Node.h"
#include "Platform/SpriteFrame.h"

namespace platform {

class Sprite : public Node {
public:
    // Null when neither a frame nor a file of this name exists.
    static Ptr<Sprite> create(const std::string& frameOrFile);
    static Ptr<Sprite> createWithSpriteFrameName(const std::string& name) { return create(name); }
    static Ptr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    // An empty sprite (draws nothing until given a frame).
    static Ptr<Sprite> create();
    Sprite();

    void setSpriteFrame(SpriteFrame* frame);
    // False (and the sprite unchanged) when the name is unknown.
    bool setSpriteFrame(const std::string& frameOrFile);
    bool setDisplayFrame(const std::string& frameOrFile) { return setSpriteFrame(frameOrFile); }
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void setFlipX(bool f) { setDrawn(flipX_, f); }
    void setFlipY(bool f) { setDrawn(flipY_, f); }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void draw(RenderContext& ctx, const Affine& world, float opacity) override;

private:
    Ptr<SpriteFrame> frame_;
    bool flipX_ = false, flipY_ = false;
};

class Scale9Sprite : public Node {
public:
    // capInsets: the stretchable middle part in frame pixels (zero rect: the
    // middle third).
    static Ptr<Scale9Sprite> create(const std::string& frameOrFile, Rect capInsets = Rect());
    static Ptr<Scale9Sprite> createWithSpriteFrame(SpriteFrame* frame, Rect capInsets = Rect());
    Scale9Sprite();
    void setPreferredSize(Size s) { setContentSize(s); }
    Size getPreferredSize() const { return getContentSize(); }
    Size getOriginalSize() const;
    void setCapInsets(Rect r) { setDrawn(insets_, r); }
    Rect getCapInsets() const { return insets_; }
    void draw(RenderContext& ctx, const Affine& world, float opacity) override;

private:
    Ptr<SpriteFrame> frame_;
    Rect insets_;
};

}  // namespace platform
