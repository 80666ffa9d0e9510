// The read-only store of reference records. It is complete from construction on, and every pointer and list
// that it hands out stays valid for as long as it lives.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "reference/entity_ref.h"
#include "runtime/base/object.h"
#include "runtime/base/ordered_map.h"

namespace Tav {

class Stream;
struct SerializedData;

/// Owns the records, in the order in which each id was first met.
using EntityDictionary = OrderedMap<EntityRefId, Ptr<EntityRef>>;

class IReference : public virtual Object {
public:
    /// Every record that is a T. The list is built on the first request and kept.
    template <class T>
    const std::vector<const T*>& GetAll() const;

    /// Never null: throws ArgumentException for a missing id, InvalidCastException for another class.
    template <class T>
    const T* Get(const EntityRefId& id) const {
        const EntityRef* record = FindRecord(id);
        const T* typed = dynamic_cast<const T*>(record);
        if (typed == nullptr) {
            ThrowNotA(id, record, typeid(T));
        }
        return typed;
    }

    /// Null for a missing id and for a record of another class.
    template <class T>
    const T* Find(const EntityRefId& id) const {
        return dynamic_cast<const T*>(FindRecord(id));
    }

    virtual int Count() const = 0;

protected:
    virtual const EntityRef* FindRecord(const EntityRefId& id) const = 0;
    /// Every record, in the order of GetAll.
    virtual const std::vector<const EntityRef*>& Records() const = 0;

private:
    [[noreturn]] static void ThrowNotA(const EntityRefId& id, const EntityRef* found,
                                       const std::type_info& type);

    mutable std::unordered_map<std::type_index, std::shared_ptr<void>> lists_;
};

/// GetAll is in dictionary order.
class Reference final : public IReference {
public:
    /// Runs every record's CacheReference. Throws until the record classes have been registered.
    explicit Reference(EntityDictionary entities);

    static Ptr<Reference> CreateFromDictionary(EntityDictionary entities);
    static Ptr<Reference> CreateFromData(const SerializedData& data);
    static Ptr<Reference> CreateFromStream(Stream& stream);

    SerializedData Serialize() const;
    void Serialize(Stream& serializeTo) const;

    int Count() const override;
    const EntityDictionary& entities() const { return entities_; }

private:
    const EntityRef* FindRecord(const EntityRefId& id) const override;
    const std::vector<const EntityRef*>& Records() const override { return records_; }

    EntityDictionary entities_;
    std::vector<const EntityRef*> records_;
};

/// The store that the game holds. GetAll goes class by class, in the order in which each class was first met.
class CachedReference final : public IReference {
public:
    /// `entities` must be the records of `reference`.
    CachedReference(Ptr<IReference> reference, const EntityDictionary& entities);
    explicit CachedReference(const Ptr<Reference>& reference);

    int Count() const override;

private:
    const EntityRef* FindRecord(const EntityRefId& id) const override;
    const std::vector<const EntityRef*>& Records() const override { return groupedByClass_; }

    Ptr<IReference> reference_;
    std::vector<const EntityRef*> groupedByClass_;
};

template <class T>
const std::vector<const T*>& IReference::GetAll() const {
    using List = std::vector<const T*>;
    std::shared_ptr<void>& cached = lists_[typeid(T)];
    if (cached == nullptr) {
        auto list = std::make_shared<List>();
        for (const EntityRef* record : Records()) {
            if (const T* typed = dynamic_cast<const T*>(record)) {
                list->push_back(typed);
            }
        }
        cached = std::move(list);
    }
    return *static_cast<const List*>(cached.get());
}

}  // namespace Tav
