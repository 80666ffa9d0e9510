// Lets onlookers hear of failures that no caller will catch, without taking them from whoever handles them.
#pragma once

#include <exception>

namespace Tav {

class FailureEvent {
public:
    using Listener = void (*)(const std::exception_ptr&);

    /// Raised by ReportUnhandled, before its hook runs.
    static FailureEvent& Unhandled();
    /// Raised for a task that failed after, or before, it was ignored.
    static FailureEvent& UnobservedTask();

    /// Replaces the listener; null removes it.
    void SetListener(Listener listener) { listener_ = listener; }
    /// What the listener throws goes to standard error.
    void Raise(const std::exception_ptr& error) const noexcept;

private:
    Listener listener_ = nullptr;
};

}  // namespace Tav
