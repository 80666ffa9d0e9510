/*
 * Registers the recovering resource and the two records derived from it, and turns the stored
 * limit into one that callers can compare with a count.
 */
#include "content/meta/currencies.h"

#include <limits>

#include "content/registration/record_class.h"

namespace Tav::Kel {

int64_t PersistentRef::GetLimit() const {
    // A limit of 500 gives 500, while 0 or -1 gives the 64-bit maximum. Adding to that maximum or
    // doubling it overflows, so check for the unlimited case before doing arithmetic on the
    // result.
    return limit > 0 ? limit : std::numeric_limits<int64_t>::max();
}

void RegisterCurrencyRecords(TypeRegistry& types) {
    // The raw limit is registered, so a stored 0 stays 0 and only GetLimit gives it its meaning.
    RecordClass<PersistentRef>(types, "PersistentRef")
        .Member<&PersistentRef::interval>("interval")
        .Member<&PersistentRef::countPerInterval>("countPerInterval")
        .Member<&PersistentRef::limit>("limit")
        .Member<&PersistentRef::canExceedLimit>("canExceedLimit")
        .Member<&PersistentRef::startRecoveryType>("startRecoveryType");
    // Naming PersistentRef as the base covers the recovery members, so only the currency's own are
    // listed.
    RecordClass<CurrencyRef, PersistentRef>(types, "CurrencyRef")
        .Member<&CurrencyRef::locName>("locName")
        .Member<&CurrencyRef::locDescription>("locDescription")
        .Member<&CurrencyRef::icon>("icon")
        .Member<&CurrencyRef::color>("color")
        .Member<&CurrencyRef::exchangePrice>("exchangePrice")
        .Member<&CurrencyRef::exchangeStep>("exchangeStep");
    RecordClass<AfkRewardRef, PersistentRef>(types, "AfkRewardRef")
        .Member<&AfkRewardRef::rewardRef>("rewardRef");
}

}  // namespace Tav::Kel
