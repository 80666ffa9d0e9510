// Descriptions of record members, for the tools that merge and check reference data. The game reads none.
#pragma once

#include <string>
#include <vector>

#include "reference/reference.h"
#include "runtime/base/date_time.h"
#include "runtime/reflection/member_info.h"

namespace Tav {

enum class MergePolicy { UseTheirs, UseMine };

/// How a member is merged from a named source.
struct MergeAttribute {
    std::string sourceName;
    MergePolicy mergePolicy = MergePolicy::UseTheirs;
};

/// An object that overrides another for a time.
struct OverridenObject {
    Value obj;
    DateTime startTime;
    DateTime endTime;
};

/// Names the member that holds a list of links, and the class of its items.
struct RefListAttribute {
    std::string ItemsFieldName;
    const TypeInfo* ItemType = nullptr;
};

class CustomConfigFieldAttribute {
public:
    explicit CustomConfigFieldAttribute(std::string name) : name_(std::move(name)) {}

    const std::string& GetName() const { return name_; }

private:
    std::string name_;
};

/// Marks a class whose text form is generated.
struct AutoToStringAttribute {
    explicit AutoToStringAttribute(bool /*callSuper*/) {}
};

/// Names the encoder class of a member in the binary form.
struct FormatterAttribute {
    const TypeInfo* type = nullptr;
};

/// Marks a serialisable configuration class.
struct SerializableConfigAttribute {};

class ICustomConfigAttribute {
public:
    virtual ~ICustomConfigAttribute() = default;

    virtual bool IsValueValid(const MemberInfo& member, const EntityRef& source,
                              const IReference& reference) const = 0;
};

/// An id, the ids of a list or set, or the keys of a dictionary must name records of one of these classes.
class TestEntityRefTypeAttribute final : public ICustomConfigAttribute {
public:
    TestEntityRefTypeAttribute(const TypeInfo& entityType, bool isNullable)
        : entityTypes{&entityType}, isNullable(isNullable) {}

    std::vector<const TypeInfo*> entityTypes;  ///< When empty, any id passes.
    bool isNullable;

    bool IsValueValid(const MemberInfo& member, const EntityRef& source,
                      const IReference& reference) const override;
    /// An id that names no record throws, as IReference::Get does.
    bool CheckSingleFieldEntityRefId(const EntityRefId& value, const IReference& reference) const;
};

/// The member must be a 32- or 64-bit number that, as a float, lies within [min, max].
class TestValueRangeAttribute final : public ICustomConfigAttribute {
public:
    TestValueRangeAttribute(float min, float max) : min(min), max(max) {}

    float min;
    float max;

    bool IsValueValid(const MemberInfo& member, const EntityRef& source,
                      const IReference& reference) const override;
};

}  // namespace Tav
