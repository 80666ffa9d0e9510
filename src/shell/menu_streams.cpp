/*
 * Small building blocks for menus: boolean streams combined from others, a one-second tick shared
 * by its users, and configuration texts read as numbers.
 */
#include "shell/menu_streams.h"

#include "content/meta/config.h"
#include "engine/engine.h"
#include "runtime/base/parse.h"

namespace Tav::Kel {

namespace {

struct SharedTick final : EngineModule {
    // StartWith stands after Share, so each subscriber gets -1 at once while one timer serves them
    // all. One that joins 2.4 seconds after the first sees -1, then 2 at the third second.
    Observable<int64_t> everySecond = Observables::Interval(TimeSpan::FromSeconds(1)).Share().StartWith(-1);
};

}  // namespace

Observable<bool> Not(const Observable<bool>& condition) {
    return condition.Select(std::logical_not<>());
}

Observable<bool> And(const Observable<bool>& condition, const Observable<bool>& otherCondition) {
    // Nothing is emitted until both conditions have given a value.
    return condition.CombineLatest(otherCondition, [](bool first, bool second) { return first && second; });
}

Observable<bool> Or(const Observable<bool>& condition, const Observable<bool>& otherCondition) {
    return condition.CombineLatest(otherCondition, [](bool first, bool second) { return first || second; });
}

Observable<int64_t> TimerUtility::EverySecond() {
    return GetModule<SharedTick>().everySecond;
}

float AsFloat(const CommonRef& commonRef, float defaultValue) {
    // Only an empty text gives the default; "0" gives 0.
    return commonRef.value.empty() ? defaultValue : Parse<float>(commonRef.value);
}

int32_t AsInt(const CommonRef& commonRef, int32_t defaultValue) {
    return commonRef.value.empty() ? defaultValue : Parse<int32_t>(commonRef.value);
}

}  // namespace Tav::Kel
