/*
 * Checks a single member of a record against a rule: ids must name records of allowed classes, and
 * numbers must lie within a range. Both rules read the member from the record by reflection and
 * answer false for a bad value. The id rule also looks each id up in the given store, so it can
 * throw as well as answer false.
 */
#include "reference/config_attributes.h"

#include <algorithm>

namespace Tav {

bool TestEntityRefTypeAttribute::CheckSingleFieldEntityRefId(const EntityRefId& value,
                                                             const IReference& reference) const {
    // Comes before the lookup, which would throw for the absent or empty id instead of letting
    // isNullable decide.
    if (value.IsNull()) return isNullable;
    // Nothing is looked up here, so even an id that names no record passes.
    if (entityTypes.empty()) return true;
    const TypedPtr record = TypedPtrTo(*reference.Get<EntityRef>(value));
    return std::ranges::any_of(entityTypes, [&](const TypeInfo* type) { return record.TryCast(*type); });
}

bool TestEntityRefTypeAttribute::IsValueValid(const MemberInfo& member, const EntityRef& source,
                                              const IReference& reference) const {
    const auto isValid = [&](const void* id) {
        return CheckSingleFieldEntityRefId(*static_cast<const EntityRefId*>(id), reference);
    };
    const Value value = member.Peek(TypedPtrTo(source));
    if (value.Is<EntityRefId>()) return isValid(value.address());

    const TypedPtr collection = value.Target();
    // The rule covers ids only: a null link, a target that cannot be counted and, below, a
    // collection of anything else all pass.
    if (!collection || collection.type->ops.count == nullptr) return true;
    const TypeInfo& type = *collection.type;
    const bool isKeyed = type.key != nullptr;
    if ((isKeyed ? type.key : type.element) != &TypeOf<EntityRefId>()) return true;
    for (size_t i = 0; i < type.Count(collection.address); ++i) {
        // For a dictionary only the keys are tested; its values are not looked at.
        if (!isValid(isKeyed ? type.KeyAt(collection.address, i) : type.ItemAt(collection.address, i))) {
            return false;
        }
    }
    return true;
}

bool TestValueRangeAttribute::IsValueValid(const MemberInfo& member, const EntityRef& source,
                                           const IReference&) const {
    const Value value = member.Peek(TypedPtrTo(source));
    if (!value.Is<int32_t>() && !value.Is<int64_t>() && !value.Is<float>() && !value.Is<double>())
        return false;
    // A float has 24 significant bits, so an int32 of 16777217 is compared as 16777216 and passes
    // when max is 16777216. NaN fails both comparisons.
    const auto number = value.To<float>();
    return min <= number && number <= max;
}

}  // namespace Tav
