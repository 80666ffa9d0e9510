// The values of a flow graph. An expression is worked out afresh at every read, and its type is known when
// the graph is loaded, so that a mismatch fails then and not in mid-game.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/base/exceptions.h"
#include "runtime/reflection/value.h"

namespace Tav {

struct Expression {
    const TypeInfo* type = nullptr;  ///< `TypeOf<Value>()` where only the run can tell.
    std::function<Value()> evaluate;
    /// Set for a quoted text, which may stand for anything that has a text form: an enumeration, an asset.
    std::optional<std::string> quotedText;

    static Expression Constant(Value value);

    bool IsDynamic() const { return type->kind == TypeKind::Any; }
};

/// The expression as one of type `wanted`. Throws if no value of its type could be one.
Expression Coerce(Expression expression, const TypeInfo& wanted);
/// The expression as a list, by a conversion if need be. Throws if it is none.
Expression CoerceToList(Expression expression);

/// The class that a value of `type` holds or points to.
const TypeInfo& TargetTypeOf(const TypeInfo& type);

namespace FlowConversions {

void Add(const TypeInfo& from, const TypeInfo& to, Value (*convert)(const Value&));

/// Lets graphs use a `From` for a `To`, beyond what `Value::AssignTo` allows. It may be added again.
template <class From, class To, To (*Convert)(const From&)>
void Add() {
    Add(TypeOf<From>(), TypeOf<To>(),
        [](const Value& from) { return Value::From(Convert(from.Get<From>())); });
}

}  // namespace FlowConversions

}  // namespace Tav
