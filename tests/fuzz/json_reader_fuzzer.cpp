// Any text either decodes, and then encodes, or fails with one of our exceptions. Seeds: seeds/json_reader.
#include "foundation/json/json_codec.h"
#include "runtime/base/date_time.h"
#include "runtime/base/decimal.h"
#include "runtime/base/stream.h"
#include "runtime/reflection/type_registry.h"

namespace {

using namespace Tav;

enum class Tone { Low, High };

// Its children are nodes again, so input can nest to some depth, and the map with number keys and
// optional values exercises further conversions.
struct Node {
    virtual ~Node() = default;

    std::vector<Ptr<Node>> children;
    OrderedMap<int16_t, std::optional<double>> weights;
    Value any;
};

// Registered with Node as its base, so it can stand wherever a node pointer is expected. Its
// fields add one kind of value after another: enum, decimal, date set, fixed array.
struct Leaf : Node {
    float real = 0;
    uint64_t count = 0;
    char16_t letter = u'a';
    Decimal price;
    Tone tone = Tone::Low;
    OrderedSet<DateTime> days;
    std::array<std::string, 2> pair;
};

// A member added to either struct needs a line here as well.
void RegisterNodes(TypeRegistry& types) {
    types.Enum<Tone>("Tone", {{"Low", Tone::Low}, {"High", Tone::High}});
    types.Class<Node>("Node")
        .Member<&Node::children>("children")
        .Member<&Node::weights>("weights")
        .Member<&Node::any>("any");
    types.Class<Leaf, Node>("Leaf")
        .Member<&Leaf::real>("real")
        .Member<&Leaf::count>("count")
        .Member<&Leaf::letter>("letter")
        .Member<&Leaf::price>("price")
        .Member<&Leaf::tone>("tone")
        .Member<&Leaf::days>("days")
        .Member<&Leaf::pair>("pair");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RegisterNodes(TypeRegistry::Global());
    // Built on the first input and reused, which keeps later runs fast.
    static JSONCodec codec({.converters = {Make<IListConverter>()}, .ignoreUnknownIVars = true});
    try {
        // An exception of another type escapes the handler and ends the run, which the fuzzer
        // reports as a finding.
        codec.Encode(codec.Decode<Ptr<Node>>(AsText({data, size})));
    } catch (const Exception&) {
        // Refusing bad input is the expected outcome.
    }
    return 0;
}
