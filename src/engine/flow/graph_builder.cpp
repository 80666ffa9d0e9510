/*
 * Builds a graph by walking the script's elements depth first. BuildNode takes each node through
 * its loading steps and calls itself, by way of ReadElement for nodes that supply a value and
 * AppendStep for nodes that follow in the flow. Values are wired by giving an input port the
 * expression of its source, flow by adding a step's handler to an output's targets. The nodes are
 * kept with their locations, so that a last pass can tell them that the graph is complete and
 * still report a failure at the right line.
 */
#include "engine/flow/graph_builder.h"

#include "engine/flow/expression_parser.h"
#include "engine/flow/flow_graph.h"
#include "engine/resources/field_reader.h"
#include "engine/resources/resource_system.h"
#include "runtime/base/parse.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

/// `<Port name="0">` stands for a port whose name cannot be an element's.
std::string_view PortNameOf(const AssetElement& element) {
    return element.name == "Port" ? element.Require("name") : element.name;
}

/// Where any type will do, a literal is a truth value or a number if it can be.
Value GuessLiteral(const std::string& text) {
    if (const auto truth = TryParse<bool>(text)) return Value::From(*truth);
    // Tried before the fraction, because "3" would pass as a float too: "3" becomes the int 3,
    // "3.5" a float, and "abc" falls through to text.
    if (const auto whole = TryParse<int>(text)) return Value::From(*whole);
    if (const auto number = TryParse<float>(text)) return Value::From(*number);
    return Value::From(text);
}

// Good for one script, since the graph and the list of written nodes are made with the builder and
// not reset.
class GraphBuilder {
public:
    Ptr<FlowGraph> Build(const AssetElement& script) {
        script.AllowOnly({});
        for (const AssetElement& element : script.children) {
            BuildNode(element);
        }
        // Runs after the whole tree is built, so a node can look up an id that is written further
        // down. Parents come before the nodes inside them, as BuildNode lists a node before it
        // goes deeper.
        for (const auto& [node, location] : written_) {
            AtLocation(location, [&] { node->OnGraphBuilt(); });
        }
        return graph_;
    }

private:
    FlowNode& BuildNode(const AssetElement& element) {
        // The order matters. Settings come before RegisterPorts, so that the ports may depend on
        // them, and the ports must exist before anything is connected. The id is given after the
        // inputs and before the outputs: a node's own inputs cannot refer to it by name, but the
        // steps inside it can.
        return AtLocation(element.location, [&]() -> FlowNode& {
            FlowNode& node = graph_->AddNode(element.name);
            written_.emplace_back(&node, element.location);
            const std::vector<const AssetAttribute*> inputs = ReadSettings(element, node);
            node.RegisterPorts();
            ConnectInputs(element, inputs, node);
            node.OnInputsConnected();
            if (const AssetAttribute* id = element.FindAttribute("id")) {
                graph_->NameNode(node, id->value);
            }
            ConnectOutputs(element, node);
            return node;
        });
    }

    /// Returns the attributes that are left for the value inputs.
    static std::vector<const AssetAttribute*> ReadSettings(const AssetElement& element, FlowNode& node) {
        // The fields are looked up on the kind that was created, not on FlowNode. The returned
        // pointers lead into `element`, which has to outlive them. An "id" is left out here,
        // unless the kind has a field of that name.
        const TypedPtr object = TypedPtrTo(node).MostDerived();
        std::vector<const AssetAttribute*> others;
        for (const AssetAttribute& attribute : element.attributes) {
            if (FindAssetField(*object.type, attribute.name)) {
                FieldReader().ReadField(attribute, object);
            } else if (attribute.name != "id") {
                others.push_back(&attribute);
            }
        }
        return others;
    }

    void ConnectInputs(const AssetElement& element, const std::vector<const AssetAttribute*>& attributes,
                       FlowNode& node) {
        // Sources are applied in the order attributes, text, child elements. Each replaces the
        // expression of its port, so a child element wins over an attribute for the same input.
        for (const AssetAttribute* attribute : attributes) {
            ValuePort* port = FindPort(node.valueInputs, attribute->name);
            if (!port) {
                attribute->location.Fail(fmt::format("{} has no input '{}'", element.name, attribute->name));
            }
            AtLocation(attribute->location, [&] { Connect(*port, ReadAttribute(*attribute, *port->type)); });
        }
        if (!Trim(element.text).empty()) {
            if (node.valueInputs.empty()) {
                element.Fail(fmt::format("{} takes no value", element.name));
            }
            // Text inside the element belongs to the input that was registered first.
            Connect(node.valueInputs.front(), ParseExpression(element.text, *graph_));
        }
        for (const AssetElement& child : element.children) {
            // A child that matches no input is passed over here. ConnectOutputs takes it as an
            // output or a step, or fails.
            if (ValuePort* port = FindPort(node.valueInputs, PortNameOf(child))) {
                AtLocation(child.location, [&] { Connect(*port, ReadElement(child, *port->type)); });
            }
        }
    }

