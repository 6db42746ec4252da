// Ownership model of the platform layer: every engine object derives from Ref
// and carries its own (intrusive) reference count; Ptr<T> holds one reference.
// A new object starts with no owner, so a raw pointer and a Ptr can be mixed
// freely: whoever keeps it holds a Ptr (parents keep children, callbacks made
// with platform::bind keep their target), and it is deleted with the last Ptr.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { refs_.fetch_add(1, std::memory_order_relaxed); }
    void release() {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    int getReferenceCount() const { return refs_.load(std::memory_order_relaxed); }

private:
    std::atomic<int> refs_{0};
};

// A strong reference to a Ref-derived object.
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    Ptr(const Ptr& o) : Ptr(o.p_) {}
    Ptr(Ptr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    Ptr(const Ptr<U>& o) : Ptr(o.get()) {}
    ~Ptr() { reset(); }

    Ptr& operator=(Ptr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    void reset() {
        T* p = p_;
        p_ = nullptr;
        if (p) p->release();
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    operator T*() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// make<T>(args...): a new object already held by a Ptr.
template <class T, class... A>
Ptr<T> make(A&&... args) {
    return Ptr<T>(new T(std::forward<A>(args)...));
}

template <class T, class U>
Ptr<T> dynamic_ptr_cast(const Ptr<U>& p) {
    return Ptr<T>(dynamic_cast<T*>(p.get()));
}

// bind(target, &T::method): a callback that keeps its target alive for as
// long as the callback itself exists.
template <class T, class R, class... A>
std::function<R(A...)> bind(T* target, R (T::*method)(A...)) {
    Ptr<T> keep(target);
    return [keep, method](A... args) -> R { return (keep.get()->*method)(std::forward<A>(args)...); };
}

// A boxed integer, for broadcast events and user objects that carry a number.
class Integer : public Ref {
public:
    explicit Integer(int v) : value_(v) {}
    static Ptr<Integer> create(int v) { return make<Integer>(v); }
    int getValue() const { return value_; }

private:
    int value_;
};

// A boxed string, for the same uses as Integer.
class String : public Ref {
public:
    explicit String(std::string v) : value_(std::move(v)) {}
    static Ptr<String> create(std::string v) { return make<String>(std::move(v)); }
    const std::string& getValue() const { return value_; }

private:
    std::string value_;
};

}  // namespace platform
