// The table of the types that can head a record of a binary state message. It is derived from their member
// lists, so two programs agree on its version code exactly when they agree on every layout.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "runtime/reflection/member_info.h"

namespace Tav::Kel {

class SerializationCore {
public:
    using Members = std::vector<const MemberInfo*>;

    /// Covers the roots, every class that they point to and the registered subclasses of all these. Type ids
    /// follow the order of the names.
    explicit SerializationCore(const std::vector<const TypeInfo*>& roots);

    /// The table of the match state and the commands. The first call registers their types.
    static const SerializationCore& Init();

    int64_t versionCode() const { return versionCode_; }
    const std::vector<const TypeInfo*>& stateTypes() const { return stateTypes_; }

    /// Empty for a type that is no state type.
    std::optional<uint16_t> FindTypeId(const TypeInfo& type) const;
    /// Throws for an id outside the table.
    const TypeInfo& GetType(uint16_t typeId) const;
    /// What is written of a state type, or of a class that lies inside one.
    const Members& GetMembers(const TypeInfo& type) const;

private:
    void AddStateType(const TypeInfo& base);
    void AddUsedType(const TypeInfo& type);
    std::string DescribeLayout(const TypeInfo& type) const;

    std::vector<const TypeInfo*> stateTypes_;
    std::unordered_map<const TypeInfo*, uint16_t> typeIds_;
    std::unordered_map<const TypeInfo*, Members> members_;
    int64_t versionCode_ = 0;
};

}  // namespace Tav::Kel