    static void Connect(ValuePort& input, Expression source) {
        // An input that takes anything takes a call without a result too.
        const bool takesAnything = input.type->kind == TypeKind::Any;
        input.expression = takesAnything ? std::move(source) : Coerce(std::move(source), *input.type);
    }

    Expression ReadAttribute(const AssetAttribute& attribute, const TypeInfo& type) {
        const std::string_view text = Trim(attribute.value);
        // Braces mark an expression: "{1 + 2}" has 7 characters, and the 5 after the first give "1
        // + 2". Without them the value is a literal.
        if (text.starts_with('{') && text.ends_with('}')) {
            return ParseExpression(text.substr(1, text.size() - 2), *graph_);
        }
        if (type.kind == TypeKind::Any) {
            return Expression::Constant(GuessLiteral(attribute.value));
        }
        // The text is parsed once, at load, straight into the storage of a default value, so that
        // a malformed literal fails at the attribute.
        Value literal = Value::Default(type);
        FieldReader().Parse(attribute.value, {&type, literal.MutableAddress()}, attribute.location);
        return Expression::Constant(std::move(literal));
    }

    /// An element named after an input holds an expression, a node, or the fields of a constant.
    Expression ReadElement(const AssetElement& element, const TypeInfo& type) {
        if (!Trim(element.text).empty()) {
            return ParseExpression(element.text, *graph_);
        }
        // A single child named like a node kind is taken for a node, even if the input's type has
        // a field of that name.
        if (element.children.size() == 1 && IsFlowNodeKind(element.children.front().name)) {
            // The source joins the graph like any other node and gets its hooks, but no flow
            // output leads to it from here. Its first value output is what the input reads.
            const FlowNode& source = BuildNode(element.children.front());
            if (source.valueOutputs.empty()) {
                element.Fail(fmt::format("{} has no value", element.children.front().name));
            }
            return source.valueOutputs.front().expression;
        }
        Value constant = Value::Default(type);
        FieldReader().Read(element, {&type, constant.MutableAddress()});
        return Expression::Constant(std::move(constant));
    }

    /// Steps directly inside a node hang on its first flow output.
    void ConnectOutputs(const AssetElement& element, FlowNode& node) {
        FlowOutput* body = node.flowOutputs.empty() ? nullptr : &node.flowOutputs.front();
        for (const AssetElement& child : element.children) {
            const std::string_view name = PortNameOf(child);
            // Already connected by ConnectInputs. An input's name therefore goes before an
            // output's, and a port's name before a node kind.
            if (FindPort(node.valueInputs, name)) {
                continue;
            }
            if (FlowOutput* output = FindPort(node.flowOutputs, name)) {
                for (const AssetElement& step : child.children) {
                    // Each step moves the end of the chain, so the next one hangs on what
                    // AppendStep returned and not on the port itself.
                    output = AppendStep(*output, step);
                }
            } else if (body && IsFlowNodeKind(child.name)) {
                body = AppendStep(*body, child);
            } else {
                child.Fail(
                    fmt::format("'{}' is neither a port of {} nor a step inside it", name, element.name));
            }
        }
    }

    /// Returns the output on which the step after this one hangs.
    FlowOutput* AppendStep(FlowOutput& previous, const AssetElement& step) {
        FlowNode& node = BuildNode(step);
        if (node.flowInputs.empty()) {
            step.Fail(fmt::format("{} has no flow input, so it cannot be a step", step.name));
        }
        // The step's first flow input is the one that is called. Without a continuation the next
        // step joins the same targets: for steps A and B the list becomes A, B, and B runs once
        // A's handler has returned.
        previous.targets.push_back(node.flowInputs.front().handler);
        FlowOutput* next = node.continuation();
        return next ? next : &previous;
    }

    Ptr<FlowGraph> graph_ = Make<FlowGraph>();
    std::vector<std::pair<FlowNode*, AssetLocation>> written_;
};

}  // namespace

Ptr<FlowGraph> BuildFlowGraph(const AssetElement& script) {
    return GraphBuilder().Build(script);
}

}  // namespace Tav
