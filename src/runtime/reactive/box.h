// A value of a type known only through a table of functions. It lets the stream and task machinery be
// ordinary compiled code, with only a thin typed layer instantiated by its users.
#pragma once

#include <concepts>
#include <utility>

namespace Tav::Erased {

struct ValueOps {
    void* (*clone)(const void* value);
    void (*assign)(void* target, const void* value);
    void (*destroy)(void* value);
};

template <class T>
inline constexpr ValueOps opsOf = {
    [](const void* value) -> void* { return new T(*static_cast<const T*>(value)); },
    [](void* target, const void* value) { *static_cast<T*>(target) = *static_cast<const T*>(value); },
    [](void* value) { delete static_cast<T*>(value); },
};

template <class T>
const T& Unbox(const void* value) {
    return *static_cast<const T*>(value);
}

/// Whether a value repeats the one before it. A container, or a type without `==`, is always news.
template <class T>
bool Repeats(const T& previous, const T& value) {
    constexpr bool isContainer = requires { value.begin(); } && !requires { value.c_str(); };
    if constexpr (isContainer) {
        return false;
    } else if constexpr (std::floating_point<T>) {
        return previous == value || (previous != previous && value != value);
    } else if constexpr (requires { previous == value; }) {
        return previous == value;
    } else {
        return false;
    }
}

/// Holds no value or one. Only the first `Set` allocates, and the address then stays the same.
class Box {
public:
    explicit Box(const ValueOps& ops) : ops_(&ops) {}
    Box(const Box& other) : ops_(other.ops_), value_(other.value_ ? ops_->clone(other.value_) : nullptr) {}
    Box& operator=(const Box&) = delete;
    ~Box() { Clear(); }

    /// Null while empty.
    const void* Get() const { return value_; }

    void Set(const void* value) {
        if (value_) {
            ops_->assign(value_, value);
        } else {
            value_ = ops_->clone(value);
        }
    }

    void Clear() {
        if (value_) {
            ops_->destroy(std::exchange(value_, nullptr));
        }
    }

private:
    const ValueOps* ops_;
    void* value_ = nullptr;
};

}  // namespace Tav::Erased
