/*
 * Keeps one shared state for each observed context, and creates, hands out and disposes the view
 * model that the state shows. Observe makes the state and Show does nothing without one, so
 * observers have to come first. Show gets a view model from the factory and Hide disposes it; both
 * then push the current value, which may be null, through every observer's channel. The state goes
 * when its last observer does.
 */
#include "binding/tooltips/tooltip_service.h"

#include <vector>

#include "runtime/base/format.h"

namespace Tav {

int32_t TooltipContext::GetHashCode() const {
    constexpr size_t HashedParameters = 8;
    uint32_t hash = 0;
    // Only the last eight parameters are hashed, while Equals compares them all. Order counts:
    // parameter hashes 1 and 2 give 1, then 1 * 33 ^ 2 = 35.
    for (const Value& parameter :
         std::span(hashParams_).last(std::min(hashParams_.size(), HashedParameters))) {
        hash = hash * 33 ^ (parameter.IsNull() ? 0 : static_cast<uint32_t>(parameter.Hash()));
    }
    return static_cast<int32_t>(hash ^ static_cast<uint32_t>(typeid(*this).hash_code()) * 397);
}

bool TooltipContext::Equals(const TooltipContext& other) const {
    return this == &other || (typeid(*this) == typeid(other) && hashParams_ == other.hashParams_);
}

size_t TooltipContext::Hash::operator()(const Ptr<TooltipContext>& context) const {
    // The cast to unsigned keeps a negative hash code from being sign-extended to a wider size_t.
    return static_cast<uint32_t>(Require(context).GetHashCode());
}

bool TooltipContext::Equal::operator()(const Ptr<TooltipContext>& left,
                                       const Ptr<TooltipContext>& right) const {
    return Require(left).Equals(Require(right));
}

namespace {

void RequireNewKey(bool wasAdded) {
    if (!wasAdded) {
        throw ArgumentException("An item with the same key has already been added.");
    }
}

}  // namespace

void TooltipFactory::AddCommon(std::type_index type, Factory factory) {
    // On a duplicate, try_emplace leaves the first factory in place, so the registration that
    // throws changes nothing.
    RequireNewKey(commonFactoryMap_.try_emplace(type, std::move(factory)).second);
}

void TooltipFactory::AddSpecific(Ptr<TooltipContext> context, Factory factory) {
    RequireNewKey(specificFactoryMap_.try_emplace(std::move(context), std::move(factory)).second);
}

Ptr<ITooltipViewModel> TooltipFactory::Create(const Ptr<TooltipContext>& context) {
    const TooltipContext& about = Require(context);
    if (const auto specific = specificFactoryMap_.find(context); specific != specificFactoryMap_.end()) {
        return specific->second(context);
    }
    // The lookup is by the context's exact class, so a factory registered for a base class is not
    // found.
    if (const auto common = commonFactoryMap_.find(typeid(about)); common != commonFactoryMap_.end()) {
        return common->second(context);
    }
    throw ArgumentException(
        Format("Tooltip factory is not registered for context of type '{0}'", ShortNameOf(typeid(about))));
}

struct TooltipManager::TooltipState {
    using Channel = Subject<Ptr<ITooltipViewModel>>;

    /// Held for the length of a change.
    class Lock {
    public:
        // This rejects re-entry and does not wait. It throws before counting, and since no
        // destructor runs for a lock that failed, the count stays right.
        Lock(TooltipState& state, const TooltipContext& context) : state_(state) {
            if (state.locks > 0) {
                throw NotSupportedException(
                    Format("Manipulations of the same tooltip with context '{0})' is prohibited during the "
                           "execution of it's loop",
                           context));
            }
            ++state.locks;
        }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        ~Lock() { --state_.locks; }

    private:
        TooltipState& state_;
    };

    void DisposeTooltip() {
        // The subscription is dropped and the field emptied before Dispose runs, so code called
        // from there finds no tooltip left in the state.
        subscription = nullptr;
        if (const Ptr<ITooltipViewModel> shown = std::exchange(tooltip, nullptr)) {
            shown->Dispose();
        }
    }

