/*
 * Runs a list of items through the storages, either only to describe what would happen or to carry
 * it out as well. Give and take share Process and differ in the describing call and the error
 * text. ApplyInternal splits signed amounts into the two and runs the gives first.
 */
#include "rules/rules/inventory_rules.h"

#include "reference/reference.h"
#include "runtime/base/format.h"
#include "runtime/base/saturating.h"

namespace Tav::Kel {

namespace {

template <class Report, class Describe>
Report Process(const IReference& reference, const Amounts& items, bool execute, const char* failure,
               Describe describe) {
    Report report;
    for (const auto& [id, count] : items) {
        const EntityRef* item = reference.Get<EntityRef>(id);
        const auto operation = describe(item, count);
        // Each item is executed before the next one is described, so later descriptions can see
        // what earlier ones did.
        if (execute) {
            try {
                operation.Execute();
            } catch (const std::exception&) {
                // Names the item and count that failed and keeps the first exception as the cause.
                // Items before it have been executed by then.
                throw Exception(Format(failure, id, count), std::current_exception());
            }
        }
        report.Add(item, count, operation.GetResult());
    }
    return report;
}

}  // namespace

InventoryRules::InventoryRules(const IReference& reference, InventoryOperations operations)
    : reference_(reference), operations_(std::move(operations)) {}

bool InventoryRules::HasStorage(const EntityRefId& id) const {
    const EntityRef* item = reference_.Find<EntityRef>(id);
    // An unknown id gives false, and the record is checked before it is dereferenced.
    return item && operations_.HasStorage(*item);
}

InventoryGiveReport InventoryRules::GiveInternal(const Amounts& items, bool execute) {
    return Process<InventoryGiveReport>(
        reference_, items, execute, "Can't give '{0}' with amount of '{1}'",
        [this](const EntityRef* item, int64_t count) { return operations_.DescribeGive(item, count); });
}

InventoryTakeReport InventoryRules::TakeInternal(const Amounts& items, bool execute) {
    return Process<InventoryTakeReport>(
        reference_, items, execute, "Can't take '{0}' with amount of '{1}'",
        [this](const EntityRef* item, int64_t count) { return operations_.DescribeTake(item, count); });
}

bool InventoryRules::ApplyInternal(const Amounts& items, bool execute) {
    Amounts gives;
    Amounts takes;
    for (const auto& [id, count] : items) {
        if (count > 0) gives[id] = count;
        // Takes are passed on as positive counts: -2 becomes a take of 2, and 0 goes to neither
        // list. Saturation covers the lowest value, which has no positive counterpart.
        if (count < 0) takes[id] = SaturatingMul(count, -1);
    }
    // When the gives are not accepted, the takes are not even described.
    return GiveInternal(gives, execute).IsAccepted() && TakeInternal(takes, execute).IsAccepted();
}

}  // namespace Tav::Kel
