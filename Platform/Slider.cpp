// Slider control.
#include "Platform/Slider.h"

#include <algorithm>

namespace platform {

// Keeps one value inside a range and shows it by the place of a thumb along a track. A touch
// becomes a value in valueAt(), and setValue() then clamps it, lays out the pictures and reports a
// change. New limits go through setValue() too, so value and thumb follow the range.
Ptr<Slider> Slider::create(const std::string& track, const std::string& thumb, const std::string& progress) {
    Ptr<Sprite> t = Sprite::create(track), th = Sprite::create(thumb);
    Ptr<Sprite> p = progress.empty() ? nullptr : Sprite::create(progress);
    if (!t || !th || (!progress.empty() && !p)) return nullptr;
    auto s = make<Slider>();
    s->track_ = t;
    s->thumb_ = th;
    s->progress_ = p;
    s->setContentSize(t->getContentSize());
    t->setAnchorPoint({0, 0});
    s->addChild(t);
    if (p) {
        p->setAnchorPoint({0, 0});
        s->addChild(p);
    }
    s->addChild(th);
    s->layoutThumb();
    return s;
}

Slider::Slider() {
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setTouchPriority(kMenuHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

void Slider::setMinimumValue(float v) {
    min_ = v;
    // Raising the maximum keeps the range ordered, as std::clamp requires: a minimum of 5 set on
    // 0..1 gives 5..5 and the value 5.
    max_ = std::max(max_, min_);
    setValue(value_);
}

void Slider::setMaximumValue(float v) {
    max_ = v;
    min_ = std::min(min_, max_);
    setValue(value_);
}

void Slider::setValue(float v) {
    v = std::clamp(v, min_, max_);
    const bool changed = v != value_;
    value_ = v;
    // Needed even for an unchanged value, since a new range moves the thumb: at value 1 it goes
    // from the end to the middle when 0..1 becomes 0..2.
    layoutThumb();
    if (changed && onValueChanged) {
        // The callback may release the slider or replace onValueChanged, so both are held here
        // while it runs.
        Ptr<Slider> keep(this);
        auto fn = onValueChanged;
        fn(this, value_);
    }
}

void Slider::layoutThumb() {
    if (!thumb_) return;
    const Size s = getContentSize();
    // Value 2.5 in 0..10 gives 0.25; an empty range would divide by zero, so it counts as the left
    // end.
    const float t = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
    thumb_->setPosition(s.width * t, s.height / 2);
    if (progress_) progress_->setScaleX(t);
}

float Slider::valueAt(Vec2 local) const {
    const float w = getContentSize().width;
    const float t = w > 0 ? std::clamp(local.x / w, 0.f, 1.f) : 0;
    return min_ + (max_ - min_) * t;
}

bool Slider::onTouchBegan(Touch* t) {
    if (!enabled_ || !isRunning() || !isVisibleInTree()) return false;
    const Vec2 local = convertTouchToNodeSpace(t);
    Rect area(0, 0, getContentSize().width, getContentSize().height);
    const Rect thumb = thumb_->getBoundingBox();
    if (!area.containsPoint(local) && !thumb.containsPoint(local)) return false;
    dragging_ = true;
    setValue(valueAt(local));
    return true;
}

void Slider::onTouchMoved(Touch* t) {
    if (dragging_) setValue(valueAt(convertTouchToNodeSpace(t)));
}

void Slider::onTouchEnded(Touch* t) {
    if (!dragging_) return;
    // Cleared before setValue(), so the callbacks already see isDragging() as false.
    dragging_ = false;
    setValue(valueAt(convertTouchToNodeSpace(t)));
    if (onDragEnded) {
        Ptr<Slider> keep(this);
        auto fn = onDragEnded;
        fn(this);
    }
}

}  // namespace platform
