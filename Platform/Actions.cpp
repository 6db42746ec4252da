// Action implementations. step(dt) returns the time left over once an action
// finished, which a sequence hands to its next step.
#include "Platform/Actions.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Changes a node's position, scale, rotation, opacity, colour or visibility at once or over time,
// and combines such changes into larger ones. An action must be started before it is stepped,
// because starting stores the target and the values from which the later updates are computed.
// Combining actions start, step and stop their parts themselves and ask isDone after a step to
// learn whether a part has ended. The done_ flag also carries a stop: Sequence and Repeat read it
// again after stepping a part, since a callback in it may have stopped them.
constexpr double kTimeEpsilon = 1e-6;

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
}

// Takes no time, so the whole dt is passed on. done_ is set before perform, so a step made from
// within it does not run the effect twice.
double ActionInstant::step(double dt) {
    if (done_) return dt;
    done_ = true;
    perform();
    return dt;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

double ActionInterval::step(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // The epsilon lets frame times whose sum falls short by rounding still finish. A zero duration
    // also ends here on its first step, before the division below.
    if (elapsed_ + kTimeEpsilon >= duration_) {
        update(1);
        done_ = true;
        // With a duration of 0.5 and 0.4 elapsed, a step of 0.2 ends the action and returns 0.1.
        // The lower bound covers an end reached slightly early through the epsilon.
        return std::max(0.0, elapsed_ - duration_);
    }
    update(float(elapsed_ / duration_));
    return 0;
}

void MoveTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getPosition();
}
void MoveTo::update(float t) {
    target_->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
}

void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getPosition();
}
void MoveBy::update(float t) {
    // Computed from the start position, not added frame by frame, so rounding does not build up; a
    // position set by other code meanwhile is overwritten.
    target_->setPosition(from_ + by_ * t);
}

void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    fromX_ = t->getScaleX();
    fromY_ = t->getScaleY();
}
void ScaleTo::update(float t) {
    target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

void ScaleBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    fromX_ = t->getScaleX();
    fromY_ = t->getScaleY();
}
void ScaleBy::update(float t) {
    // The factor applies to the starting scale: from 2 with a factor of 1.5 the scale ends at 3.
    target_->setScale(lerp(fromX_, fromX_ * byX_, t), lerp(fromY_, fromY_ * byY_, t));
}

void RotateTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getRotation();
}
void RotateTo::update(float t) {
    // Blends the plain numbers and does not look for the shorter way round: from 350 to 10 it
    // turns back through 180.
    target_->setRotation(lerp(from_, to_, t));
}

void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getRotation();
}
void RotateBy::update(float t) {
    target_->setRotation(from_ + by_ * t);
}

void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getOpacity();
}
void FadeTo::update(float t) {
    target_->setOpacity(uint8_t(std::lround(lerp(from_, to_, t))));
}

Ptr<Action> FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

void TintTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getColor();
}
void TintTo::update(float t) {
    target_->setColor(Color3B(uint8_t(std::lround(lerp(from_.r, to_.r, t))),
                              uint8_t(std::lround(lerp(from_.g, to_.g, t))),
                              uint8_t(std::lround(lerp(from_.b, to_.b, t)))));
}

void Blink::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    wasVisible_ = t->isVisible();
}
// Each blink starts with the opposite of the original visibility and ends with the original. For a
// visible node and 2 blinks a slice is 0.5: at t = 0.1 the node is hidden, at t = 0.4 it is shown.
void Blink::update(float t) {
    if (t >= 1) {
        target_->setVisible(wasVisible_);
        return;
    }
    const float slice = 1.f / float(std::max(1, times_));
    target_->setVisible(std::fmod(t, slice) > slice / 2 ? wasVisible_ : !wasVisible_);
}
// Puts the original visibility back when a blink is cut short in its hidden half.
void Blink::stop() {
    if (target_) target_->setVisible(wasVisible_);
}

