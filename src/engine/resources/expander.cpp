/*
 * Turns a definition as written into a plain element tree with values, conditions, repeats and
 * uses worked out. Definition sets up a scope from the library's and the definition's own
 * parameters; Element then copies the tree, and AddChild decides whether and how a child goes in.
 * A `use` leads through LayOverBase to Definition again for the used asset, and the user's content
 * is merged over the result. Arguments travel down that chain as pointers, and a parameter that
 * takes one marks it. The step and depth counters cover the whole expansion.
 */
#include "engine/resources/expander.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/resources/substitution.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

// Stops an asset that uses itself before the recursion exhausts the stack.
constexpr int kMaxDepth = 100;
// Stops wide growth at little depth: three nested repeats of 100 would make 1,000,000 turns.
constexpr int kMaxSteps = 200'000;

/// An attribute of an element that uses a definition. What no parameter claims overrides a field instead.
struct Argument {
    AssetAttribute attribute;
    bool isClaimed = false;
};

/// Outermost user first: a variant hands its user's arguments on to the definition it is a variant of.
using Arguments = std::vector<Argument*>;

bool IsTrue(std::string_view text) {
    // Other text counts as true, "no" and "False" included.
    return !text.empty() && text != "false" && text != "0";
}

bool DescribesNode(std::string_view kind) {
    return kind == "Template" || kind == "Scene" || kind == "Node";
}

class Expander {
public:
    Expander(const AssetIndex& index, const ComponentSchema& schema)
        : index_(index), schema_(schema), merger_(schema) {}

    AssetElement Definition(const AssetDefinition& definition, Arguments arguments, bool holdsNodes) {
        // A fresh scope: the used definition gets its arguments but not the values around its
        // user.
        ValueScope scope(index_);
        // Set in written order, so that a value is substituted with what was set before it. The
        // definition's own parameters follow the file's.
        for (const AssetAttribute& param : definition.library->params) {
            scope.Set(param.name, scope.Substitute(param.value, param.location));
        }
        for (const AssetElement& child : definition.element->children) {
            if (child.name == "Params") {
                BindParameters(child, arguments, scope);
            }
        }
        return Element(*definition.element, scope, {holdsNodes, true}, std::move(arguments));
    }

private:
    struct Role {
        bool holdsNodes;  ///< Its children are components and nodes.
        bool isDefinition;
    };

    static void BindParameters(const AssetElement& params, Arguments& arguments, ValueScope& scope) {
        for (const AssetAttribute& param : params.attributes) {
            const Argument* given = nullptr;
            // Takes out every argument of this name but uses the first. If a user gives size="3"
            // to a variant without such a parameter, and the variant gives size="2" to its base,
            // the base gets 3, as outer arguments stand first.
            std::erase_if(arguments, [&](Argument* argument) {
                if (argument->attribute.name != param.name) {
                    return false;
                }
                given = given ? given : argument;
                return argument->isClaimed = true;
            });
            // A given value was substituted in its user's scope already; just the default belongs
            // to this one.
            scope.Set(param.name,
                      given ? given->attribute.value : scope.Substitute(param.value, param.location));
        }
    }

    void CountStep(const AssetElement& written) {
        if (++steps_ > kMaxSteps || depth_ > kMaxDepth) {
            written.Fail("the asset uses itself, or grows too large");
        }
    }

    AssetElement Element(const AssetElement& written, const ValueScope& scope, Role role,
                         Arguments outer = {}) {
        ++depth_;
        CountStep(written);
        AssetElement own;
        own.name = written.name;
        own.location = written.location;
        own.text = scope.Substitute(written.text, written.location);
        for (const auto& [name, value, location] : written.attributes) {
            // Conditions are AddChild's concern, and a definition's name is part of its path, not
            // a field.
            if (name != "if" && name != "unless" && !(role.isDefinition && name == "name")) {
                own.attributes.push_back({name, scope.Substitute(value, location), location});
            }
        }
        for (const AssetElement& child : written.children) {
            if (!role.isDefinition || child.name != "Params") {
                AddChild(child, scope, role.holdsNodes, own.children);
            }
        }
        // The value is substituted by now, so a parameter can choose the asset.
        if (const std::optional<AssetAttribute> use = TakeAttribute(own, "use")) {
            own = LayOverBase(std::move(own), *use, role, std::move(outer));
        } else if (own.name != "Override") {
            // An Override keeps its dotted names, since they must be resolved against the target
            // it will be merged into.
            ResolveDottedAttributes(own, role);
        }
        --depth_;
        return own;
    }

