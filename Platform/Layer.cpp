// Scenes, layers with touch methods, colour and gradient layers.
#include "Platform/Layer.h"

#include <cmath>

#include "Platform/Renderer.h"

namespace platform {

// Gives scenes and layers a default size of 640 by 960 and adds touch input and filled backgrounds
// to plain nodes. A layer with touch enabled owns one listener whose callbacks lead to the layer's
// virtual touch methods, and Node registers that listener while the layer is running. Priority and
// swallowing are kept in the layer too, so they can be set before or after touch is enabled. The
// coloured layers work out four corner colours and leave the filling to fillRect.
Ptr<Scene> Scene::create() {
    return make<Scene>();
}

Scene::Scene() {
    setContentSize({640, 960});
    setIgnoreAnchorPointForPosition(true);
}

Ptr<Layer> Layer::create() {
    return make<Layer>();
}

Layer::Layer() {
    setContentSize({640, 960});
    // The position then places the lower left corner, whatever the anchor point is.
    setIgnoreAnchorPointForPosition(true);
}

void Layer::setTouchEnabled(bool on) {
    if (on == isTouchEnabled()) return;
    if (!on) {
        // The listener is removed while listener_ still points to it; clearing the pointer is what
        // makes isTouchEnabled() false.
        removeTouchListener(listener_);
        listener_.reset();
        return;
    }
    listener_ = TouchListener::create();
    listener_->setPriority(priority_);
    listener_->setSwallowTouches(swallow_);
    // The callbacks hold a plain pointer to the layer: a counted one would form a cycle, as the
    // layer owns the listener.
    listener_->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
    addTouchListener(listener_);
}

void Layer::setTouchPriority(int p) {
    priority_ = p;
    if (listener_) listener_->setPriority(p);
}

void Layer::setSwallowsTouches(bool s) {
    swallow_ = s;
    if (listener_) listener_->setSwallowTouches(s);
}

Ptr<LayerColor> LayerColor::create(Color4B color) {
    return make<LayerColor>(color);
}

Ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    auto l = make<LayerColor>(color);
    l->setContentSize({width, height});
    return l;
}

LayerColor::LayerColor(Color4B color) {
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Alpha is stored as the node's opacity, so without this the default, fully transparent layer
    // would hide its children as well.
    setCascadeOpacityEnabled(false);
}

void LayerColor::draw(RenderContext& ctx, const Affine& world, float opacity) {
    const Color3B c = getColor();
    // The corners are opaque because the opacity passed in already holds the colour's alpha; using
    // it here too would turn 128 into about 64.
    const Color4B corner(c, 255);
    const Color4B corners[4] = {corner, corner, corner, corner};
    ctx.fillRect(Rect(0, 0, getContentSize().width, getContentSize().height), world, corners, opacity);
}

Ptr<LayerGradient> LayerGradient::create(Color4B start, Color4B end, Vec2 vector) {
    return make<LayerGradient>(start, end, vector);
}

LayerGradient::LayerGradient(Color4B start, Color4B end, Vec2 vector)
    : start_(start), end_(end), vector_(vector) {}

void LayerGradient::draw(RenderContext& ctx, const Affine& world, float opacity) {
    const float len = vector_.length();
    const Vec2 u = len > 0 ? vector_ * (1 / len) : Vec2(0, -1);
    // Each corner's place along the vector, 0 at the start side, 1 at the end side.
    const Vec2 rel[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    // The farthest a corner lies from the centre along the vector, so the end colours land exactly
    // on corners. For (0, -1) it is 0.5: the bottom corners get t = 1 and the top ones 0. A
    // diagonal gives 0, 0.5, 0.5 and 1.
    const float reach = (std::fabs(u.x) + std::fabs(u.y)) / 2;
    Color4B corners[4];
    for (int i = 0; i < 4; ++i) {
        float t = reach > 0 ? (rel[i].x * u.x + rel[i].y * u.y) / reach : 0;
        t = (t + 1) / 2;
        auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (b - a) * t)); };
        corners[i] = Color4B(mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b),
                             mix(start_.a, end_.a));
    }
    ctx.fillRect(Rect(0, 0, getContentSize().width, getContentSize().height), world, corners, opacity);
}

}  // namespace platform
