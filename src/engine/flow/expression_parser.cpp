/*
 * Turns the text of an expression into an `Expression` in one pass, without a syntax tree in
 * between. Each method takes what it understands from the front of `rest_` and returns the
 * combined result. Names are resolved against the graph during parsing, so a node must exist
 * before a text refers to it, and calling a node kind adds a new node to that graph. Bad syntax
 * raises a `FormatException`, an unknown name an `ArgumentException`.
 */
#include "engine/flow/expression_parser.h"

#include <cctype>

#include "engine/flow/flow_graph.h"
#include "engine/flow/operations.h"
#include "runtime/base/format.h"
#include "runtime/base/parse.h"
#include "runtime/base/text.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

using namespace FlowOperations;

bool IsDigit(char c) {
    // The cast matters because `std::isdigit` is undefined for negative values, which a plain
    // `char` may have.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

/// Recursive descent, one method for each level of precedence, the loosest first.
class Parser {
public:
    Parser(std::string_view text, FlowGraph& graph) : text_(text), rest_(text), graph_(graph) {}

    Expression ParseWhole() {
        Expression expression = ParseOr();
        // `ParseOr` stops at the first thing it cannot use, so "1 2" gets here with "2" left over.
        if (!Trim(rest_).empty()) {
            FailExpecting("the end");
        }
        return expression;
    }

private:
    using Combine = Expression (*)(std::string_view, Expression, Expression);

    Expression ParseOr() { return ParseChain({"or"}, &Parser::ParseAnd, &Logic); }
    Expression ParseAnd() { return ParseChain({"and"}, &Parser::ParseNot, &Logic); }
    // Looser than comparison: `not a == b` means `not (a == b)`. The recursion allows `not not a`.
    Expression ParseNot() { return Accept("not") ? Not(ParseNot()) : ParseComparison(); }
    Expression ParseComparison() {
        // The two-character tokens must precede "<" and ">", or `a <= b` would match "<" and
        // stumble over the "=".
        return ParseChain({"==", "!=", "<=", ">=", "<", ">"}, &Parser::ParseSum, &Compare);
    }
    Expression ParseSum() { return ParseChain({"+", "-"}, &Parser::ParseProduct, &Arithmetic); }
    Expression ParseProduct() { return ParseChain({"*", "/"}, &Parser::ParseSigned, &Arithmetic); }
    Expression ParseSigned() {
        // Negation is subtraction from 0. The operand goes through `ParseAccess`, so `-a.b`
        // negates `a.b`, and `2 - -3` becomes 2 - (0 - 3) = 5.
        return Accept("-") ? Arithmetic("-", Expression::Constant(Value::From(0)), ParseSigned())
                           : ParseAccess();
    }

    Expression ParseChain(std::initializer_list<std::string_view> operations,
                          Expression (Parser::*parseOperand)(), Combine combine) {
        Expression left = (this->*parseOperand)();
        while (true) {
            // `Accept` consumes the token it matches, so the search itself moves past the
            // operator, and the order of the list decides between tokens that start alike.
            const auto found = std::ranges::find_if(operations, [&](auto token) { return Accept(token); });
            if (found == operations.end()) {
                return left;
            }
            // Folding into `left` makes operators group from the left: `10 - 4 - 3` first becomes
            // 6 and then 3.
            left = combine(*found, std::move(left), (this->*parseOperand)());
        }
    }

    Expression ParseAccess() {
        Expression value = ParseAtom();
        while (true) {
            if (Accept("[")) {
                value = Index(std::move(value), ParseOr());
                Expect("]");
            } else if (Accept(".")) {
                const std::string name = ExpectName();
                // Parentheses choose the overload with arguments, even when they are empty:
                // `a.size()` passes an empty list, `a.size` passes none.
                value = Accept("(") ? Member(std::move(value), name, ParseItems(")"))
                                    : Member(std::move(value), name);
            } else {
                return value;
            }
        }
    }

    Expression ParseAtom() {
        if (Accept("(")) {
            Expression inner = ParseOr();
            Expect(")");
            return inner;
        }
        if (Accept("[")) {
            return List(ParseItems("]"));
        }
        if (Accept("'")) {
            // Takes spaces as they are and knows no escape, so the text cannot contain a quote. If
            // the closing one is missing, this runs to the end and `Expect` throws.
            const std::string text = TakeWhile([](char c) { return c != '\''; });
            Expect("'");
            Expression quoted = Expression::Constant(Value::From(text));
            // Keeps the text beside the constant, so that `Coerce` can parse it as another type
            // once the wanted one is known.
            quoted.quotedText = text;
            return quoted;
        }
        if (!rest_.empty() && IsDigit(rest_.front())) {
            const std::string digits = TakeWhile([](char c) { return IsDigit(c) || c == '.'; });
            // "12" becomes an int and "1.5" a float. A sign never gets here, as `ParseSigned`
            // takes it.
            const bool isWhole = digits.find('.') == digits.npos;
            return Expression::Constant(isWhole ? Value::From(Parse<int>(digits))
                                                : Value::From(Parse<float>(digits)));
        }
        const std::string name = ExpectName();
        if (name == "true" || name == "false") {
            return Expression::Constant(Value::From(name == "true"));
        }
        return Accept("(") ? ParseCall(name) : ParseNodeOutput(name);
    }

    /// `id.port`, or the first output of the node if what follows its id is no port.
    Expression ParseNodeOutput(const std::string& id) {
        FlowNode* node = graph_.FindNode(id);
        if (!node) {
            throw ArgumentException(Format("nothing before this has the id '{0}'", id));
        }
        // Remembered because looking for a port consumes the dot and the name. If `player.health`
        // names no port, going back lets `ParseAccess` read `.health` as a member of the node's
        // first output.
        const std::string_view afterId = rest_;
        if (const ValuePort* port = Accept(".") ? FindPort(node->valueOutputs, ExpectName()) : nullptr) {
            return port->expression;
        }
        rest_ = afterId;
        return FirstOutput(*node, id);
    }

    // The order of the checks is the order of precedence: built-in functions hide node kinds of
    // the same name, and those hide structs.
    Expression ParseCall(const std::string& name) {
        if (name == "count") {
            return Count(ParseArguments(name, 1, 1).front());
        }
        if (name == "min" || name == "max") {
            const std::vector<Expression> arguments = ParseArguments(name, 2, 2);
            return Arithmetic(name, arguments[0], arguments[1]);
        }
        if (IsFlowNodeKind(name)) {
            return ParseNodeCall(name);
        }
        const TypeInfo* type = TypeRegistry::Global().Find(name);
        if (!type || type->kind != TypeKind::Class || !type->CanCreate() || !type->CanCopy()) {
            throw ArgumentException(Format("there is no function, node or struct called {0}", name));
        }
        return Construct(*type, ParseFields());
    }

    Expression ParseNodeCall(const std::string& kind) {
        FlowNode& node = graph_.AddNode(kind);
        // The ports must exist before the arguments are parsed, since they give the number and
        // types of inputs. Arguments go to inputs in the order these were added, and inputs left
        // over keep the expression they have.
        node.RegisterPorts();
        std::vector<Expression> arguments = ParseArguments(kind, 0, node.valueInputs.size());
        for (size_t i = 0; i < arguments.size(); ++i) {
            node.valueInputs[i].expression = Coerce(std::move(arguments[i]), *node.valueInputs[i].type);
        }
        // Must come before the output is taken, as nodes such as `ForEach` add their value outputs
        // only here.
        node.OnInputsConnected();
        return FirstOutput(node, kind);
    }

    static Expression FirstOutput(const FlowNode& node, const std::string& name) {
        if (node.valueOutputs.empty()) {
            throw ArgumentException(Format("{0} has no value", name));
        }
        return node.valueOutputs.front().expression;
    }

    std::vector<Expression> ParseArguments(const std::string& function, size_t least, size_t most) {
        std::vector<Expression> arguments = ParseItems(")");
        if (arguments.size() < least || arguments.size() > most) {
            throw ArgumentException(Format("{0} takes {1} arguments", function, most));
        }
        return arguments;
    }

    std::vector<Expression> ParseItems(std::string_view closer) {
        std::vector<Expression> items;
        ParseSeparated(closer, [&] { items.push_back(ParseOr()); });
        return items;
    }

    std::vector<NamedExpression> ParseFields() {
        std::vector<NamedExpression> fields;
        ParseSeparated(")", [&] {
            std::string name = ExpectName();
            Expect("=");
            fields.push_back({std::move(name), ParseOr()});
        });
        return fields;
    }

    void ParseSeparated(std::string_view closer, const std::function<void()>& parseItem) {
        // Allows an empty list. After a comma an item is required, so `(1,)` fails.
        if (Accept(closer)) {
            return;
        }
        do {
            parseItem();
        } while (Accept(","));
        Expect(closer);
    }

    /// Skips white space, also when the token is not there. A word counts only if it ends there.
    bool Accept(std::string_view token) {
        SkipSpace();
        // The token must not be empty, as its last character is read. "or" is refused in front of
        // "order" because "d" follows, while symbols such as "<" are exempt from this test.
        const bool runsOn = IsNameCharacter(token.back()) && rest_.size() > token.size() &&
                            IsNameCharacter(rest_[token.size()]);
        if (!rest_.starts_with(token) || runsOn) {
            return false;
        }
        rest_.remove_prefix(token.size());
        return true;
    }

    void Expect(std::string_view token) {
        if (!Accept(token)) {
            FailExpecting(token);
        }
    }

    std::string ExpectName() {
        SkipSpace();
        std::string name = TakeWhile(IsNameCharacter);
        if (name.empty()) {
            FailExpecting("a name");
        }
        return name;
    }

    void SkipSpace() {
        TakeWhile([](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    }

    std::string TakeWhile(bool (*belongs)(char)) {
        std::string taken(rest_.begin(), std::ranges::find_if_not(rest_, belongs));
        rest_.remove_prefix(taken.size());
        return taken;
    }

    [[noreturn]] void FailExpecting(std::string_view what) const {
        // What has been consumed is the whole text less the length of the rest, so "(1 + 2"
        // reports: expected ) after "(1 + 2".
        throw FormatException(
            Format("expected {0} after \"{1}\"", what, Trim(text_.substr(0, text_.size() - rest_.size()))));
    }

    std::string_view text_;
    std::string_view rest_;
    FlowGraph& graph_;
};

}  // namespace

Expression ParseExpression(std::string_view text, FlowGraph& graph) {
    return Parser(text, graph).ParseWhole();
}

}  // namespace Tav
