// Actions: timed changes of a node (move, scale, rotate, fade, tint), instant
// ones (show, hide, call-back, remove) and their compositions (sequence,
// spawn, repeat, targeted, easing). An action is run by a node
// (node->runAction(MoveTo::create(0.4f, p))), lives inside that node and goes
// away when it finishes or the node is cleaned up. Time carries over exactly
// between the steps of a sequence, so timings are frame-exact on the
// simulated clock.
#pragma once

#include <functional>
#include <vector>

#include "Platform/Geometry.h"
#include "Platform/Node.h"
#include "Platform/Ref.h"

namespace platform {

// Each action follows one contract: startWithTarget ties it to a node, step spends time and
// returns what it did not need, and isDone reports the end. Interval actions turn time into a
// fraction that their update applies to the node, while instant ones put their effect in perform.
// Composite actions own their inner actions through Ptr, so a node can run a whole tree as a
// single action. Copies are rebuilt from constructor arguments, which leaves run state behind, and
// reverse falls back on such a copy where a type defines no opposite.
class Action : public Ref {
public:
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds; returns the part of dt left over after the
    // action finished (0 while it runs on).
    virtual double step(double dt) = 0;
    // Empty by default; a type with state to restore or an inner action to tell overrides it, as
    // ActionEase does.
    virtual void stop() {}
    virtual bool isDone() const { return done_; }
    // Zero suits instant actions. RepeatForever does not override it either, so an endless action
    // also reports 0, and a caller cannot tell the two apart by duration.
    virtual double getDuration() const { return 0; }
    // A fresh copy that has not started.
    virtual Ptr<Action> clone() const = 0;
    // The action in the other direction where it has one (else a copy).
    virtual Ptr<Action> reverse() const { return clone(); }
    Node* getTarget() const { return target_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    // Releases callbacks and retained targets (on the owner's cleanup).
    virtual void releaseReferences() {}

protected:
    // Raw pointer that holds no reference, so an action does not keep its node alive.
    // TargetedAction and bound callbacks hold a Ptr of their own for that reason.
    Node* target_ = nullptr;
    bool done_ = false;
    // -1 marks an action that nobody tagged. The inline clone functions below pass on constructor
    // arguments only, so a copy made by them starts at -1 again.
    int tag_ = -1;
};

// Runs once, in the frame it is reached.
class ActionInstant : public Action {
public:
    double step(double dt) override;

protected:
    // The subclasses below override this and leave step to the base class, so the whole effect of
    // an instant action belongs here.
    virtual void perform() = 0;
};

// Runs over a duration; update(t) gets t in 0..1.
class ActionInterval : public Action {
public:
    explicit ActionInterval(float d) : duration_(d) {}
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    double getDuration() const override { return duration_; }
    virtual void update(float t) = 0;
    double getElapsed() const { return elapsed_; }

protected:
    float duration_;
    // Double, like the dt given to step, so that time is not narrowed to the float precision of
    // duration_.
    double elapsed_ = 0;
};

// Moves to an absolute point. The start is not known at construction, so there is no opposite to
// build: reverse is the inherited copy and heads for the same to_.
class MoveTo : public ActionInterval {
public:
    MoveTo(float d, Vec2 to) : ActionInterval(d), to_(to) {}
    static Ptr<MoveTo> create(float d, Vec2 to) { return make<MoveTo>(d, to); }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override { return create(duration_, to_); }

protected:
    Vec2 from_, to_;
};

// Moves by an offset from wherever the node is, which is why it can be reversed without knowing a
// start point.
class MoveBy : public ActionInterval {
public:
    MoveBy(float d, Vec2 by) : ActionInterval(d), by_(by) {}
    static Ptr<MoveBy> create(float d, Vec2 by) { return make<MoveBy>(d, by); }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override { return create(duration_, by_); }
    // Negates the offset by subtracting it from the zero vector: (30, -10) becomes (-30, 10) over
    // the same duration.
    Ptr<Action> reverse() const override { return create(duration_, Vec2() - by_); }

private:
    Vec2 from_, by_;
};

class ScaleTo : public ActionInterval {
public:
    ScaleTo(float d, float sx, float sy) : ActionInterval(d), toX_(sx), toY_(sy) {}
    // One factor for both axes: create(d, 2) is the same as create(d, 2, 2).
    static Ptr<ScaleTo> create(float d, float s) { return make<ScaleTo>(d, s, s); }
    static Ptr<ScaleTo> create(float d, float sx, float sy) { return make<ScaleTo>(d, sx, sy); }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override { return create(duration_, toX_, toY_); }

private:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

class ScaleBy : public ActionInterval {
public:
    ScaleBy(float d, float sx, float sy) : ActionInterval(d), byX_(sx), byY_(sy) {}
    static Ptr<ScaleBy> create(float d, float s) { return make<ScaleBy>(d, s, s); }
    static Ptr<ScaleBy> create(float d, float sx, float sy) { return make<ScaleBy>(d, sx, sy); }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override { return create(duration_, byX_, byY_); }
    // Factors multiply, so the opposite is the reciprocal and not the negative: 2 becomes 0.5 and
    // 0.25 becomes 4. Run after the original, it brings the scale back. Both factors must be
    // nonzero to have such an inverse.
    Ptr<Action> reverse() const override { return create(duration_, 1 / byX_, 1 / byY_); }

private:
    float fromX_ = 1, fromY_ = 1, byX_, byY_;
};

// The angle is absolute, so as with MoveTo the inherited reverse is a copy that turns to the same
// angle.
class RotateTo : public ActionInterval {
public:
    RotateTo(float d, float deg) : ActionInterval(d), to_(deg) {}
    static Ptr<RotateTo> create(float d, float deg) { return make<RotateTo>(d, deg); }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override { return create(duration_, to_); }

private:
    float from_ = 0, to_;
};

class RotateBy : public ActionInterval {
public:
    RotateBy(float d, float deg) : ActionInterval(d), by_(deg) {}
    static Ptr<RotateBy> create(float d, float deg) { return make<RotateBy>(d, deg); }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override { return create(duration_, by_); }
    // Same time, opposite turn: by_ of 90 gives -90.
    Ptr<Action> reverse() const override { return create(duration_, -by_); }

private:
    float from_ = 0, by_;
};

class FadeTo : public ActionInterval {
public:
    FadeTo(float d, uint8_t to) : ActionInterval(d), to_(to) {}
    static Ptr<FadeTo> create(float d, uint8_t to) { return make<FadeTo>(d, to); }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override { return create(duration_, to_); }

protected:
    uint8_t from_ = 255, to_;
};

class FadeIn : public FadeTo {
public:
    explicit FadeIn(float d) : FadeTo(d, 255) {}
    static Ptr<FadeIn> create(float d) { return make<FadeIn>(d); }
    // Overridden so that the copy stays a FadeIn. The clone of FadeTo would return a plain FadeTo,
    // whose reverse is only another copy.
    Ptr<Action> clone() const override { return create(duration_); }
    // Declared without a body because its counterpart FadeOut is not declared until further down.
    // FadeOut can define its own inline, since FadeIn is complete by then.
    Ptr<Action> reverse() const override;
};

class FadeOut : public FadeTo {
public:
    explicit FadeOut(float d) : FadeTo(d, 0) {}
    static Ptr<FadeOut> create(float d) { return make<FadeOut>(d); }
    Ptr<Action> clone() const override { return create(duration_); }
    Ptr<Action> reverse() const override { return FadeIn::create(duration_); }
};

class TintTo : public ActionInterval {
public:
    TintTo(float d, Color3B to) : ActionInterval(d), to_(to) {}
    static Ptr<TintTo> create(float d, Color3B to) { return make<TintTo>(d, to); }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override { return create(duration_, to_); }

private:
    Color3B from_, to_;
};

// Toggles visibility `times` times over the duration, ending as it began.
class Blink : public ActionInterval {
public:
    Blink(float d, int times) : ActionInterval(d), times_(times) {}
    static Ptr<Blink> create(float d, int times) { return make<Blink>(d, times); }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;
    Ptr<Action> clone() const override { return create(duration_, times_); }

private:
    int times_;
    bool wasVisible_ = true;
};

class DelayTime : public ActionInterval {
public:
    explicit DelayTime(float d) : ActionInterval(d) {}
    static Ptr<DelayTime> create(float d) { return make<DelayTime>(d); }
    // Nothing to apply: the wait comes from the duration alone, counted by the inherited step. A
    // delay has no direction, so the inherited reverse, an equal delay, is the right one.
    void update(float) override {}
    Ptr<Action> clone() const override { return create(duration_); }
};

class Show : public ActionInstant {
public:
    static Ptr<Show> create() { return make<Show>(); }
    Ptr<Action> clone() const override { return create(); }
    // No inline body, as Hide is declared only after this class.
    Ptr<Action> reverse() const override;

protected:
    void perform() override;
};

class Hide : public ActionInstant {
public:
    static Ptr<Hide> create() { return make<Hide>(); }
    Ptr<Action> clone() const override { return create(); }
    Ptr<Action> reverse() const override { return Show::create(); }

protected:
    void perform() override;
};

// The position the node had before is not kept, so the inherited reverse puts it at the same point
// again.
class Place : public ActionInstant {
public:
    explicit Place(Vec2 p) : at_(p) {}
    static Ptr<Place> create(Vec2 p) { return make<Place>(p); }
    Ptr<Action> clone() const override { return create(at_); }

protected:
    void perform() override;

private:
    Vec2 at_;
};

// Removes the target from its parent (with cleanup) at the end of a sequence.
class RemoveSelf : public ActionInstant {
public:
    // Removal has no opposite here: a reversed RemoveSelf is a copy and removes its node as well.
    static Ptr<RemoveSelf> create() { return make<RemoveSelf>(); }
    Ptr<Action> clone() const override { return create(); }

protected:
    void perform() override;
};

// Calls a function. Made with bind(this, &T::f), the callback keeps its
// target alive until the action has run or been stopped by a cleanup.
class CallFunc : public ActionInstant {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    static Ptr<CallFunc> create(std::function<void()> fn) { return make<CallFunc>(std::move(fn)); }
    // Member function of a node taking no arguments; retains the target.
    template <class T>
    static Ptr<CallFunc> create(T* target, void (T::*method)()) {
        // Overload resolution goes by the method's signature: one without parameters lands here,
        // one taking a Node* goes to the template defined below the class.
        return create(platform::bind(target, method));
    }
    // Member function taking the node that runs the action (the "sender").
    template <class T>
    static Ptr<CallFunc> create(T* target, void (T::*method)(Node*));
    // A copy has to carry whichever of the two callbacks is set; passing only fn_ to create would
    // lose a sender callback.
    Ptr<Action> clone() const override;
    // Clearing both functions destroys what they captured, including any Ptr to a node. This
    // breaks the cycle of a node owning an action whose callback retains that same node.
    void releaseReferences() override { fn_ = nullptr, fnNode_ = nullptr; }

protected:
    void perform() override;

private:
    // One of these is filled per object: the create functions for plain calls set fn_, while the
    // sender overload leaves fn_ empty and sets fnNode_.
    std::function<void()> fn_;
    std::function<void(Node*)> fnNode_;
};

// Calls a function with the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    static Ptr<CallFuncN> create(std::function<void(Node*)> fn) { return make<CallFuncN>(std::move(fn)); }
    // Copies the function object with its captures, so a Ptr captured by the callback is retained
    // once more by the copy.
    Ptr<Action> clone() const override { return create(fn_); }
    void releaseReferences() override { fn_ = nullptr; }

protected:
    void perform() override;

private:
    std::function<void(Node*)> fn_;
};

template <class T>
Ptr<CallFunc> CallFunc::create(T* target, void (T::*method)(Node*)) {
    Ptr<T> keep(target);
    auto holder = make<CallFunc>(nullptr);
    // Capturing the Ptr by value ties the target's lifetime to this function object. A raw pointer
    // could dangle if the target were released before the action is reached.
    holder->fnNode_ = [keep, method](Node* sender) { (keep.get()->*method)(sender); };
    return holder;
}

class Sequence : public Action {
public:
    explicit Sequence(std::vector<Ptr<Action>> steps) : steps_(std::move(steps)) {}
    static Ptr<Sequence> create(std::vector<Ptr<Action>> steps) { return make<Sequence>(std::move(steps)); }
    template <class... A>
    static Ptr<Sequence> create(A... steps) {
        // Converts each argument to Ptr<Action>, so steps of different types fit one vector in the
        // order written. The call does not recurse: for a single vector the overload that is not a
        // template is preferred.
        return create(std::vector<Ptr<Action>>{Ptr<Action>(steps)...});
    }
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;
    double getDuration() const override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void releaseReferences() override;

private:
    std::vector<Ptr<Action>> steps_;
    size_t current_ = 0;
};

// Unlike Sequence it does not override reverse, so reversing a Spawn yields a copy whose parts
// still run in their original direction.
class Spawn : public Action {
public:
    explicit Spawn(std::vector<Ptr<Action>> parts) : parts_(std::move(parts)) {}
    static Ptr<Spawn> create(std::vector<Ptr<Action>> parts) { return make<Spawn>(std::move(parts)); }
    template <class... A>
    static Ptr<Spawn> create(A... parts) {
        return create(std::vector<Ptr<Action>>{Ptr<Action>(parts)...});
    }
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;
    double getDuration() const override;
    Ptr<Action> clone() const override;
    void releaseReferences() override;

private:
    std::vector<Ptr<Action>> parts_;
    std::vector<double> leftover_;
};

// Runs `inner` `times` times in a row.
class Repeat : public Action {
public:
    Repeat(Ptr<Action> inner, unsigned times) : inner_(std::move(inner)), times_(times) {}
    static Ptr<Repeat> create(Action* inner, unsigned times) {
        return make<Repeat>(Ptr<Action>(inner), times);
    }
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;
    // An inner action of 0.5 s repeated 4 times reports 2 s; with times_ at 0 or an instant inner
    // action it reports 0.
    double getDuration() const override { return inner_->getDuration() * times_; }
    // The temporary Ptr from clone lives until the whole expression ends, so create can take its
    // own reference from the raw pointer before the temporary lets go.
    Ptr<Action> clone() const override { return create(inner_->clone(), times_); }
    void releaseReferences() override { inner_->releaseReferences(); }

private:
    Ptr<Action> inner_;
    // Counts runs and is separate from the inherited flag done_, despite the similar name.
    unsigned times_, done_times_ = 0;
};

class RepeatForever : public Action {
public:
    explicit RepeatForever(Ptr<Action> inner) : inner_(std::move(inner)) {}
    static Ptr<RepeatForever> create(Action* inner) { return make<RepeatForever>(Ptr<Action>(inner)); }
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override {
        // There is no count that could run out, so stop marks the action as done itself before
        // passing the stop on.
        done_ = true;
        inner_->stop();
    }
    Ptr<Action> clone() const override { return create(inner_->clone()); }
    void releaseReferences() override { inner_->releaseReferences(); }

private:
    Ptr<Action> inner_;
};

// Runs `inner` on another node (retained while the action exists).
class TargetedAction : public Action {
public:
    TargetedAction(Ptr<Node> target, Ptr<Action> inner)
        : forced_(std::move(target)), inner_(std::move(inner)) {}
    static Ptr<TargetedAction> create(Node* target, Action* inner) {
        return make<TargetedAction>(Ptr<Node>(target), Ptr<Action>(inner));
    }
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override { inner_->stop(); }
    double getDuration() const override { return inner_->getDuration(); }
    // The copy gets its own inner action but shares the node, which it retains as well.
    Ptr<Action> clone() const override { return create(forced_, inner_->clone()); }
    void releaseReferences() override;

private:
    // The inner action's target_ is a raw pointer, so this reference is what keeps the other node
    // alive.
    Ptr<Node> forced_;
    Ptr<Action> inner_;
};

// Easing: reshapes the time of an interval action.
class ActionEase : public ActionInterval {
public:
    // Base classes are initialised before members, so the duration is read while inner still holds
    // the action; only then is it moved away. inner must not be null.
    ActionEase(Ptr<ActionInterval> inner, std::function<float(float)> curve)
        : ActionInterval(inner->getDuration()), inner_(std::move(inner)), curve_(std::move(curve)) {}
    void startWithTarget(Node* target) override;
    // Drives the inner update directly and bypasses its step, so time is counted in this object
    // alone. With a curve of t * t, half time gives the inner action 0.25. The curve's result is
    // passed on unclamped.
    void update(float t) override { inner_->update(curve_(t)); }
    // Needed because the inner action may have its own stop, as Blink does, and is reached only
    // through this wrapper.
    void stop() override { inner_->stop(); }
    Ptr<Action> clone() const override;
    void releaseReferences() override { inner_->releaseReferences(); }

private:
    Ptr<ActionInterval> inner_;
    std::function<float(float)> curve_;
};

// This and the structs below are only names for a static create. The result is a plain ActionEase
// that differs by its curve, so there is no EaseIn object to test for or derive from.
struct EaseIn {
    static Ptr<ActionEase> create(ActionInterval* a, float rate);
};
struct EaseOut {
    static Ptr<ActionEase> create(ActionInterval* a, float rate);
};
struct EaseSineOut {
    static Ptr<ActionEase> create(ActionInterval* a);
};
struct EaseBackOut {
    static Ptr<ActionEase> create(ActionInterval* a);
};

}  // namespace platform
