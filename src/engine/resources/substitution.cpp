/*
 * Fills in `$name` and `${...}` in the text of assets. `Substitute` looks a plain name up with
 * `Get` and has anything else in braces worked out by `Expression`, a recursive-descent parser
 * with one method for each level of precedence. `Get` searches the scope, its outer scopes and
 * then the constants, whose own text goes through `Substitute` again. Limits on depth and length
 * stop definitions that run in circles or grow too large.
 */
#include "engine/resources/substitution.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/resources/asset_index.h"

namespace Tav {
namespace {

// From a scope at depth 0, eight constants may be nested in each other and the ninth fails. A
// constant that uses itself ends that way.
constexpr int kMaxConstantDepth = 8;
// This also bounds the parser's recursion, since each nested bracket or minus sign takes a
// character.
constexpr size_t kMaxExpressionLength = 400;
constexpr size_t kMaxTextLength = 1 << 20;

/// The length of the name that `text` starts with; 0 if it starts with none.
size_t NameLength(std::string_view text) {
    // A digit may not come first: "x2+1" gives 2, and "2x" gives 0.
    const auto continuesName = [&](size_t at) {
        const char c = text[at];
        return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               (at > 0 && c >= '0' && c <= '9');
    };
    size_t length = 0;
    while (length < text.size() && continuesName(length)) {
        ++length;
    }
    return length;
}

/// Arithmetic over numbers and named values: + - * / %, brackets, and sin, cos (of degrees) and floor.
class Expression {
public:
    Expression(std::string_view text, const ValueScope& scope, const AssetLocation& location)
        : text_(text), rest_(text), scope_(scope), location_(location) {}

    std::string Evaluate() {
        if (text_.size() > kMaxExpressionLength) {
            Fail();
        }
        const double value = Sum();
        SkipSpaces();
        // Leftover text fails, as in "1 2", and so does a division by zero, which gives infinity
        // or NaN.
        if (!rest_.empty() || !std::isfinite(value)) {
            Fail();
        }
        // Rounding hides the noise of sin and cos, and adding 0 turns -0 into 0.
        return fmt::format("{}", std::round(value * 1e6) / 1e6 + 0.0);
    }

private:
    [[noreturn]] void Fail() const { location_.Fail(fmt::format("cannot work out '${{{}}}'", text_)); }

    void SkipSpaces() { rest_.remove_prefix(std::min(rest_.find_first_not_of(' '), rest_.size())); }

    // Skips spaces even when the symbol is absent, so the caller then finds the next token at the
    // start of `rest_`.
    bool Take(char symbol) {
        SkipSpaces();
        const bool found = rest_.starts_with(symbol);
        rest_.remove_prefix(found ? 1 : 0);
        return found;
    }

    // Works from left to right: 10-3-2 is 7, then 5. Products are finished first, so 2+3*4 adds 12
    // to 2.
    double Sum() {
        double value = Product();
        while (true) {
            if (Take('+')) {
                value += Product();
            } else if (Take('-')) {
                value -= Product();
            } else {
                return value;
            }
        }
    }

    double Product() {
        double value = Operand();
        while (true) {
            if (Take('*')) {
                value *= Operand();
            } else if (Take('/')) {
                value /= Operand();
            } else if (Take('%')) {
                // `fmod` keeps the sign of the left side: -7 % 3 is -1.
                value = std::fmod(value, Operand());
            } else {
                return value;
            }
        }
    }

    // A minus sign binds to the operand alone. A name followed by a bracket is a function; any
    // other name is a value whose whole text must be a number: "-5" will do, "3px" and "1+2" fail.
    double Operand() {
        if (Take('-')) {
            return -Operand();
        }
        if (Take('(')) {
            return Bracketed();
        }
        const std::string_view name = rest_.substr(0, NameLength(rest_));
        if (name.empty()) {
            return TakeNumber(rest_);
        }
        rest_.remove_prefix(name.size());
        if (Take('(')) {
            return Call(name, Bracketed());
        }
        const std::string text = scope_.Get(name, location_);
        std::string_view digits = text;
        const double value = TakeNumber(digits);
        if (!digits.empty()) {
            Fail();
        }
        return value;
    }

    double Bracketed() {
        const double value = Sum();
        if (!Take(')')) {
            Fail();
        }
        return value;
    }

    double TakeNumber(std::string_view& text) const {
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc()) {
            Fail();
        }
        text.remove_prefix(static_cast<size_t>(end - text.data()));
        return value;
    }

    double Call(std::string_view function, double argument) const {
        if (function == "sin") {
            return std::sin(argument * std::numbers::pi / 180);
        }
        if (function == "cos") {
            return std::cos(argument * std::numbers::pi / 180);
        }
        if (function == "floor") {
            return std::floor(argument);
        }
        Fail();
    }

    std::string_view text_;
    std::string_view rest_;
    const ValueScope& scope_;
    const AssetLocation& location_;
};

}  // namespace

void ValueScope::Set(std::string name, std::string value) {
    values_.emplace_back(std::move(name), std::move(value));
}

// The newest value of a name wins, and inner scopes come before outer ones. Constants come last
// and are read in a new scope without parameters, so they mean the same wherever they are used.
std::string ValueScope::Get(std::string_view name, const AssetLocation& location) const {
    for (const ValueScope* scope = this; scope; scope = scope->outer_) {
        for (auto entry = scope->values_.rbegin(); entry != scope->values_.rend(); ++entry) {
            if (entry->first == name) {
                return entry->second;
            }
        }
    }
    const AssetAttribute* constant = index_.FindConstant(name);
    if (!constant) {
        location.Fail(fmt::format("there is no parameter or constant '{}'", name));
    }
    if (constantDepth_ >= kMaxConstantDepth) {
        location.Fail(fmt::format("the constant '{}' is defined by itself", name));
    }
    ValueScope constants(index_);
    constants.constantDepth_ = constantDepth_ + 1;
    return constants.Substitute(constant->value, constant->location);
}

// Inserted text goes to `result` and is not searched again. With w set to 5, "a${w/2}b" becomes
// "a2.5b".
std::string ValueScope::Substitute(std::string_view text, const AssetLocation& location) const {
    std::string result;
    for (size_t dollar = text.find('$'); dollar != text.npos; dollar = text.find('$')) {
        result += text.substr(0, dollar);
        text.remove_prefix(dollar + 1);
        if (const size_t length = NameLength(text)) {
            result += Get(text.substr(0, length), location);
            text.remove_prefix(length);
        } else if (text.starts_with('{')) {
            const size_t close = text.find('}');
            if (close == text.npos) {
                location.Fail("'${' is not closed");
            }
            const std::string_view inner = text.substr(1, close - 1);
            // A plain name is inserted as it stands, so its value need not be a number. Braces
            // also mark where a name ends, as in "${size}px".
            const bool isName = NameLength(inner) == inner.size();
            result += isName ? Get(inner, location) : Expression(inner, *this, location).Evaluate();
            text.remove_prefix(close + 1);
        } else {
            // A dollar sign before neither a name nor a brace stands for itself: "$5" stays, and
            // "$$5" also gives "$5".
            result += '$';
            text.remove_prefix(text.starts_with('$') ? 1 : 0);
        }
        if (result.size() > kMaxTextLength) {
            location.Fail("the text grows too long");
        }
    }
    return result += text;
}

}  // namespace Tav
