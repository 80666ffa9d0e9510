// All giving and taking of items. A request is executed item by item and is not atomic: when one item fails,
// those before it stay changed, so a caller that needs all or nothing asks CanTake first. An id that names no
// record, or a record without a storage, throws.
#pragma once

#include "rules/rules/inventory_operations.h"

namespace Tav::Kel {

class InventoryRules {
public:
    InventoryRules(const IReference& reference, InventoryOperations operations);

    InventoryGiveReport DescribeGive(const Amounts& items) { return GiveInternal(items, false); }
    InventoryGiveReport Give(const Amounts& items) { return GiveInternal(items, true); }
    bool CanGive(const Amounts& items) { return DescribeGive(items).IsAccepted(); }

    InventoryTakeReport DescribeTake(const Amounts& items) { return TakeInternal(items, false); }
    /// Throws at the first item that is short.
    InventoryTakeReport Take(const Amounts& items) { return TakeInternal(items, true); }
    bool CanTake(const Amounts& items) { return DescribeTake(items).IsAccepted(); }

    InventoryGiveReport DescribeGive(const EntityRefId& id, int64_t count) {
        return DescribeGive({{id, count}});
    }
    InventoryGiveReport Give(const EntityRefId& id, int64_t count) { return Give({{id, count}}); }
    bool CanGive(const EntityRefId& id, int64_t count) { return CanGive({{id, count}}); }

    InventoryTakeReport DescribeTake(const EntityRefId& id, int64_t count) {
        return DescribeTake({{id, count}});
    }
    InventoryTakeReport Take(const EntityRefId& id, int64_t count) { return Take({{id, count}}); }
    bool CanTake(const EntityRefId& id, int64_t count) { return CanTake({{id, count}}); }

    /// Gives the positive amounts, then takes the negative ones.
    void Apply(const Amounts& items) { ApplyInternal(items, true); }
    bool CanApply(const Amounts& items) { return ApplyInternal(items, false); }

    /// Whether `id` names an item that the player can hold.
    bool HasStorage(const EntityRefId& id) const;

private:
    InventoryGiveReport GiveInternal(const Amounts& items, bool execute);
    InventoryTakeReport TakeInternal(const Amounts& items, bool execute);
    bool ApplyInternal(const Amounts& items, bool execute);

    const IReference& reference_;
    InventoryOperations operations_;
};

}  // namespace Tav::Kel