void Show::perform() {
    target_->setVisible(true);
}
Ptr<Action> Show::reverse() const {
    return Hide::create();
}
void Hide::perform() {
    target_->setVisible(false);
}
void Place::perform() {
    target_->setPosition(at_);
}
void RemoveSelf::perform() {
    target_->removeFromParent(true);
}

void CallFunc::perform() {
    if (fn_) {
        // Calls a copy, because the callback may release this action and with it the stored
        // function.
        auto fn = fn_;
        fn();
    } else if (fnNode_) {
        auto fn = fnNode_;
        fn(target_);
    }
}

Ptr<Action> CallFunc::clone() const {
    auto copy = make<CallFunc>(fn_);
    copy->fnNode_ = fnNode_;
    return copy;
}

void CallFuncN::perform() {
    if (!fn_) return;
    auto fn = fn_;
    fn(target_);
}

// --- Sequence ---------------------------------------------------------------

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    // Only the first step is started here. Later ones start when their turn comes, so they read
    // the values the steps before them left on the node.
    if (!steps_.empty()) steps_[0]->startWithTarget(target);
}

double Sequence::step(double dt) {
    Ptr<Action> keep(this);  // a step may remove the target and with it this action
    while (!done_ && current_ < steps_.size()) {
        Ptr<Action> cur = steps_[current_];
        // Time left over flows into the next step: after a 0.5 delay stepped by 0.6, the following
        // move already gets 0.1 in the same frame.
        dt = cur->step(dt);
        if (done_) return 0;  // stopped from inside the step
        if (!cur->isDone()) return 0;
        cur->stop();
        if (++current_ < steps_.size()) {
            steps_[current_]->startWithTarget(target_);
        }
        // A non-empty interval step needs time of its own: wait for the next
        // frame when nothing is left over; instant steps run on.
        if (current_ < steps_.size() && dt <= 0 && steps_[current_]->getDuration() > 0) return 0;
    }
    done_ = true;
    return dt;
}

void Sequence::stop() {
    // Also ends a step() in progress (a step's callback may stop its own sequence).
    done_ = true;
    // Once the sequence has run out, current_ equals the number of steps and there is nothing left
    // to stop.
    if (current_ < steps_.size()) steps_[current_]->stop();
}

double Sequence::getDuration() const {
    double d = 0;
    for (auto& s : steps_) d += s->getDuration();
    return d;
}

Ptr<Action> Sequence::clone() const {
    std::vector<Ptr<Action>> copy;
    for (auto& s : steps_) copy.push_back(s->clone());
    return create(std::move(copy));
}

// Turns round both the order and each step, so the last change is undone first.
Ptr<Action> Sequence::reverse() const {
    std::vector<Ptr<Action>> copy;
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) copy.push_back((*it)->reverse());
    return create(std::move(copy));
}

void Sequence::releaseReferences() {
    for (auto& s : steps_) s->releaseReferences();
}

// --- Spawn ------------------------------------------------------------------

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    leftover_.assign(parts_.size(), 0);
    for (auto& p : parts_) p->startWithTarget(target);
}

double Spawn::step(double dt) {
    Ptr<Action> keep(this);
    bool all = true;
    double left = dt;
    for (size_t i = 0; i < parts_.size(); ++i) {
        // A part that ended earlier gathers the time since then, capped at this dt, and the
        // smallest leftover belongs to the part that ended last. Parts of 0.2 and 0.5 stepped
        // twice by 0.3 leave 0.3 and 0.1, so the spawn returns 0.1.
        if (!parts_[i]->isDone())
            leftover_[i] = parts_[i]->step(dt);
        else
            leftover_[i] = std::min(leftover_[i] + dt, dt);
        if (!parts_[i]->isDone()) all = false;
        left = std::min(left, leftover_[i]);
    }
    if (!all) return 0;
    done_ = true;
    return parts_.empty() ? dt : left;
}

void Spawn::stop() {
    done_ = true;
    for (auto& p : parts_)
        if (!p->isDone()) p->stop();
}

