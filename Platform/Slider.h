// A slider: a track picture with a thumb that the finger drags along the
// track's width; the value runs from the minimum (left end) to the maximum
// (right end). Rotate the node for a vertical slider: touches are read in
// the slider's own space.
#pragma once

#include <functional>
#include <string>

#include "Platform/Layer.h"
#include "Platform/Sprite.h"

namespace platform {

class Slider : public Layer {
public:
    // Null if a picture is missing. `progress` (optional) is drawn over the
    // track up to the thumb.
    static Ptr<Slider> create(const std::string& track, const std::string& thumb,
                              const std::string& progress = "");
    Slider();

    void setMinimumValue(float v);
    void setMaximumValue(float v);
    float getMinimumValue() const { return min_; }
    float getMaximumValue() const { return max_; }
    // Clamped to the range; calls onValueChanged when the value changes.
    void setValue(float v);
    float getValue() const { return value_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    bool isDragging() const { return dragging_; }

    Sprite* getTrack() const { return track_; }
    Sprite* getThumb() const { return thumb_; }

    std::function<void(Slider*, float)> onValueChanged;
    // Called when the finger lets go of the slider, after the last value change.
    std::function<void(Slider*)> onDragEnded;

    bool onTouchBegan(Touch* t) override;
    void onTouchMoved(Touch* t) override;
    void onTouchEnded(Touch* t) override;

protected:
    void onCleanup() override { onValueChanged = nullptr, onDragEnded = nullptr; }

private:
    void layoutThumb();
    float valueAt(Vec2 local) const;
    Sprite *track_ = nullptr, *thumb_ = nullptr, *progress_ = nullptr;
    float min_ = 0, max_ = 1, value_ = 0;
    bool enabled_ = true, dragging_ = false;
};

}  // namespace platform
