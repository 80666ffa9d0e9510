// Animator parameters that follow streams.
#include "binding/binder/binding_support.h"
#include "engine/animation/animator.h"
#include "engine/scene/node_streams.h"

namespace Tav {

using namespace BindingSupport;

namespace {

void CheckArguments(bool hasStream, const std::string& propertyName, const Animator* animator) {
    RequireTarget(animator, "animator");
    if (propertyName.empty()) {
        throw ArgumentException("propertyName must be a valid animator parameter name when binding " +
                                TextOf(animator));
    }
    RequireWhenBinding(hasStream, "observable (taken from view model property " + propertyName + ")",
                       animator);
}

bool CanTakeValues(const Animator& animator) {
    return animator.enabled() && animator.sceneNode().activeInHierarchy();
}

/// Which of the two streams a parameter binding subscribes to first.
enum class FirstSubscribed { Values, EnableEvents };

/// Sets each value if the animator can take it, and the latest again whenever its node is enabled.
template <class T, class Setter>
void DriveParameter(ITypedBinder& binder, const Observable<T>& values, const T& initial, Animator* animator,
                    FirstSubscribed first, CompositeDisposable& container, Setter set) {
    const auto latest = Make<T>(initial);
    const auto changes = values.Do([latest](const T& value) { *latest = value; }).AsUnitObservable();
    const Observable<Unit> enabled = WhenEnabled(animator->sceneNode());
    const Observable<Unit> triggers =
        first == FirstSubscribed::Values ? changes.Merge(enabled) : enabled.Merge(changes);
    Drive(
        binder, triggers, animator, container,
        [](Animator& target, Unit, const std::pair<Ptr<T>, Setter>& parameter) {
            if (CanTakeValues(target)) {
                parameter.second(target, *parameter.first);
            }
        },
        std::pair(latest, std::move(set)));
}

template <class T>
void BindParameter(ITypedBinder& binder, const Observable<T>& values, const std::string& name,
                   Animator* animator, void (Animator::*set)(AnimatorId, T), CompositeDisposable& container) {
    CheckArguments(!values.IsNull(), name, animator);
    DriveParameter(binder, values, T(), animator, FirstSubscribed::Values, container,
                   [id = AnimatorId(name), set](Animator& target, T value) { (target.*set)(id, value); });
}

}  // namespace

void ITypedBinder::BindAnimatorTriggerToObservableEvent(const Observable<Unit>& observable,
                                                        const std::string& propertyName, Animator* animator,
                                                        CompositeDisposable& container) {
    CheckArguments(!observable.IsNull(), propertyName, animator);
    Drive(
        *this, observable, animator, container,
        [](Animator& target, Unit, AnimatorId trigger) {
            if (CanTakeValues(target)) {
                target.SetTrigger(trigger);
            }
        },
        AnimatorId(propertyName));
}

void ITypedBinder::BindAnimatorParamToObservableInt(const Observable<int>& observableInt,
                                                    const std::string& propertyName, Animator* animator,
                                                    CompositeDisposable& container) {
    BindParameter(*this, observableInt, propertyName, animator, &Animator::SetInteger, container);
}

void ITypedBinder::BindAnimatorParamToObservableFloat(const Observable<float>& observableFloat,
                                                      const std::string& propertyName, Animator* animator,
                                                      CompositeDisposable& container) {
    BindParameter(*this, observableFloat, propertyName, animator, &Animator::SetFloat, container);
}

void ITypedBinder::BindAnimatorParamToObservableBool(const Observable<bool>& observableBool,
                                                     const std::string& propertyName, Animator* animator,
                                                     CompositeDisposable& container) {
    BindParameter(*this, observableBool, propertyName, animator, &Animator::SetBool, container);
}

void ITypedBinder::BindAnimatorToObservableEnum(const Observable<Value>& observable, const TypeInfo& enumType,
                                                const std::string& propertyName, Animator* animator,
                                                CompositeDisposable& container) {
    CheckArguments(!observable.IsNull(), propertyName, animator);
    if (enumType.kind != TypeKind::Enum) {
        throw ArgumentException("Only capable of binding observables specialized by enum types");
    }
    // The registry keeps the members ascending by value, which is the order of the parameters.
    std::vector<std::pair<std::string, AnimatorId>> flags;
    for (const EnumInfo::Entry& member : enumType.enumInfo.entries) {
        flags.emplace_back(member.name, AnimatorId(propertyName + "=" + member.name));
    }
    // Unlike the other parameters, the enable events come first.
    DriveParameter(*this, observable, Value::Default(enumType), animator, FirstSubscribed::EnableEvents,
                   container, [flags](Animator& target, const Value& value) {
                       const std::string current = value.ToString();
                       for (const auto& [memberName, id] : flags) {
                           target.SetBool(id, memberName == current);
                       }
                   });
}

}  // namespace Tav
