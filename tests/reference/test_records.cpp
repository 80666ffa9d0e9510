/*
 * Sets up the record classes for the reference tests and supplies their helpers. The constructor
 * fills the type registry, the type ids and the code version, which loading and writing depend on.
 * Group builds XML text, LoadEntities parses it, and FailureOf turns an exception into text that a
 * test can compare.
 */
#include "test_records.h"

#include "reference/registration.h"
#include "reference/xml_reference_reader.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Testing {

// Runs again for every test against the same global registry, so repeated registration has to be
// accepted.
RecordsTest::RecordsTest() {
    TypeRegistry& types = TypeRegistry::Global();
    RegisterReferenceTypes(types);
    types.Enum<Shape>("Shape", {{"Round", Shape::Round}, {"Square", Shape::Square}});
    // As a property, seenAtLoad is known by name, but a record that tries to set it is refused.
    types.Class<PartRef, EntityRef>("PartRef").Member<&PartRef::next>("next").Property<&PartRef::seenAtLoad>(
        "seenAtLoad");
    types.Class<WheelRef, PartRef>("WheelRef");
    types.Class<KitRef, EntityRef>("KitRef")
        .Member<&KitRef::flag>("flag")
        .Member<&KitRef::count>("count")
        .Member<&KitRef::ratio>("ratio")
        .Member<&KitRef::text>("text")
        .Member<&KitRef::shape>("shape")
        .Member<&KitRef::date>("date")
        .Member<&KitRef::span>("span")
        .Member<&KitRef::other>("other")
        .Member<&KitRef::numbers>("numbers")
        .Member<&KitRef::words>("words")
        .Member<&KitRef::wheels>("wheels")
        .Member<&KitRef::price>("price")
        .Member<&KitRef::note>("note");

    // These ids are written into streams, and the binary tests expect 210 and 211 in literal
    // bytes.
    Creator::Register(0, TypeOf<PartRef>());
    Creator::Register(1, TypeOf<WheelRef>());
    Creator::Register(2, TypeOf<KitRef>());
    Creator::Register(210, TypeOf<ReferenceVersionRef>());
    Creator::Register(211, TypeOf<ReferenceContainer>());
    // Streams start with this value, which the tests repeat in bytes and as a signed decimal.
    GeneratedCodeVersion::SetVersion(static_cast<int64_t>(0xD0A1CC6D7F9CE651));
}

EntityDictionary RecordsTest::LoadEntities(const std::string& groups) {
    return XMLReferenceReader::CreateFromXML("<reference><table>" + groups + "</table></reference>",
                                             [this](const std::string& line) { logged.push_back(line); });
}

// Attributes are inserted without escaping, so callers supply the quotes and entities, or
// malformed text on purpose.
std::string RecordsTest::Group(const std::string& refClass, const std::vector<std::string>& records) {
    std::string xml = "<records refClass='" + refClass + "'>";
    for (const std::string& attributes : records) xml += "<record " + attributes + "/>";
    return xml + "</records>";
}

std::string FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        ExceptionInfo info = Inspect(std::current_exception());
        std::string messages = info.message;
        // Walks from the outermost error to its root cause.
        while (info.cause) {
            info = Inspect(info.cause);
            messages += " <- " + info.message;
        }
        return messages;
    }
    return "(no failure)";
}

}  // namespace Tav::Testing
