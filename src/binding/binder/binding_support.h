// Private to the binder: the argument checks and the one failure guard that all of its operations share.
#pragma once

#include "binding/binder/typed_binder.h"

namespace Tav::BindingSupport {

/// The text form of an object; empty for none.
std::string TextOf(const Object* object);
/// "<null>" for a missing value.
std::string TextOf(const Value& value);

/// Throws an ArgumentNullException whose message is the parameter's name.
void RequireArgument(bool isPresent, const char* name);
void RequireTarget(const SceneObject* target, const char* name);
/// The message is "<name> must not be null when binding <before><target><after>".
void RequireWhenBinding(bool isPresent, std::string_view name, const Object* target,
                        std::string_view before = {}, std::string_view after = {});
void RequireText(bool isPresent, const char* name);

inline bool IsAlive(const SceneObject* object) {
    return object && !object->isDestroyed();
}
SceneNode* NodeOf(const Transform* transform);

/// Runs `action`. What it throws is reported to the binder, or rethrown when nobody listens there.
template <class F>
void Guard(const ITypedBinder& binder, F&& action) {
    try {
        action();
    } catch (...) {
        if (!binder.TrySuppress(std::current_exception())) {
            throw;
        }
    }
}

/// `handler` under the guard, as a listener of a stream or a widget.
template <class... Args, class F>
std::function<void(Args...)> Guarded(ITypedBinder& binder, F handler) {
    return [binder = Share(&binder), handler = std::move(handler)](Args... arguments) {
        Guard(*binder, [&] { handler(arguments...); });
    };
}

/// A shared setter performs one widget update. It holds no state of its own (a function, a member function or
/// a lambda without captures), so that it exists once however many bindings use it.
template <class Setter>
concept SharedSetter =
    std::is_empty_v<Setter> || std::is_pointer_v<Setter> || std::is_member_function_pointer_v<Setter>;

/// What a stream binding subscribes: its widget, one more argument and the binder, as the state of a shared
/// setter that runs under the guard.
template <class T, class Widget, class Setter, class Extra>
struct SetterState {
    Setter setter;
    Handle<Widget> widget;
    Extra extra;
    Ptr<ITypedBinder> binder;

    void operator()(const T& value) const {
        Guard(*binder, [&] {
            if constexpr (std::is_same_v<Extra, Unit>) {
                std::invoke(setter, *widget, value);
            } else {
                std::invoke(setter, *widget, value, extra);
            }
        });
    }
};

/// Calls `setter(widget, value)`, or `setter(widget, value, extra)`, under the guard for each value.
template <class T, class Widget, SharedSetter Setter, class Extra = Unit>
void Drive(ITypedBinder& binder, const Observable<T>& stream, Widget* widget, CompositeDisposable& container,
           Setter setter, Extra extra = {}) {
    container.Add(stream.Subscribe(
        SetterState<T, Widget, Setter, Extra>{setter, widget, std::move(extra), Share(&binder)}));
}

/// Calls `show` for each value, once what was set up for the value before has been undone.
void FollowViewModels(const Observable<Ptr<Object>>& viewModels, CompositeDisposable& container,
                      std::function<void(const Ptr<Object>&, CompositeDisposable&)> show);

/// The three ways to show and hide something.
void SetShown(SceneNode& node, bool isShown);
void SetShown(Canvas& canvas, bool isShown);
void SetShown(CanvasGroup& group, bool isShown);

}  // namespace Tav::BindingSupport
