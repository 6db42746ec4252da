// Scenes and layers. A Scene is the root of what the director shows. A Layer
// is a full-window node that can take touches through overridable methods
// (setTouchEnabled + onTouchBegan/Moved/Ended/Cancelled). LayerColor and
// LayerGradient fill their content rectangle.
#pragma once

#include "Platform/Node.h"
#include "Platform/Touch.h"

namespace platform {

class Scene : public Node {
public:
    static Ptr<Scene> create();
    Scene();
};

class Layer : public Node {
public:
    static Ptr<Layer> create();
    Layer();

    // A targeted touch listener that calls the virtual methods below while
    // the layer is in the running scene.
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return listener_ != nullptr; }
    void setTouchPriority(int p);
    int getTouchPriority() const { return priority_; }
    void setSwallowsTouches(bool s);
    bool isSwallowsTouches() const { return swallow_; }

    virtual bool onTouchBegan(Touch* t) {
        (void)t;
        return false;
    }
    virtual void onTouchMoved(Touch* t) { (void)t; }
    virtual void onTouchEnded(Touch* t) { (void)t; }
    virtual void onTouchCancelled(Touch* t) { onTouchEnded(t); }

private:
    Ptr<TouchListener> listener_;
    int priority_ = 0;
    bool swallow_ = true;
};

class LayerColor : public Layer {
public:
    static Ptr<LayerColor> create(Color4B color = {0, 0, 0, 0});
    static Ptr<LayerColor> create(Color4B color, float width, float height);
    explicit LayerColor(Color4B color = {0, 0, 0, 0});
    void changeWidthAndHeight(float w, float h) { setContentSize({w, h}); }
    void draw(RenderContext& ctx, const Affine& world, float opacity) override;
};

// Colour from `start` to `end` along `vector` (default (0, -1): start at
// the top, end at the bottom).
class LayerGradient : public Layer {
public:
    static Ptr<LayerGradient> create(Color4B start, Color4B end, Vec2 vector = {0, -1});
    LayerGradient(Color4B start, Color4B end, Vec2 vector);
    void setStartColor(Color3B c) { setDrawn(start_, Color4B(c, start_.a)); }
    void setEndColor(Color3B c) { setDrawn(end_, Color4B(c, end_.a)); }
    void setStartOpacity(uint8_t a) { setDrawn(start_.a, a); }
    void setEndOpacity(uint8_t a) { setDrawn(end_.a, a); }
    void setVector(Vec2 v) { setDrawn(vector_, v); }
    Color4B getStartColor() const { return start_; }
    Color4B getEndColor() const { return end_; }
    void draw(RenderContext& ctx, const Affine& world, float opacity) override;

private:
    Color4B start_, end_;
    Vec2 vector_;
};

}  // namespace platform