    void Notify() const {
        // Observers may come or go inside OnNext, so the loop runs over a copy. The version also
        // catches an addition and a removal that leave the size unchanged.
        const std::vector<Channel> channels = observers;
        const int startVersion = observersVersion;
        for (const Channel& channel : channels) {
            channel.OnNext(Ptr<ITooltipViewModel>(tooltip));
            if (observersVersion != startVersion) {
                throw InvalidOperationException(
                    "The observers of a tooltip changed while they were being notified");
            }
        }
    }

    bool isActive = false;
    Ptr<ITooltipViewModel> tooltip;
    Disposable subscription;  ///< To the tooltip's `hide`.
    int locks = 0;
    std::vector<Channel> observers;
    int observersVersion = 0;
};

Ptr<TooltipManager::TooltipState> TooltipManager::FindState(const Ptr<TooltipContext>& context) const {
    const auto found = tooltipStateMap_.find(context);
    return found == tooltipStateMap_.end() ? nullptr : found->second;
}

void TooltipManager::Show(const Ptr<TooltipContext>& context) {
    const Ptr<TooltipState> state = FindState(context);
    if (!state || state->isActive) {
        return;
    }
    const TooltipState::Lock lock(*state, *context);
    // Set before the factory runs, so a nested Show of this context returns quietly instead of
    // meeting the lock.
    state->isActive = true;
    try {
        state->tooltip = tooltipFactory_->Create(context);
        state->subscription =
            Require(state->tooltip).hide.Subscribe([self = WeakPtr<TooltipManager>(Share(this)), context] {
                if (const Ptr<TooltipManager> manager = self.lock()) {
                    // Hide drops the subscription that holds this handler, so it is given its own
                    // copy of the context.
                    manager->Hide(Ptr<TooltipContext>(context));
                }
            });
    } catch (...) {
        // The context counts as hidden again, so a later Show can retry.
        state->isActive = false;
        throw;
    }
    state->Notify();
}

void TooltipManager::Hide(const Ptr<TooltipContext>& context) {
    const Ptr<TooltipState> state = FindState(context);
    if (!state || !state->isActive) {
        return;
    }
    const TooltipState::Lock lock(*state, *context);
    state->isActive = false;
    // Disposal comes before the notice, so observers receive null when the old view model has
    // already been disposed.
    state->DisposeTooltip();
    state->Notify();
}

// A hidden tooltip's observers may stop observing others, so the shown ones are listed first.
bool TooltipManager::HideAll() {
    std::vector<Ptr<TooltipContext>> shown;
    for (const auto& [context, state] : tooltipStateMap_) {
        if (state->isActive) shown.push_back(context);
    }
    // Hide looks each context up again, so one that has meanwhile been hidden or lost its
    // observers is passed over.
    for (const Ptr<TooltipContext>& context : shown) Hide(context);
    return !shown.empty();
}

ITooltipObserver TooltipManager::Observe(const Ptr<TooltipContext>& context) {
    const Ptr<TooltipState> state = tooltipStateMap_.try_emplace(context, Make<TooltipState>()).first->second;
    const TooltipState::Channel channel;
    // The property has to listen before the current tooltip is sent below, or a late observer
    // would miss it.
    const auto latest = channel.ToReadOnlyReactiveProperty();
    state->observers.push_back(channel);
    ++state->observersVersion;
    if (state->isActive) {
        channel.OnNext(state->tooltip);
    }

    // The state is held strongly and the manager weakly, so disposing still cleans up after the
    // manager has gone.
    const auto stopObserving = [self = WeakPtr<TooltipManager>(Share(this)), context, state, channel,
                                latest] {
        std::erase_if(state->observers,
                      [&](const auto& other) { return other.source() == channel.source(); });
        ++state->observersVersion;
        if (state->observers.empty()) {
            if (const Ptr<TooltipManager> manager = self.lock()) {
                // Erased before the tooltip is disposed, so a Show or Hide made from its Dispose
                // finds no state and does nothing.
                manager->tooltipStateMap_.erase(context);
            }
            state->DisposeTooltip();
        }
        latest.Dispose();
        channel.Dispose();
    };
    return {latest, MakeDisposable(stopObserving)};
}

}  // namespace Tav
