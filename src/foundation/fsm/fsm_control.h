// How a state machine is run, whatever its states are, and the two helpers that build on that alone.
#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <typeindex>
#include <vector>

#include "runtime/base/exceptions.h"
#include "runtime/base/object.h"

namespace Tav {

// clang-format off
struct AlreadyEnteredException : Exception { using Exception::Exception; };
struct DefaultEntryPointAlreadySetException : Exception { using Exception::Exception; };
struct DefaultEntryPointNotSetException : Exception { using Exception::Exception; };
struct FsmAlreadyRunningException : Exception { using Exception::Exception; };
struct FsmNotInStateException : Exception { using Exception::Exception; };
struct InvalidEntryPointException : Exception { using Exception::Exception; };
struct StateCantHaveEntryPointsException : Exception { using Exception::Exception; };
struct MultiStateCantHaveEntryPointsException : Exception { using Exception::Exception; };
// clang-format on

class IFsmControl;

/// A state of any comparable type. Two are the same state when both type and value are equal.
class AnyState {
public:
    template <class T>
        requires(!std::is_same_v<T, AnyState> && !std::is_base_of_v<IFsmControl, T>)
    AnyState(const T& value)
        : value_(value), equals_([](const std::any& a, const std::any& b) {
              return *std::any_cast<T>(&a) == *std::any_cast<T>(&b);
          }) {}

    bool operator==(const AnyState& other) const {
        return value_.type() == other.value_.type() && equals_(value_, other.value_);
    }

    /// Throws an invalid-cast error when the state is of another type.
    template <class T>
    T As() const {
        if constexpr (std::is_same_v<T, AnyState>) {
            return *this;
        } else {
            if (const T* value = std::any_cast<T>(&value_)) return *value;
            ThrowInvalidCast(value_.type(), typeid(T));
        }
    }

private:
    std::any value_;
    bool (*equals_)(const std::any&, const std::any&);
};

/// An event on its way through a machine. It only borrows its value.
struct AnyEvent {
    std::type_index type;
    const void* value;
    std::shared_ptr<const void> (*copy)(const void* value);
};

/// A way into the machine that made it. The default one is none.
struct EntryPoint {
    uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
};

class IFsmControl {
public:
    IFsmControl() = default;
    IFsmControl(const IFsmControl&) = delete;
    IFsmControl& operator=(const IFsmControl&) = delete;
    virtual ~IFsmControl() = default;

    virtual void Enter(EntryPoint entryPoint = {}) = 0;
    virtual void Exit() = 0;
    virtual void DispatchAny(const AnyEvent& evt) = 0;
    /// The innermost current state.
    virtual AnyState GetAnyState() = 0;

    /// The reaction is chosen by exactly `TEvt`, not by the value's run-time type.
    template <class TEvt>
    void Dispatch(const TEvt& evt = {}) {
        const auto copy = [](const void* value) -> std::shared_ptr<const void> {
            return std::make_shared<TEvt>(*static_cast<const TEvt*>(value));
        };
        DispatchAny({typeid(TEvt), &evt, copy});
    }
};

class IActionQueue {
public:
    virtual ~IActionQueue() = default;
    virtual void Execute(std::function<void()> action) = 0;
};

/// Runs an action at once, or after the one that is running. When one throws, those queued are dropped.
class ActionQueue final : public IActionQueue {
public:
    void Execute(std::function<void()> action) override;

private:
    std::deque<std::function<void()>> queue_;
    bool guard_ = false;
};

/// Runs several machines, which it does not own, side by side: entered in order and left in reverse.
class MultiState : public IFsmControl {
public:
    explicit MultiState(std::vector<IFsmControl*> fsms = {}) : fsms_(std::move(fsms)) {}

    void Enter(EntryPoint entryPoint = {}) override;
    void Exit() override;
    void DispatchAny(const AnyEvent& evt) override;
    /// The multi-state itself, as an `IFsmControl*`.
    AnyState GetAnyState() override { return static_cast<IFsmControl*>(this); }

private:
    std::vector<IFsmControl*> fsms_;
};

/// A multi-state without machines whose derived class says what its state is.
template <class TState>
class TypedMultiState : public MultiState {
public:
    TState GetState() { return GetStateImpl(); }
    AnyState GetAnyState() override { return GetStateImpl(); }

protected:
    virtual TState GetStateImpl() = 0;
};

}  // namespace Tav
