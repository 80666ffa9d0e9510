/*
 * Builds the two record stores and supplies the lookups behind Get, Find and GetAll. Reference
 * owns the records, lists them and then lets each compute its derived members. CachedReference
 * keeps another store alive, passes lookups on to it and adds only its own order of the same
 * records.
 */
#include "reference/reference.h"

#include "reference/registration.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_of.h"

namespace Tav {

void IReference::ThrowNotA(const EntityRefId& id, const EntityRef* found, const std::type_info& type) {
    // A record was found but has the wrong class; typeid of the object reports its actual class,
    // not EntityRef.
    if (found != nullptr) ThrowInvalidCast(typeid(*found), type);
    throw ArgumentException(Format("EntityRef '{0}' of type '{1}' is not found", id.id(), ShortNameOf(type)));
}

Reference::Reference(EntityDictionary entities) : entities_(std::move(entities)) {
    GeneratedCodeVersion::ThrowIfNotSet();
    records_.reserve(entities_.size());
    for (const auto& [id, record] : entities_) {
        if (!id.HasText()) throw ArgumentNullException("A record cannot be stored under the absent id");
        records_.push_back(&Require(record));
    }
    // A separate pass, because CacheReference may look up or list any record of this store. Run
    // inside the first loop, it could make GetAll build a list from a partly filled records_, and
    // that short list would be kept.
    for (const auto& [id, record] : entities_) {
        record->CacheReference(*this);
    }
}

Ptr<Reference> Reference::CreateFromDictionary(EntityDictionary entities) {
    return Make<Reference>(std::move(entities));
}

int Reference::Count() const {
    return static_cast<int>(entities_.size());
}

const EntityRef* Reference::FindRecord(const EntityRefId& id) const {
    const Ptr<EntityRef>* record = FindValue(entities_, id);
    return record != nullptr ? record->get() : nullptr;
}

CachedReference::CachedReference(Ptr<IReference> reference, const EntityDictionary& entities)
    : reference_(std::move(reference)) {
    OrderedMap<std::type_index, std::vector<const EntityRef*>> groups;
    for (const auto& [id, owner] : entities) {
        const EntityRef& record = Require(owner);
        // Groups by exact class, so a derived class gets its own group. Records met as A1, B1, A2
        // end up as A1, A2, B1.
        groups[typeid(record)].push_back(&record);
    }
    groupedByClass_.reserve(entities.size());
    for (const auto& [type, records] : groups) {
        groupedByClass_.insert(groupedByClass_.end(), records.begin(), records.end());
    }
}

CachedReference::CachedReference(const Ptr<Reference>& reference)
    : CachedReference(reference, Require(reference).entities()) {}

int CachedReference::Count() const {
    return reference_->Count();
}

const EntityRef* CachedReference::FindRecord(const EntityRefId& id) const {
    // FindRecord is protected and cannot be called on another store through IReference; Find for
    // the base class gives the same record.
    return reference_->Find<EntityRef>(id);
}

}  // namespace Tav