    bool IsNodeElement(const AssetElement& element, Role role) const {
        return role.holdsNodes && !schema_.IsComponent(element.name);
    }

    void ResolveDottedAttributes(AssetElement& element, Role role) const {
        for (AssetAttribute& attribute : std::exchange(element.attributes, {})) {
            if (attribute.name.find('.') == std::string::npos) {
                element.attributes.push_back(std::move(attribute));
            } else {
                merger_.SetAttribute(element, std::move(attribute), IsNodeElement(element, role));
            }
        }
    }

    AssetElement LayOverBase(AssetElement own, const AssetAttribute& use, Role role, Arguments arguments) {
        std::vector<Argument> given;
        for (AssetAttribute& attribute : std::exchange(own.attributes, {})) {
            given.push_back({std::move(attribute)});
        }
        // Pointers are taken once `given` has its full size, since growth would move the
        // arguments. They go behind the outer ones, which win.
        for (Argument& argument : given) {
            arguments.push_back(&argument);
        }

        const bool isNode = IsNodeElement(own, role);
        const AssetDefinition& used = FindUsed(use, isNode ? "Template" : own.name);
        AssetElement base = Definition(used, std::move(arguments), isNode);
        base.name = own.name;
        base.location = own.location;
        // The node takes the definition's name by default. This comes before the merge, so that a
        // name of its own replaces it.
        if (own.name == "Node") {
            base.attributes.push_back({"name", used.element->Require("name"), own.location});
        }
        for (Argument& argument : given) {
            // What a parameter took, here or further down the chain, must not be set as a field
            // too.
            if (!argument.isClaimed) {
                own.attributes.push_back(std::move(argument.attribute));
            }
        }
        if (!isNode && IsFieldName(own.name)) {
            // A nested definition adds to the asset it uses, as one in a library does.
            own.attributes.push_back({"append", "true", own.location});
        }
        // Asked before `own` is moved from. A definition keeps the slot for its users; a plain use
        // closes it unless it brings a slot itself.
        const bool keepsSlot = role.isDefinition || ElementMerger::HasSlot(own);
        merger_.Merge(base, std::move(own), isNode);
        if (isNode && !keepsSlot) {
            ElementMerger::RemoveSlots(base);
        }
        return base;
    }

    static bool IsFieldName(std::string_view name) { return name[0] < 'A' || name[0] > 'Z'; }

    /// A definition of the user's own kind, or a preset, at the nearest path that has one; else of any kind.
    const AssetDefinition& FindUsed(const AssetAttribute& use, std::string_view kind) const {
        // In a library with the folder "Props/", "Crate" is tried as "Props/Crate", "Crate" and
        // "Scenes/Crate". At each path the wanted kind comes before Preset.
        std::vector<std::string> paths = index_.Candidates(use.value, use.location);
        paths.push_back(std::string(kSceneFolder) + use.value);
        for (const std::string& path : paths) {
            for (const std::string_view wanted : {kind, std::string_view("Preset")}) {
                if (const AssetDefinition* definition = index_.FindDefinition(path, wanted)) {
                    return *definition;
                }
            }
        }
        // Reached when no path has the kind or a Preset. The index makes a list just when it adds
        // to it, so front() exists.
        for (const std::string& path : paths) {
            if (const auto found = index_.definitions().find(path); found != index_.definitions().end()) {
                return found->second.front();
            }
        }
        use.location.Fail(fmt::format("there is no asset '{}' to use", use.value));
    }

