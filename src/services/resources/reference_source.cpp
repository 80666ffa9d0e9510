/*
 * Gathers the records of all "Records" definitions, checks them against reflection and can write
 * them out as one XML document. ReadReferenceRecords expands each definition, and CheckRecord
 * tests each record in it before its id is claimed. Attempt wraps these steps and decides whether
 * a fault ends the reading or is only reported. BuildReferenceXml reads without a handler, so a
 * single fault prevents the document.
 */
#include "services/resources/reference_source.h"

#include <set>

#include "content/registration/serialization_initializer.h"
#include "engine/resources/resource_system.h"
#include "reference/entity_ref.h"
#include "runtime/base/format.h"
#include "runtime/base/ordered_map.h"
#include "runtime/base/text.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

using FailureHandler = std::function<void(const AssetException&)>;

/// False if it failed, and the handler was told. Without a handler it throws.
bool Attempt(const FailureHandler& onFailure, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const AssetException& failure) {
        if (!onFailure) throw;
        onFailure(failure);
        return false;
    }
}

// A fault of the record itself leaves this function as an exception and costs the whole record. A
// fault of an attribute is caught one level deeper and, with a handler, costs only that attribute.
void CheckRecord(AssetElement& record, const FailureHandler& onFailure) {
    const TypeInfo* type = TypeRegistry::Global().Find(record.name, TypeOf<EntityRef>());
    if (!type) record.Fail(Format("'{0}' is not a class of record", record.name));
    if (!record.children.empty()) record.Fail("A record has only attributes");
    std::erase_if(record.attributes, [&](const AssetAttribute& attribute) {
        return !Attempt(onFailure, [&] {
            const MemberInfo* member = type->FindMember(attribute.name);
            if (!member || !member->CanWrite())
                attribute.location.Fail(Format("{0} has no member '{1}'", record.name, attribute.name));
        });
    });
}

std::string Escape(std::string_view text) {
    // The ampersand goes first. If it went last, "<" would become "&lt;" and then "&amp;lt;".
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "&", "&amp;"), "<", "&lt;"), "\"", "&quot;");
}

}  // namespace

std::vector<AssetElement> ReadReferenceRecords(const FailureHandler& onFailure) {
    Kel::SerializationInitializer::Init();
    const ResourceSystem& resources = GetModule<ResourceSystem>();
    std::vector<AssetElement> records;
    // Shared by all definitions and classes, so two records of different classes cannot have the
    // same id either.
    std::set<std::string> ids;
    for (const auto& entry : resources.index().definitions()) {
        const AssetDefinition* definition = resources.index().FindDefinition(entry.first, "Records");
        if (!definition) continue;
        AssetElement group;
        // If the expansion fails and is reported, the group stays empty and the loop below does
        // nothing.
        Attempt(onFailure, [&] { group = resources.Expand(*definition); });
        for (AssetElement& record : group.children) {
            Attempt(onFailure, [&] {
                CheckRecord(record, onFailure);
                if (!ids.insert(record.Require("id")).second)
                    record.Fail(Format("The id '{0}' is taken", record.Require("id")));
                // Reached only after every check has passed, since a failure above jumps out of
                // the step.
                records.push_back(std::move(record));
            });
        }
    }
    return records;
}

std::string BuildReferenceXml() {
    OrderedMap<std::string, std::string> linesByClass;
    for (const AssetElement& record : ReadReferenceRecords()) {
        // The first record of a class creates its empty text; later ones append to it, in the
        // order they were read.
        std::string& lines = linesByClass[record.name];
        lines += "  <record";
        for (const AssetAttribute& attribute : record.attributes)
            lines += Format(" {0}=\"{1}\"", attribute.name, Escape(attribute.value));
        lines += "/>\n";
    }
    std::string xml = "<reference><table>\n";
    for (const auto& [className, lines] : linesByClass)
        xml += Format(" <records refClass=\"{0}\">\n{1} </records>\n", className, lines);
    return xml + "</table></reference>\n";
}

}  // namespace Tav
