#include "foundation/events/event_aggregator.h"

#include <algorithm>

namespace Tav {

EventAggregator& EventAggregator::Default() {
    static EventAggregator instance;
    return instance;
}

void EventAggregator::Reset() {
    for (const auto& [type, subscriber] : Default().subscribers_) Default().RemoveAll(type);
}

void EventAggregator::Add(std::type_index type, void* handler) {
    Subscriber& subscriber = subscribers_[type];
    if (std::ranges::count(subscriber.handlers, handler) > 0) return;
    if (subscriber.sendsInProgress == 0) std::erase(subscriber.handlers, nullptr);
    subscriber.handlers.push_back(handler);
}

void EventAggregator::Remove(std::type_index type, void* handler) {
    if (Subscriber* subscriber = FindValue(subscribers_, type))
        std::ranges::replace(subscriber->handlers, handler, nullptr);
}

void EventAggregator::RemoveAll(std::type_index type) {
    if (Subscriber* subscriber = FindValue(subscribers_, type))
        std::ranges::fill(subscriber->handlers, nullptr);
}

bool EventAggregator::HasHandlers(std::type_index type) const {
    const Subscriber* subscriber = FindValue(subscribers_, type);
    return subscriber && std::ranges::any_of(subscriber->handlers, std::identity());
}

void EventAggregator::Deliver(std::type_index type, const std::function<void(void* handler)>& handle) {
    Subscriber* subscriber = FindValue(subscribers_, type);
    if (!subscriber) return;

    const size_t count = subscriber->handlers.size();
    ++subscriber->sendsInProgress;
    try {
        for (size_t slot = 0; slot < count; ++slot) {
            if (void* handler = subscriber->handlers[slot]) handle(handler);
        }
    } catch (...) {
        --subscriber->sendsInProgress;
        throw;
    }
    --subscriber->sendsInProgress;
}

void EventAggregator::DeliverPosted() {
    std::vector<Action> due;
    for (const auto& [type, action] : std::exchange(postedEvents_, {})) due.push_back(action);
    for (auto entry = delayedEvents_.begin(); entry != delayedEvents_.end(); ++entry) {
        std::ranges::move(std::exchange(entry.value(), {}), std::back_inserter(due));
    }
    for (const Action& action : due) action();
}

}  // namespace Tav
