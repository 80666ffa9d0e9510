// The base of every reference record. Records are filled once by a loader, owned by the store and read-only
// from then on; they link to one another by `const T*`, and the links may form cycles.
#pragma once

#include <string>

#include "reference/entity_ref_id.h"

namespace Tav {

class IReference;
class TypeRegistry;

struct FreeEntityRef {
    virtual ~FreeEntityRef() = default;
};

struct EntityRef : FreeEntityRef {
    EntityRefId id;

    /// Ordinal by id.
    int CompareTo(const EntityRef& other) const { return id.CompareTo(other.id); }

    /// Computes derived members. Runs once per record, in load order, when every record has been filled: it
    /// must not rely on another record's derived members.
    virtual void CacheReference(const IReference& reference);
};

struct ReferenceVersionRef : EntityRef {
    static constexpr const char* DefaultId = "id_reference_version";

    std::string version;  ///< Of the content, as the information page shows it.
};

namespace ReferenceConsts {
/// The prefix of the full names of the game's record classes.
inline constexpr const char* CLASS_PREFIX = "Vex.Portable.Reference.";
}  // namespace ReferenceConsts

/// Registers the three classes above and ReferenceContainer.
void RegisterReferenceTypes(TypeRegistry& types);

}  // namespace Tav
