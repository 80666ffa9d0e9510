// What the wrappers that listen to the event bus have in common.
#pragma once

#include <string>

#include "foundation/events/event_aggregator.h"
#include "runtime/base/disposable.h"

namespace Tav {

/// Subscribes to each kind of event in turn, until the result is disposed.
template <class... Events, class Subscriber>
[[nodiscard]] Disposable SubscribeToEvents(Ptr<EventAggregator> bus, Subscriber* subscriber) {
    (bus->Subscribe<Events>(subscriber), ...);
    return MakeDisposable([bus, subscriber] { (bus->Unsubscribe<Events>(subscriber), ...); });
}

/// Reports each of the milestones 30, 60, 90 and 120 that `minutes` has reached, once per installation: the
/// preference `keyPrefix` + milestone remembers it.
void ReportNewTimeMilestones(int64_t minutes, const std::string& keyPrefix,
                             const std::function<void(int milestone)>& report);

}  // namespace Tav
