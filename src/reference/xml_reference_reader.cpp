/*
 * Builds reference records from XML in two passes. The first creates an empty object for each
 * record and remembers its element; the second goes through those pairs and writes attribute
 * values into the members that carry the same names. Both passes share the dictionary, which the
 * second also hands to the value reader so that links can be resolved. A record without a usable
 * id throws, which abandons the whole load.
 */
#include "reference/xml_reference_reader.h"

#include <unordered_map>

#include "reference/attribute_value_reader.h"
#include "reference/registration.h"
#include "reference/xml_document.h"
#include "runtime/base/stream.h"
#include "runtime/reflection/member_info.h"

namespace Tav::XMLReferenceReader {
namespace {

/// Creates every record before it fills any, so that links may point in any direction.
class Loader {
public:
    explicit Loader(const ReferenceErrorLog& logError) : logError_(logError) {}

    // Callable only on a temporary, because the dictionary is moved out at the end and the loader
    // cannot serve twice.
    EntityDictionary Load(const pugi::xml_document& document) && {
        const auto isTable = [](pugi::xml_node node) { return std::string_view(node.name()) == "table"; };
        // The search finds the first table at any depth; after that only its siblings are visited.
        for (auto table = document.find_node(isTable); table; table = table.next_sibling("table")) {
            for (const pugi::xml_node group : table.children("records")) CreateGroup(group);
        }
        for (const Source& source : sources_) {
            // Within one record the properties are set before the fields, whatever the order of
            // the attributes.
            Fill(source, MemberKind::Property);
            Fill(source, MemberKind::Field);
        }
        return std::move(entities_);
    }

private:
    using MembersByName = std::unordered_map<std::string_view, const MemberInfo*>;

    // The element is a handle into the document, which must outlive the loader's second pass.
    struct Source {
        TypedPtr record;
        pugi::xml_node element;
    };

    void CreateGroup(pugi::xml_node group) {
        const std::string className = group.attribute("refClass").value();
        const TypeInfo* type = Creator::FindByName(className);
        if (type == nullptr) return logError_("Failed To find " + className);
        for (const pugi::xml_node element : group.children("record")) CreateRecord(*type, element);
    }

    void CreateRecord(const TypeInfo& type, pugi::xml_node element) {
        if (!element.first_attribute()) throw InvalidDataException("No attributes in record");
        const pugi::xml_attribute id = element.attribute("id");
        if (!id) throw KeyNotFoundException("A record of class " + type.Name() + " has no id");
        if (*id.value() == '\0')
            throw ArgumentNullException("A record of class " + type.Name() + " has an empty id");

        const std::shared_ptr<void> owner = type.Create();
        const TypedPtr record{&type, owner.get()};
        // Shares ownership with the object as created but points at its EntityRef part, while the
        // record keeps the address and type of the full object for reflection.
        const Ptr<EntityRef> entity(owner, static_cast<EntityRef*>(record.Cast(TypeOf<EntityRef>())));
        const auto entry = entities_.insert_or_assign(id.value(), entity).first;
        // Grows only for a new id. For the ids a, b, a the size stays 2 and slot 0 is overwritten,
        // so the first element of a is never filled in.
        sources_.resize(entities_.size());
        sources_[entry - entities_.begin()] = {record, element};
    }

    void Fill(const Source& source, MemberKind kind) {
        const MembersByName& members = MembersOf(*source.record.type, kind);
        if (members.empty()) return;
        for (const pugi::xml_attribute attribute : source.element.attributes()) {
            const auto match = members.find(attribute.name());
            if (match == members.end()) continue;
            const MemberInfo& member = *match->second;
            member.Update(source.record, [&](void* address) {
                AttributeValueReader::Read({member.type, address}, attribute.value(), entities_);
            });
        }
    }

    // Builds the name table of a class once for each kind. An empty table is kept too, so a class
    // without such members is not scanned again. The returned reference stays valid because a
    // std::map does not move its entries.
    const MembersByName& MembersOf(const TypeInfo& type, MemberKind kind) {
        const auto [entry, isNew] = members_.try_emplace({&type, kind});
        if (isNew) {
            for (const MemberInfo* member : type.AllMembers()) {
                if (member->kind == kind) entry->second[member->name] = member;
            }
        }
        return entry->second;
    }

    const ReferenceErrorLog& logError_;
    EntityDictionary entities_;
    std::vector<Source> sources_;  ///< One for each entity, in the same order.
    std::map<std::pair<const TypeInfo*, MemberKind>, MembersByName> members_;
};

}  // namespace

EntityDictionary CreateFromXML(std::string_view xml, const ReferenceErrorLog& logError) {
    // The parsed document is a temporary that lives until the end of this full expression, long
    // enough for both passes.
    return Loader(logError).Load(ParseReferenceXml(xml, "the reference data"));
}

EntityDictionary CreateFromXML(Stream& xmlStream, const ReferenceErrorLog& logError) {
    return CreateFromXML(AsText(xmlStream.ReadToEnd()), logError);
}

}  // namespace Tav::XMLReferenceReader
