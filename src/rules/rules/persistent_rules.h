// Currencies and the resources that recover. No timer writes them: what has recovered is computed at each
// read, and moves into the stored count only with a give or a take.
#pragma once

#include "content/fwd.h"
#include "foundation/portable_core/time_context.h"
#include "rules/rules/inventory_operations.h"

namespace Tav::Kel {

struct GameState;

class PersistentRules final : public IInventoryStorage<PersistentRef> {
public:
    PersistentRules(GameState& gameState, const ITimeContext& timeContext);

    /// Recovery never lifts it above the cap. While the clock reads before the start time, nothing recovers,
    /// and the amount is the stored count.
    int64_t GetCurrentQuantity(const PersistentRef* persistentRef) const;
    /// 0 for a resource that does not recover.
    int64_t SecondsPassedSinceStartTime(const PersistentRef* persistentRef, DateTime now) const;

    /// Always accepted, but cut at the cap unless the record may exceed it.
    InventoryGiveOperation DescribeGive(const PersistentRef* persistentRef, int64_t count) override;
    InventoryTakeOperation DescribeTake(const PersistentRef* persistentRef, int64_t count) override;

    void Produce(const PersistentRef* persistentRef, int64_t count);
    /// Throws when there is not enough.
    void Consume(const PersistentRef* persistentRef, int64_t count);
    /// Recovery starts over now; what was not yet stored is lost.
    void ResetTime(const EntityRefId& id);
    /// Stores what has recovered. The part of the running step that has passed still counts.
    void ConvertVirtualToRealCount(const PersistentRef* persistentRef);
    /// A start that the clock reads as still to come, as after the clock came back from the future, moves to
    /// now, so that recovery begins afresh instead of waiting for the clock to get there. The stored count
    /// stays. True when the start moved.
    bool CatchUpWithClock(const PersistentRef* persistentRef);

    bool isPremiumActiveNow() const;
    // As they are now, with the effect of premium time.
    int Interval(const PersistentRef& record) const;
    int64_t Cap(const PersistentRef& record) const;

private:
    /// 2 for energy during premium time, which then recovers twice as fast to twice the cap; else 1.
    int PremiumFactor(const PersistentRef& record) const;
    int64_t StoredCount(const PersistentRef& record) const;
    DateTime StartTime(const PersistentRef& record) const;

    GameState& gameState_;
    const ITimeContext& timeContext_;
};

class CurrencyRules final : public IInventoryStorage<CurrencyRef> {
public:
    /// The experience currency.
    static inline const EntityRefId CurrencyExp = "exp";

    CurrencyRules(const IReference& reference, PersistentRules& persistent);

    /// Throws unless `id` names a currency.
    int64_t GetQuantity(const EntityRefId& id) const;

    InventoryGiveOperation DescribeGive(const CurrencyRef* currencyRef, int64_t count) override;
    InventoryTakeOperation DescribeTake(const CurrencyRef* currencyRef, int64_t count) override;

private:
    const IReference& reference_;
    PersistentRules& persistent_;
};

}  // namespace Tav::Kel
