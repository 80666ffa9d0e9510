// A typed bus for notifications that have no natural owner. A send reaches the handlers that were subscribed
// when it began and still are at their turn, in the order of subscribing. Main thread only.
#pragma once

#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "runtime/base/object.h"
#include "runtime/base/ordered_map.h"

namespace Tav {

/// The bus does not own its subscribers: each must unsubscribe before it is destroyed.
template <class T>
class IEventSubscriber {
public:
    virtual void Handle(T message) = 0;

protected:
    ~IEventSubscriber() = default;
};

class EventAggregator : public virtual Object {
public:
    /// The process-wide instance.
    static EventAggregator& Default();
    /// Forgets every handler of Default.
    static void Reset();

    /// Does nothing for a handler that is subscribed already.
    template <class T>
    void Subscribe(IEventSubscriber<T>* subscriber) {
        Add(typeid(T), subscriber);
    }
    template <class T>
    void Unsubscribe(IEventSubscriber<T>* subscriber) {
        Remove(typeid(T), subscriber);
    }
    template <class T>
    void UnsubscribeAll() {
        RemoveAll(typeid(T));
    }
    template <class T>
    bool AreSubscribersPresent() const {
        return HasHandlers(typeid(T));
    }

    /// Delivers before it returns. A handler that throws ends the delivery.
    template <class T>
    void Send(T message) {
        Deliver(typeid(T),
                [&](void* handler) { static_cast<IEventSubscriber<T>*>(handler)->Handle(message); });
    }

    /// Sends at the next DeliverPosted.
    template <class T>
    void Post(T message) {
        delayedEvents_[typeid(T)].push_back([this, message] { Send(message); });
    }
    /// Likewise, but only the last message of each type is sent, and before those of Post.
    template <class T>
    void PostOverridingPrevious(T message) {
        postedEvents_[typeid(T)] = [this, message] { Send(message); };
    }
    /// The frame step. What is posted meanwhile waits for the next one; a failure drops the rest of this one.
    void DeliverPosted();

private:
    using Action = std::function<void()>;

    /// The handlers of one type. An unsubscribed one leaves an empty slot, so that none moves during a send.
    struct Subscriber {
        std::vector<void*> handlers;
        int sendsInProgress = 0;
    };

    void Add(std::type_index type, void* handler);
    void Remove(std::type_index type, void* handler);
    void RemoveAll(std::type_index type);
    bool HasHandlers(std::type_index type) const;
    void Deliver(std::type_index type, const std::function<void(void* handler)>& handle);

    std::unordered_map<std::type_index, Subscriber> subscribers_;
    OrderedMap<std::type_index, Action> postedEvents_;
    OrderedMap<std::type_index, std::vector<Action>> delayedEvents_;
};

}  // namespace Tav