double Spawn::getDuration() const {
    double d = 0;
    for (auto& p : parts_) d = std::max(d, p->getDuration());
    return d;
}

Ptr<Action> Spawn::clone() const {
    std::vector<Ptr<Action>> copy;
    for (auto& p : parts_) copy.push_back(p->clone());
    return create(std::move(copy));
}

void Spawn::releaseReferences() {
    for (auto& p : parts_) p->releaseReferences();
}

// --- Repeat -----------------------------------------------------------------

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_times_ = 0;
    inner_->startWithTarget(target);
    // With zero repeats the action counts as done at once, and step hands back its dt without
    // touching the inner action.
    if (times_ == 0) done_ = true;
}

double Repeat::step(double dt) {
    while (!done_) {
        dt = inner_->step(dt);
        if (done_) return 0;
        if (!inner_->isDone()) return 0;
        inner_->stop();
        if (++done_times_ >= times_) {
            done_ = true;
            break;
        }
        // Starting again makes the inner action read the node's current values, so a relative move
        // continues from where the last round ended.
        inner_->startWithTarget(target_);
        if (dt <= 0) return 0;
    }
    return dt;
}

void Repeat::stop() {
    // Set first so that a step in progress, whose callback may have called this, leaves its loop.
    done_ = true;
    inner_->stop();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

double RepeatForever::step(double dt) {
    // Bounded so that a zero-length inner action cannot spin forever.
    for (int guard = 0; guard < 1000; ++guard) {
        dt = inner_->step(dt);
        if (!inner_->isDone()) return 0;
        inner_->stop();
        inner_->startWithTarget(target_);
        // With no time left the new round waits for the next frame; otherwise it goes on within
        // this one, so a long frame can cover several rounds.
        if (dt <= 0) return 0;
    }
    return 0;
}

// --- Targeted ---------------------------------------------------------------

void TargetedAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // The forced node, when there is one, takes the place of the node this action runs on.
    inner_->startWithTarget(forced_ ? forced_.get() : target);
}

double TargetedAction::step(double dt) {
    dt = inner_->step(dt);
    if (inner_->isDone()) done_ = true;
    return done_ ? dt : 0;
}

void TargetedAction::releaseReferences() {
    inner_->releaseReferences();
    // Lets go of the node held here; a later start would then use the target it is given.
    forced_.reset();
}

// --- Easing -----------------------------------------------------------------

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action is started as well so that it stores its own starting values.
    inner_->startWithTarget(target);
}

Ptr<Action> ActionEase::clone() const {
    auto inner = dynamic_ptr_cast<ActionInterval>(inner_->clone());
    return make<ActionEase>(inner, curve_);
}

Ptr<ActionEase> EaseIn::create(ActionInterval* a, float rate) {
    // Slow at first for a rate above 1: with rate 2, half the time gives a quarter of the way.
    return make<ActionEase>(Ptr<ActionInterval>(a), [rate](float t) { return std::pow(t, rate); });
}

Ptr<ActionEase> EaseOut::create(ActionInterval* a, float rate) {
    // The inverse power, fast at first: with rate 2, a quarter of the time gives half the way.
    return make<ActionEase>(Ptr<ActionInterval>(a), [rate](float t) { return std::pow(t, 1 / rate); });
}

Ptr<ActionEase> EaseSineOut::create(ActionInterval* a) {
    return make<ActionEase>(Ptr<ActionInterval>(a), [](float t) { return std::sin(t * float(M_PI) / 2); });
}

Ptr<ActionEase> EaseBackOut::create(ActionInterval* a) {
    // Runs past the end and comes back: halfway through it gives about 1.09, yet it is 0 at the
    // start and exactly 1 at the end.
    return make<ActionEase>(Ptr<ActionInterval>(a), [](float t) {
        const float overshoot = 1.70158f;
        t -= 1;
        return t * t * ((overshoot + 1) * t + overshoot) + 1;
    });
}

}  // namespace platform
