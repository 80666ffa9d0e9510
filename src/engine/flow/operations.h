// What expressions are made of. Each checks the types of its operands as it is built, and throws if they do
// not fit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/flow/expression.h"

namespace Tav::FlowOperations {

/// `+ - * /`, `min` and `max`. Whole numbers stay whole, except in a division.
Expression Arithmetic(std::string_view operation, Expression left, Expression right);
/// `== != < <= > >=`. Only numbers are ordered.
Expression Compare(std::string_view operation, Expression left, Expression right);
/// `and` or `or`; the right side is read only when it matters.
Expression Logic(std::string_view operation, Expression left, Expression right);
Expression Not(Expression operand);

Expression List(std::vector<Expression> items);
Expression Count(Expression list);
/// An index outside the list throws when it is read.
Expression Index(Expression list, Expression index);

/// A registered field or property; or, with `arguments`, a method. A null object throws when it is read.
Expression Member(Expression object, const std::string& name,
                  std::optional<std::vector<Expression>> arguments = std::nullopt);

struct NamedExpression {
    std::string name;
    Expression value;
};

/// A new value of a registered struct, with these fields set.
Expression Construct(const TypeInfo& type, std::vector<NamedExpression> fields);

}  // namespace Tav::FlowOperations