    void AddChild(const AssetElement& written, const ValueScope& scope, bool inNode,
                  std::vector<AssetElement>& into) {
        // Judged before expansion, so the `use` of an element left out is not looked up.
        if (!IsWanted(written, scope)) {
            return;
        }
        if (written.name == "Repeat") {
            Repeat(written, scope, inNode, into);
        } else if (written.name == "Include") {
            written.Require("use");
            // Expanded as a definition so that its slots are kept. Just the children are passed
            // on, straight into the parent's list.
            AssetElement included = Element(written, scope, {inNode, true});
            std::ranges::move(included.children, std::back_inserter(into));
        } else if (inNode && written.Has("name") && schema_.IsComponent(written.name) &&
                   !schema_.HasField(written.name, "name")) {
            // The component stands for a node here, so its children are expanded as components and
            // nodes before WrapInNode sorts them.
            into.push_back(merger_.WrapInNode(Element(written, scope, {true, false})));
        } else {
            // An Override in a node holds nodes because its content goes over a node, while a
            // component's children are data.
            const bool holdsNodes = inNode && (written.name == "Node" || written.name == "Override");
            into.push_back(Element(written, scope, {holdsNodes, false}));
        }
    }

    static bool IsWanted(const AssetElement& written, const ValueScope& scope) {
        const AssetAttribute* condition = written.FindAttribute("if");
        const AssetAttribute* exception = written.FindAttribute("unless");
        return (!condition || IsTrue(scope.Substitute(condition->value, condition->location))) &&
               (!exception || !IsTrue(scope.Substitute(exception->value, exception->location)));
    }

    void Repeat(const AssetElement& repeat, const ValueScope& scope, bool inNode,
                std::vector<AssetElement>& into) {
        repeat.AllowOnly({"count", "each", "as", "index", "if", "unless"});
        const std::vector<std::string> values = RepeatedValues(repeat, scope);
        ++depth_;
        for (size_t i = 0; i < values.size(); ++i) {
            // Counts turns, so that a repeat with no children is limited as well.
            CountStep(repeat);
            ValueScope inner(&scope);
            inner.Set(repeat.Has("index") ? repeat.Require("index") : "i", std::to_string(i));
            inner.Set(repeat.Has("as") ? repeat.Require("as") : "item", values[i]);
            for (const AssetElement& child : repeat.children) {
                AddChild(child, inner, inNode, into);
            }
        }
        --depth_;
    }

    static std::vector<std::string> RepeatedValues(const AssetElement& repeat, const ValueScope& scope) {
        std::vector<std::string> values;
        if (repeat.Has("each")) {
            for (const std::string& value :
                 Split(scope.Substitute(repeat.Require("each"), repeat.location), ';')) {
                // "a; b;;c" gives a, b and c. When "each" is present, "count" is not read.
                if (!Trim(value).empty()) {
                    values.emplace_back(Trim(value));
                }
            }
            return values;
        }
        const std::string text = scope.Substitute(repeat.Require("count"), repeat.location);
        // Stays -1 for empty text and for a number too large for int, where from_chars leaves it
        // alone. The end check catches "3x".
        int count = -1;
        const char* end = std::from_chars(text.data(), text.data() + text.size(), count).ptr;
        if (end != text.data() + text.size() || count < 0 || count > kMaxSteps) {
            repeat.Fail(fmt::format("'{}' is not a count", text));
        }
        for (int i = 0; i < count; ++i) {
            values.push_back(std::to_string(i));
        }
        return values;
    }

    const AssetIndex& index_;
    const ComponentSchema& schema_;
    ElementMerger merger_;
    int depth_ = 0;
    int steps_ = 0;
};

}  // namespace

AssetElement ExpandDefinition(const AssetDefinition& definition, const AssetIndex& index,
                              const ComponentSchema& schema) {
    // No arguments are given here, so the parameters take their defaults.
    return Expander(index, schema).Definition(definition, {}, DescribesNode(definition.kind()));
}

}  // namespace Tav
