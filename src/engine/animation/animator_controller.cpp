/*
 * Builds a controller from its XML element. An element that holds states becomes a layer; its
 * states read their clips, transitions and behaviours, and nested layers follow by recursion into
 * the same controller. States, triggers and parameters are kept as hashes of their names, while a
 * transition's target becomes an index into its own layer, so it cannot lead to another one.
 * Mistakes in the text end the reading through the element's `Fail`.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

#include "engine/resources/field_reader.h"
#include "runtime/base/format.h"
#include "runtime/base/parse.h"
#include "runtime/base/text.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

using Condition = AnimatorController::Condition;
using StateNames = std::vector<std::string>;

std::optional<int32_t> HashOf(const AssetElement& element, std::string_view attribute) {
    return element.Has(attribute) ? std::optional(HashText(element.Require(attribute))) : std::nullopt;
}

/// "name", "!name", or "name" with one of "above", "below", "is" and "not" and a number.
Condition ReadCondition(std::string_view text, const AssetElement& element) {
    using enum Condition::Test;
    constexpr std::pair<std::string_view, Condition::Test> kTests[] = {
        {"above", Greater}, {"below", Less}, {"is", Equal}, {"not", NotEqual}};

    const std::vector<std::string> words = Split(Trim(text), ' ');
    // A lone word is tested against the operand's default of 0: "armed" holds when the parameter
    // is not 0, "!armed" when it is. `negated` doubles as the number of characters to skip.
    if (words.size() == 1) {
        const bool negated = words[0].starts_with('!');
        return {HashText(words[0].substr(negated)), negated ? Equal : NotEqual};
    }
    for (const auto& [word, test] : kTests) {
        if (words.size() == 3 && words[1] == word) return {HashText(words[0]), test, Parse<float>(words[2])};
    }
    element.Fail(Format("'{0}' is not a condition", text));
}

AnimatorController::Transition ReadTransition(const AssetElement& element, const StateNames& names) {
    element.AllowOnly({"state", "on", "when", "after"});
    // The index fits the layer's `states` because `names` lists them in the order in which they
    // are read. Of two states with one name, the first is found.
    const auto target = std::ranges::find(names, element.Require("state"));
    if (target == names.end()) element.Fail(Format("There is no state '{0}'", element.Require("state")));

    AnimatorController::Transition transition{static_cast<size_t>(target - names.begin()),
                                              HashOf(element, "on")};
    if (element.Has("when")) {
        for (const std::string& text : Split(element.Require("when"), ',')) {
            transition.conditions.push_back(ReadCondition(text, element));
        }
    }
    // With neither trigger nor condition nothing else would hold the transition back, so it waits
    // for normalised time 1. An "after" overrides either default.
    const bool waitsForTheEnd = !transition.trigger && transition.conditions.empty();
    transition.exitTime = FieldReader().Get(element, "after", waitsForTheEnd ? 1.0f : 0.0f);
    return transition;
}

Ptr<StateMachineBehaviour> ReadBehaviour(const AssetElement& element) {
    const TypeInfo* type = TypeRegistry::Global().Find(element.name, TypeOf<StateMachineBehaviour>());
    if (!type) element.Fail(Format("'{0}' is not a state behaviour", element.name));
    const std::shared_ptr<void> behaviour = type->Create();
    const TypedPtr object{type, behaviour.get()};
    FieldReader().ReadFields(element, object);
    // Shares ownership of the created object but points at its behaviour part, which may lie at
    // another address.
    return {behaviour, static_cast<StateMachineBehaviour*>(object.Cast(TypeOf<StateMachineBehaviour>()))};
}

AnimatorController::State ReadState(const AssetElement& element, const StateNames& names) {
    element.AllowOnly({"name", "clip", "length", "loop", "speed", "time"});
    const FieldReader reader;
    AnimatorController::State state{.nameHash = HashText(element.Require("name")),
                                    .clip = element.Has("clip")
                                                ? reader.Get<Ptr<AnimationClip>>(element, "clip")
                                                : AnimationClip::Read(element),
                                    .speed = reader.Get(element, "speed", 1.0f),
                                    .timeParameter = HashOf(element, "time")};
    if (!state.clip) element.Fail("The state's clip is missing");
    // Tracks and events belong to a clip described in place, read above from this same element,
    // and are passed over here. Beside a "clip" attribute they are looked up as behaviours
    // instead.
    for (const AssetElement& child : element.children) {
        if (child.name == "To") {
            state.transitions.push_back(ReadTransition(child, names));
        } else if (element.Has("clip") || (child.name != "Track" && child.name != "Event")) {
            state.behaviours.push_back(ReadBehaviour(child));
        }
    }
    return state;
}

/// Reads the states of `element` as one layer, then the layers nested in it.
void ReadLayers(const AssetElement& element, AnimatorController& controller) {
    element.AllowOnly({});
    // Gathered before any state is read, so that a transition may name a state further down.
    StateNames names;
    for (const AssetElement& child : element.children) {
        if (child.name == "State") names.push_back(child.Require("name"));
    }
    // An index and not a reference, since nested layers grow the vector and may move its elements.
    // Taking the place first also puts this layer before the nested ones, wherever they are
    // written.
    const size_t index = controller.layers.size();
    if (!names.empty()) controller.layers.emplace_back();

    for (const AssetElement& child : element.children) {
        if (child.name == "State") {
            controller.layers[index].states.push_back(ReadState(child, names));
        } else if (child.name == "To") {
            // Without states there is no layer at `index`, but then `names` is empty and this call
            // fails before the next line is reached.
            AnimatorController::Transition transition = ReadTransition(child, names);
            controller.layers[index].fromAnyState.push_back(std::move(transition));
        } else if (child.name == "Parameter") {
            child.AllowOnly({"name", "value"});
            controller.defaults.emplace_back(HashText(child.Require("name")),
                                             FieldReader().Require<float>(child, "value"));
        } else if (child.name == "Layer") {
            ReadLayers(child, controller);
        } else {
            child.Fail(Format("A controller has no '{0}'", child.name));
        }
    }
}

}  // namespace

Ptr<AnimatorController> AnimatorController::Read(const AssetElement& element) {
    auto controller = Make<AnimatorController>();
    ReadLayers(element, *controller);
    return controller;
}

}  // namespace Tav
