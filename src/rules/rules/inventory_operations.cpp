/*
 * Adds up item amounts with saturation, fills in the results of give and take operations, and
 * finds the storage for an item by the class name of its record. Describing goes through
 * GetStorage, so an item whose class has no storage throws before any operation exists.
 */
#include "rules/rules/inventory_operations.h"

#include "foundation/portable_core/oriel.h"
#include "runtime/base/saturating.h"

namespace Tav::Kel {

void AddAmount(Amounts& to, const EntityRefId& id, int64_t count) {
    // A new id starts from 0 here.
    int64_t& amount = to[id];
    amount = SaturatingAdd(amount, count);
}

void AddAmounts(Amounts& to, const Amounts& from) {
    for (const auto& [id, count] : from) AddAmount(to, id, count);
}

int64_t InventoryUtils::ClampGiveAmount(int64_t currentCount, int64_t deltaCount, int64_t limit) {
    // With 8 held, a limit of 10 and 5 to give, 2 are left. With 12 held it is -2.
    return std::min(deltaCount, SaturatingSub(limit, currentCount));
}

std::function<void()> InventoryUtils::Refusal(std::string message) {
    // The throw waits until the operation is executed, so a declined one can still be inspected.
    return [message = std::move(message)] { throw RuntimeException(message); };
}

InventoryGiveOperation::AcceptDescriptor& InventoryGiveOperation::AcceptDescriptor::WillGive(
    const Amounts& items) {
    // Operations copy the result when they are created, so items added later don't reach them.
    AddAmounts(result_.appliedItems, items);
    return *this;
}

InventoryTakeOperation::DeclineDescriptor& InventoryTakeOperation::DeclineDescriptor::NotEnough(
    const Amounts& items) {
    AddAmounts(result_.missingItems, items);
    return *this;
}

bool InventoryOperations::HasStorage(const EntityRef& entityRef) const {
    return storages_.contains(ShortTypeName(typeid(entityRef)));
}

IInventoryOperations& InventoryOperations::GetStorage(const EntityRef& entityRef) const {
    const std::string className = ShortTypeName(typeid(entityRef));
    if (const auto* storage = FindValue(storages_, className)) return **storage;
    throw RuntimeException("Cannot find inventory operation descriptor for given type: " + className);
}

InventoryGiveOperation InventoryOperations::DescribeGive(const EntityRef* entityRef, int64_t count) {
    return GetStorage(Require(entityRef)).DescribeGive(entityRef, count);
}

InventoryTakeOperation InventoryOperations::DescribeTake(const EntityRef* entityRef, int64_t count) {
    return GetStorage(Require(entityRef)).DescribeTake(entityRef, count);
}

}  // namespace Tav::Kel
