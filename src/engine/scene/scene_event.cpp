/*
 * Carries out configured calls through reflection: a call looks through the target's components in
 * order, reads its text argument as the type that the method asks for, and invokes the first
 * match.
 */
#include "engine/scene/scene_event.h"

#include "engine/resources/field_reader.h"
#include "engine/scene/component.h"
#include "runtime/base/exceptions.h"
#include "runtime/base/parse.h"
#include "runtime/reflection/member_info.h"

namespace Tav {
namespace {

void Call(const SceneCall& call) {
    SceneNode& target = *call.target;
    if (call.method == "SetActive") {
        target.SetActive(Parse<bool>(call.argument));
        return;
    }
    for (const Ptr<Component>& component : target.components()) {
        // The lookup needs the object's real class, because the list holds components by their
        // base class.
        const TypedPtr receiver = TypedPtrTo(*component).MostDerived();
        const MemberInfo* method = receiver.type->FindMember(call.method);
        // A field of that name, or a method with two or more parameters, is no match, and the next
        // component is tried.
        if (!method || !method->IsMethod() || method->parameters.size() > 1) {
            continue;
        }
        std::vector<Value> arguments;
        for (const TypeInfo* type : method->parameters) {
            Value& argument = arguments.emplace_back(Value::Default(*type));
            FieldReader(&target).Parse(call.argument, {type, argument.MutableAddress()}, {call.method});
        }
        method->Invoke(receiver, arguments);
        return;
    }
    throw InvalidOperationException(
        fmt::format("No component of '{}' has a method '{}'", target.path(), call.method));
}

}  // namespace

void SceneEvent::Invoke() const {
    // Walks a copy, because a called method may change the list. An exception ends the loop, so
    // the calls after it are not made.
    for (const SceneCall& call : std::vector(calls)) {
        if (!call.target.isDestroyed()) {
            Call(call);
        }
    }
}

}  // namespace Tav
