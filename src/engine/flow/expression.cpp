/*
 * Builds typed expressions and decides which types may stand in for others. `Coerce` checks the
 * types once and wraps the source in a conversion that runs at each read, while quoted text is
 * parsed at once into a constant. Both the check and the conversion consult one process-wide
 * table, so an entry must be added before the graphs that rely on it are loaded.
 */
#include "engine/flow/expression.h"

#include <algorithm>
#include <vector>

#include "engine/resources/field_reader.h"
#include "runtime/base/exceptions.h"
#include "runtime/base/format.h"

namespace Tav {
namespace {

struct Conversion {
    const TypeInfo* from;
    const TypeInfo* to;
    Value (*convert)(const Value&);
};

std::vector<Conversion>& Conversions() {
    static std::vector<Conversion> conversions;
    return conversions;
}

template <class Accepts>
const Conversion* FindConversion(const TypeInfo& from, Accepts acceptsTarget) {
    const auto found = std::ranges::find_if(Conversions(), [&](const Conversion& conversion) {
        return conversion.from == &from && acceptsTarget(*conversion.to);
    });
    // Points into the table, so it holds only until the next entry is added.
    return found == Conversions().end() ? nullptr : &*found;
}

const Conversion* FindConversionTo(const TypeInfo& from, const TypeInfo& to) {
    return FindConversion(from, [&](const TypeInfo& target) { return &target == &to; });
}

bool IsReference(const TypeInfo& type) {
    return type.ops.dereference != nullptr;
}

// A yes means that the assignment may work, not that it will: references pass in both directions
// of inheritance, and a dynamic value passes unseen. The run settles those cases.
bool CanAssign(const TypeInfo& from, const TypeInfo& to) {
    if (&from == &to || from.kind == TypeKind::Any || to.kind == TypeKind::Any) {
        return from.kind != TypeKind::Void;
    }
    if (from.kind == TypeKind::List && to.kind == TypeKind::List) {
        return CanAssign(*from.element, *to.element);
    }
    if (IsReference(from) && IsReference(to)) {
        return from.element->IsA(*to.element) || to.element->IsA(*from.element);
    }
    return from.IsNumber() && to.IsNumber();
}

Value Convert(const Value& value, const TypeInfo& wanted) {
    // Goes by the type that the value has now, so a dynamic expression still finds the conversion
    // for what it turned out to hold.
    if (&value.type() == &wanted) {
        return value;
    }
    if (const Conversion* conversion = FindConversionTo(value.type(), wanted)) {
        return conversion->convert(value);
    }
    Value converted = Value::Default(wanted);
    value.AssignTo({&wanted, converted.MutableAddress()});
    return converted;
}

}  // namespace

Expression Expression::Constant(Value value) {
    const TypeInfo* type = &value.type();
    return {type, [value = std::move(value)] { return value; }, {}};
}

Expression Coerce(Expression expression, const TypeInfo& wanted) {
    const TypeInfo& given = *expression.type;
    // Returned untouched, so quoted text that passes through a dynamic port keeps `quotedText` and
    // can still be parsed as an enumeration later.
    if (&given == &wanted || (wanted.kind == TypeKind::Any && given.kind != TypeKind::Void)) {
        return expression;
    }
    if (expression.quotedText) {
        Value parsed = Value::Default(wanted);
        try {
            FieldReader().Parse(*expression.quotedText, {&wanted, parsed.MutableAddress()}, {});
        } catch (const std::exception&) {
            throw FormatException(Format("'{0}' is not a valid {1}", *expression.quotedText, wanted.Name()),
                                  std::current_exception());
        }
        return Expression::Constant(std::move(parsed));
    }
    if (!CanAssign(given, wanted) && !FindConversionTo(given, wanted)) {
        throw InvalidCastException(Format("a {0} cannot be used as a {1}", given.Name(), wanted.Name()));
    }
    // `wanted` is captured by reference, so the type must outlive the expression.
    return {&wanted,
            [source = std::move(expression.evaluate), &wanted] { return Convert(source(), wanted); },
            {}};
}

Expression CoerceToList(Expression expression) {
    const TypeInfo& given = *expression.type;
    if (given.kind == TypeKind::List) {
        return expression;
    }
    // The first list conversion added for this type wins. Without one, `Coerce` lets a dynamic
    // value through to be settled at run time, and throws for a type that cannot be a list.
    const Conversion* conversion =
        FindConversion(given, [](const TypeInfo& target) { return target.kind == TypeKind::List; });
    return Coerce(std::move(expression), conversion ? *conversion->to : TypeOf<std::vector<Value>>());
}

const TypeInfo& TargetTypeOf(const TypeInfo& type) {
    return IsReference(type) ? TargetTypeOf(*type.element) : type;
}

void FlowConversions::Add(const TypeInfo& from, const TypeInfo& to, Value (*convert)(const Value&)) {
    // The first conversion for a pair of types stays; adding another has no effect.
    if (!FindConversionTo(from, to)) {
        Conversions().push_back({&from, &to, convert});
    }
}

}  // namespace Tav
