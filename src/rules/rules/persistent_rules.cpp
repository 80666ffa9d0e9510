/*
 * Handles quantities that refill over time up to a cap. The saved game holds a count and a start
 * time for each, and the current quantity is worked out from these on reading. Giving and taking
 * are first described and then executed; execution moves the refill earned so far into the stored
 * count before changing it. CurrencyRules passes its work to the same PersistentRules, so both see
 * one state.
 */
#include "rules/rules/persistent_rules.h"

#include "content/meta/currencies.h"
#include "reference/reference.h"
#include "rules/rules/time_operations.h"
#include "rules/state/game_state.h"
#include "runtime/base/arithmetic.h"
#include "runtime/base/saturating.h"

namespace Tav::Kel {

PersistentRules::PersistentRules(GameState& gameState, const ITimeContext& timeContext)
    : gameState_(gameState), timeContext_(timeContext) {}

bool PersistentRules::isPremiumActiveNow() const {
    return gameState_.mode->IsPremiumActive(timeContext_.utcTime());
}

// Through Interval and Cap, an active premium halves the refill interval of this one record and
// doubles its cap.
int PersistentRules::PremiumFactor(const PersistentRef& record) const {
    return record.id.id() == "energy" && isPremiumActiveNow() ? 2 : 1;
}

int PersistentRules::Interval(const PersistentRef& record) const {
    // At least 1, because the result is used as a divisor: an interval of 1 halved in integers
    // would be 0.
    return std::max(1, record.interval / PremiumFactor(record));
}

int64_t PersistentRules::Cap(const PersistentRef& record) const {
    return SaturatingMul(record.GetLimit(), PremiumFactor(record));
}

int64_t PersistentRules::StoredCount(const PersistentRef& record) const {
    return GetPersistentState(gameState_.persistent, record.id).count;
}

DateTime PersistentRules::StartTime(const PersistentRef& record) const {
    const DateTime start = GetPersistentState(gameState_.persistent, record.id).startTime;
    // The time origin marks a record without a start of its own; its recovery type then supplies
    // one.
    return start == TimeOperations::unixOrigin ? StartTimeForRecovery(gameState_, record.startRecoveryType)
                                               : start;
}

int64_t PersistentRules::SecondsPassedSinceStartTime(const PersistentRef* persistentRef, DateTime now) const {
    const PersistentRef& record = Require(persistentRef);
    return record.interval > 0 ? TimeOperations::SecondsDifference(now, StartTime(record)) : 0;
}

int64_t PersistentRules::GetCurrentQuantity(const PersistentRef* persistentRef) const {
    const PersistentRef& record = Require(persistentRef);
    const int64_t stored = StoredCount(record);
    const int64_t room = SaturatingSub(Cap(record), stored);
    // A count at or above the cap is returned unchanged, so what was given beyond the limit is
    // kept.
    if (room < 1 || record.interval < 1) return stored;

    // A clock set back before the start gives nothing, and takes nothing that was stored.
    const int64_t steps = std::max<int64_t>(
        0, SecondsPassedSinceStartTime(persistentRef, timeContext_.utcTime()) / Interval(record));
    // Only whole intervals count. With 3 stored, a cap of 10 and 2 per interval of 60 seconds, 150
    // seconds make 2 steps and the result is 7; 600 seconds would earn 20, but the room of 7
    // limits the result to 10.
    return SaturatingAdd(stored, std::min(SaturatingMul(steps, record.countPerInterval), room));
}

void PersistentRules::ConvertVirtualToRealCount(const PersistentRef* persistentRef) {
    const PersistentRef& record = Require(persistentRef);
    // Nothing refills in these cases, and the division below needs a count per interval above 0.
    if (record.interval < 1 || record.countPerInterval < 1) return;

    const int64_t current = GetCurrentQuantity(persistentRef);
    const int64_t steps = SaturatingSub(current, StoredCount(record)) / record.countPerInterval;
    const auto credited = static_cast<int32_t>(WrapMul(steps, Interval(record)));
    // The start moves only by the intervals paid out, so the current quantity stays the same and a
    // begun interval is not lost. Going from 3 stored to 7 at 2 per 60 seconds moves it by 120
    // seconds; of 150 seconds passed, 30 remain.
    SetPersistentState(gameState_.persistent, record.id, {current, StartTime(record).AddSeconds(credited)});
}

bool PersistentRules::CatchUpWithClock(const PersistentRef* persistentRef) {
    const PersistentRef& record = Require(persistentRef);
    if (record.interval < 1) return false;
    // Read without adding an entry: this runs over every record, and most of them are never touched.
    const PersistentStates& states = gameState_.persistent;
    const auto entry = states.find(record.id);
    const PersistentState state =
        entry != states.end() ? entry->second : PersistentState{0, TimeOperations::unixOrigin};
    const DateTime start = state.startTime == TimeOperations::unixOrigin
                               ? StartTimeForRecovery(gameState_, record.startRecoveryType)
                               : state.startTime;
    const DateTime now = timeContext_.utcTime();
    // The time origin as a start stands for a recovery that has not begun, which reads as full.
    if (start == TimeOperations::unixOrigin || !(now < start)) return false;
    // Brings the start back to the present and keeps the count. With a start at 12:00 and the
    // clock at 10:00, the refill would otherwise stand still until 12:00 had passed.
    SetPersistentState(gameState_.persistent, record.id, {state.count, now});
    return true;
}

InventoryGiveOperation PersistentRules::DescribeGive(const PersistentRef* persistentRef, int64_t count) {
    const int64_t current = GetCurrentQuantity(persistentRef);
    // The amount is fixed now, against the present quantity, while the change happens on
    // execution. An operation that is held back may no longer fit under the cap. It also keeps
    // pointers to the record and to these rules, which must outlive it.
    const int64_t amount = persistentRef->canExceedLimit
                               ? count
                               : InventoryUtils::ClampGiveAmount(current, count, Cap(*persistentRef));
    return InventoryGiveOperation::Accept().WillGive(*persistentRef, amount).ToOperation([=, this] {
        ConvertVirtualToRealCount(persistentRef);
        PersistentState state = GetPersistentState(gameState_.persistent, persistentRef->id);
        // The start time is left alone, so giving does not disturb an interval that has begun.
        state.count = SaturatingAdd(state.count, amount);
        SetPersistentState(gameState_.persistent, persistentRef->id, state);
    });
}

InventoryTakeOperation PersistentRules::DescribeTake(const PersistentRef* persistentRef, int64_t count) {
    const int64_t current = GetCurrentQuantity(persistentRef);
    if (current < count) {
        // The shortfall is reported as a negative number: 3 held and 5 wanted give -2.
        return InventoryTakeOperation::Decline()
            .NotEnough(*persistentRef, SaturatingSub(current, count))
            .ToInvalidOperation();
    }
    return InventoryTakeOperation::Accept().ToOperation([=, this] {
        // The refill must be stored first: with 3 stored and 10 current, taking 8 from the stored
        // count alone would leave -5.
        ConvertVirtualToRealCount(persistentRef);
        PersistentState state = GetPersistentState(gameState_.persistent, persistentRef->id);
        // Time spent at the cap earns nothing.
        if (state.count >= Cap(*persistentRef)) state.startTime = timeContext_.utcTime();
        // Subtracted after the cap test, which needs the count from before the taking. If the
        // start were not renewed there, hours spent full would refill the taken amount at once.
        state.count = SaturatingSub(state.count, count);
        SetPersistentState(gameState_.persistent, persistentRef->id, state);
    });
}

void PersistentRules::Produce(const PersistentRef* persistentRef, int64_t count) {
    DescribeGive(persistentRef, count).Execute();
}

void PersistentRules::Consume(const PersistentRef* persistentRef, int64_t count) {
    DescribeTake(persistentRef, count).Execute();
}

void PersistentRules::ResetTime(const EntityRefId& id) {
    const int64_t stored = GetPersistentState(gameState_.persistent, id).count;
    // Refill earned since the old start is dropped, as only the stored count is kept; a new
    // interval begins now.
    SetPersistentState(gameState_.persistent, id, {stored, timeContext_.utcTime()});
}

CurrencyRules::CurrencyRules(const IReference& reference, PersistentRules& persistent)
    : reference_(reference), persistent_(persistent) {}

int64_t CurrencyRules::GetQuantity(const EntityRefId& id) const {
    return persistent_.GetCurrentQuantity(reference_.Get<CurrencyRef>(id));
}

InventoryGiveOperation CurrencyRules::DescribeGive(const CurrencyRef* currencyRef, int64_t count) {
    return persistent_.DescribeGive(currencyRef, count);
}

InventoryTakeOperation CurrencyRules::DescribeTake(const CurrencyRef* currencyRef, int64_t count) {
    return persistent_.DescribeTake(currencyRef, count);
}

}  // namespace Tav::Kel
