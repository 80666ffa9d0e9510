/*
 * Makes the expressions behind the operators, lists, member accesses and constructions of a
 * script. Each function works in two stages: it checks and coerces its operands at once, where
 * types are known, and returns an expression whose closure does the work anew at every evaluation.
 * Reader and Of are the way in and out for plain C++ values: the one turns an operand into a typed
 * function, the other wraps a typed function as an expression. Where a type is known only at
 * evaluation, the checks of Member move there.
 */
#include "engine/flow/operations.h"

#include <algorithm>
#include <map>

#include "runtime/base/arithmetic.h"
#include "runtime/base/format.h"
#include "runtime/reflection/member_info.h"

namespace Tav::FlowOperations {
namespace {

template <class Result>
using NumberOperations = std::map<std::string_view, Result (*)(double, double)>;

// Operands are widened to double, so one table serves whole numbers and fractions. The lookups use
// at(), which throws for an operator that is not listed.
const NumberOperations<double> arithmetic = {
    {"+", [](double a, double b) { return a + b; }},
    {"-", [](double a, double b) { return a - b; }},
    {"*", [](double a, double b) { return a * b; }},
    {"/", [](double a, double b) { return a / b; }},
    {"min", [](double a, double b) { return std::min(a, b); }},
    {"max", [](double a, double b) { return std::max(a, b); }},
};

const NumberOperations<bool> comparisons = {
    {"==", [](double a, double b) { return a == b; }}, {"!=", [](double a, double b) { return a != b; }},
    {"<", [](double a, double b) { return a < b; }},   {"<=", [](double a, double b) { return a <= b; }},
    {">", [](double a, double b) { return a > b; }},   {">=", [](double a, double b) { return a >= b; }},
};

template <class Function>
Expression Of(Function function) {
    // The expression's static type is the function's return type, so a lambda returning int makes
    // an int expression and one returning float a float.
    return {&TypeOf<std::invoke_result_t<Function>>(), [function] { return Value::From(function()); }, {}};
}

template <class T>
std::function<T()> Reader(Expression expression) {
    // Coerce comes first because Get reads the value as exactly T. A mismatch that Coerce can tell
    // from the types shows when the expression is made.
    return [read = Coerce(std::move(expression), TypeOf<T>()).evaluate] { return read().template Get<T>(); };
}

std::vector<Value> EvaluateAll(const std::vector<Expression>& expressions) {
    std::vector<Value> values;
    for (const Expression& expression : expressions) {
        values.push_back(expression.evaluate());
    }
    return values;
}

const MemberInfo& RequireMember(const TypeInfo& type, const std::string& name, bool isMethod) {
    const MemberInfo* member = type.FindMember(name);
    if (!member || member->IsMethod() != isMethod) {
        throw ArgumentException(
            Format("{0} has no {1} '{2}'", type.Name(), isMethod ? "method" : "field", name));
    }
    return *member;
}

}  // namespace

Expression Arithmetic(std::string_view operation, Expression left, Expression right) {
    // Division leaves the whole numbers even for two of them: 7 / 2 gives the float 3.5, while 7 *
    // 2 gives the int 14. One fractional operand is enough to make the result a float.
    const bool isWhole = operation != "/" && left.type->IsInteger() && right.type->IsInteger();
    const auto result = [apply = arithmetic.at(operation), a = Reader<double>(std::move(left)),
                         b = Reader<double>(std::move(right))] {
        // C++ leaves the order of function arguments open. Reading the left operand into a
        // variable first fixes it, which matters when operands call methods with effects.
        const double first = a();
        return apply(first, b());
    };
    return isWhole ? Of([result] { return ToInt(result()); })
                   : Of([result] { return static_cast<float>(result()); });
}

Expression Compare(std::string_view operation, Expression left, Expression right) {
    const bool isEquality = operation == "==" || operation == "!=";
    // Two operands that are not numbers are compared as values, the right one coerced to the left
    // one's type. If either is a number, both are read as double, so an int 1 equals a float 1.0.
    if (isEquality && !left.type->IsNumber() && !right.type->IsNumber()) {
        return Of([a = left.evaluate, b = Coerce(std::move(right), *left.type).evaluate,
                   wantsEqual = operation == "=="] { return (a() == b()) == wantsEqual; });
    }
    return Of([apply = comparisons.at(operation), a = Reader<double>(std::move(left)),
               b = Reader<double>(std::move(right))] {
        const double first = a();
        return apply(first, b());
    });
}

Expression Logic(std::string_view operation, Expression left, Expression right) {
    // The right operand is evaluated only if the left one does not decide: after a false "and", or
    // a true "or", it is not read. Both are coerced beforehand all the same.
    return Of([isAnd = operation == "and", a = Reader<bool>(std::move(left)),
               b = Reader<bool>(std::move(right))] { return isAnd ? a() && b() : a() || b(); });
}

Expression Not(Expression operand) {
    return Of([a = Reader<bool>(std::move(operand))] { return !a(); });
}

Expression List(std::vector<Expression> items) {
    // The items are evaluated each time the list is read, from first to last, so a list holding a
    // changing value follows it.
    return Of([items = std::move(items)] { return EvaluateAll(items); });
}

Expression Count(Expression list) {
    return Of([read = CoerceToList(std::move(list)).evaluate] {
        const Value items = read();
        return static_cast<int>(items.type().Count(items.address()));
    });
}

Expression Index(Expression list, Expression index) {
    list = CoerceToList(std::move(list));
    const auto item = [read = list.evaluate, position = Reader<int>(std::move(index))] {
        // The list has to stay in this variable while ItemAt's address is in use. The result is a
        // copy, as the list is gone when the closure returns.
        const Value items = read();
        const TypeInfo& type = items.type();
        return Value::CopyOf({type.element, type.ItemAt(items.address(), static_cast<size_t>(position()))});
    };
    return {list.type->element, item, {}};
}

Expression Member(Expression object, const std::string& name,
                  std::optional<std::vector<Expression>> arguments) {
    // No arguments at all means a field, an empty list means a call without arguments.
    const bool isCall = arguments.has_value();
    const MemberInfo* known =
        object.IsDynamic() ? nullptr : &RequireMember(TargetTypeOf(*object.type), name, isCall);
    // With a known type, the number of arguments and their types are settled here. For a dynamic
    // object the member is sought by name at each evaluation, and the arguments are passed on
    // uncoerced.
    if (known && isCall) {
        if (arguments->size() != known->parameters.size()) {
            throw ArgumentException(Format("{0} takes {1} arguments", name, known->parameters.size()));
        }
        for (size_t i = 0; i < arguments->size(); ++i) {
            (*arguments)[i] = Coerce(std::move((*arguments)[i]), *known->parameters[i]);
        }
    }
    const auto access = [read = std::move(object.evaluate), name, known, arguments = std::move(arguments)] {
        // Keeps the object in place until the member has been read or called, since the target may
        // point into it.
        const Value holder = read();
        const TypedPtr target = holder.Target();
        if (!target) {
            throw NullReferenceException(Format("A script asked for '{0}' of nothing", name));
        }
        const MemberInfo& member = known ? *known : RequireMember(*target.type, name, arguments.has_value());
        return arguments ? member.Invoke(target, EvaluateAll(*arguments)) : member.Get(target);
    };
    // A member found only at evaluation has no static type yet, so the expression counts as a
    // Value.
    return {known ? known->type : &TypeOf<Value>(), access, {}};
}

Expression Construct(const TypeInfo& type, std::vector<NamedExpression> fields) {
    std::vector<std::pair<const MemberInfo*, Expression>> setters;
    for (NamedExpression& field : fields) {
        const MemberInfo& member = RequireMember(type, field.name, false);
        // Field names and types are checked before anything is made, so an unknown field fails
        // even if the expression is never evaluated.
        setters.emplace_back(&member, Coerce(std::move(field.value), *member.type));
    }
    const auto make = [&type, setters = std::move(setters)] {
        // Every evaluation makes a new object. Fields without an expression keep their defaults,
        // the others are set in the order given, so of two for the same field the later one stays.
        // The closure refers to `type` without owning it, so the type must outlive the expression.
        Value made = Value::Default(type);
        for (const auto& [member, value] : setters) {
            member->Set({&type, made.MutableAddress()}, value.evaluate());
        }
        return made;
    };
    return {&type, make, {}};
}

}  // namespace Tav::FlowOperations
