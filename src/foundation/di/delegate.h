// A function type with a name of its own, so that two delegates of one signature are two registrations:
//
//     struct ShowMainMenu : Delegate<Task<>(CancellationToken)> { using Delegate::Delegate; };
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "runtime/base/exceptions.h"

namespace Tav {

template <class Signature>
class Delegate;

/// Calling an empty one throws a null-reference error. The function outlives a call that destroys the
/// delegate.
template <class Result, class... Args>
class Delegate<Result(Args...)> {
public:
    using Signature = Result(Args...);

    Delegate() = default;
    template <class F>
        requires(!std::is_base_of_v<Delegate, F> && std::is_invocable_v<F&, Args...>)
    Delegate(F function) : function_(std::move(function)) {}

    explicit operator bool() const { return static_cast<bool>(function_); }

    Result operator()(Args... args) const {
        if (!function_) ThrowNullReference();
        const std::function<Signature> function = function_;
        return function(std::forward<Args>(args)...);
    }

private:
    std::function<Signature> function_;
};

}  // namespace Tav
