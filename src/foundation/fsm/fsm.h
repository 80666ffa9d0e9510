// A hierarchical state machine, declared first and then run:
//
//     fsm.StartsIn(Loop::Idle);
//     fsm.In(Loop::Idle).OnEnter([this] { Reset(); }).On<Tick>([](auto& control) {
//     control.Transit(Loop::Busy); }); fsm.Enter(); fsm.Dispatch(Tick{});
//
// An event runs the current state's reaction, else the machine-wide one, else nothing. A child machine, which
// its parent does not own, gets the event first and never stops the parent's reaction. A transition happens
// at once, inside the reaction: states are left innermost first and entered outermost first. A reaction takes
// `(TransitionControl<TState>&, const TEvt&)`, only the control, or nothing.
#pragma once

#include "foundation/fsm/fsm_core.h"

namespace Tav {

/// Moves the machine whose reaction received it. It may be kept; once the machine is gone, using it throws.
template <class TState = AnyState>
class TransitionControl {
public:
    explicit TransitionControl(FsmCore& core) : core_(core.weak_from_this()) {}

    /// A state that was never declared is a valid target without actions or reactions.
    void TransitToState(const TState& state) const {
        const Ptr<FsmCore> core = core_.lock();
        Require(core).Transit(&Require(core).EntryOf(AnyState(state)), {});
    }
    void TransitToFsm(IFsmControl& child, EntryPoint entryPoint) const {
        const Ptr<FsmCore> core = core_.lock();
        Require(core).Transit(&Require(core).EntryOf(child), entryPoint);
    }

    void Transit(const TState& state) const { TransitToState(state); }
    void Transit(IFsmControl& child, EntryPoint entryPoint = {}) const { TransitToFsm(child, entryPoint); }

    template <class TEvt, class F>
    static Ptr<const FsmCore::Reaction> ReactionOf(F reaction) {
        auto untyped = [reaction = std::move(reaction)](FsmCore& core,
                                                        [[maybe_unused]] const void* evt) mutable {
            [[maybe_unused]] TransitionControl control(core);
            if constexpr (std::is_invocable_v<F&>) {
                reaction();
            } else if constexpr (std::is_invocable_v<F&, TransitionControl&, const TEvt&>) {
                reaction(control, *static_cast<const TEvt*>(evt));
            } else {
                reaction(control);
            }
        };
        return std::make_shared<const FsmCore::Reaction>(std::move(untyped));
    }

private:
    WeakPtr<FsmCore> core_;
};

/// Declares for one state, also while the machine runs. A later declaration replaces the earlier.
template <class TState = AnyState>
class StateFluid {
public:
    explicit StateFluid(FsmCore::StateEntry& entry) : entry_(&entry) {}

    StateFluid OnEnter(std::function<void()> onEnter) const {
        entry_->onEnter = std::make_shared<const std::function<void()>>(std::move(onEnter));
        return *this;
    }
    StateFluid OnExit(std::function<void()> onExit) const {
        entry_->onExit = std::make_shared<const std::function<void()>>(std::move(onExit));
        return *this;
    }
    template <class TEvt, class F>
    StateFluid On(F reaction) const {
        entry_->stateChart[typeid(TEvt)] =
            TransitionControl<TState>::template ReactionOf<TEvt>(std::move(reaction));
        return *this;
    }

private:
    FsmCore::StateEntry* entry_;
};

template <class TState>
class StateSetFluid;

/// `Fsm<>` takes states of any types. The first `Enter`, `Exit`, `Dispatch` or `GetState` ends the declaring.
template <class TState = AnyState>
class Fsm final : public IFsmControl {
public:
    /// With a queue, an event dispatched during another dispatch waits until that one has finished;
    /// it is dropped if the machine has left its state for good by then.
    explicit Fsm(Ptr<IActionQueue> actionQueue = nullptr)
        : core_(std::make_shared<FsmCore>(std::move(actionQueue))) {}

    StateFluid<TState> In(const TState& state) {
        return StateFluid<TState>(Declaring().EntryOf(AnyState(state)));
    }
    StateFluid<TState> In(IFsmControl& child) { return StateFluid<TState>(Declaring().EntryOf(child)); }
    StateSetFluid<TState> InSet() { return StateSetFluid<TState>(*this); }

    /// The reaction for states that have none of their own.
    template <class TEvt, class F>
    Fsm& On(F reaction) {
        Declaring().anyStateChart()[typeid(TEvt)] =
            TransitionControl<TState>::template ReactionOf<TEvt>(std::move(reaction));
        return *this;
    }

    EntryPoint HasStateEntryPoint(const TState& state) {
        return core_->AddEntryPoint(Declaring().EntryOf(AnyState(state)), {});
    }
    EntryPoint HasFsmEntryPoint(IFsmControl& child, EntryPoint childEntryPoint) {
        return core_->AddEntryPoint(Declaring().EntryOf(child), childEntryPoint);
    }
    EntryPoint HasEntryPoint(const TState& state) { return HasStateEntryPoint(state); }
    EntryPoint HasEntryPoint(IFsmControl& child, EntryPoint childEntryPoint = {}) {
        return HasFsmEntryPoint(child, childEntryPoint);
    }

    Fsm& DefaultEntryPoint(EntryPoint entryPoint) {
        Declaring().SetDefaultEntryPoint(entryPoint);
        return *this;
    }
    Fsm& StartsIn(const TState& state) { return DefaultEntryPoint(HasStateEntryPoint(state)); }
    Fsm& StartsIn(IFsmControl& child, EntryPoint childEntryPoint = {}) {
        return DefaultEntryPoint(HasFsmEntryPoint(child, childEntryPoint));
    }

    void Enter(EntryPoint entryPoint = {}) override { core_->Enter(entryPoint); }
    void Exit() override { core_->Exit(); }
    void DispatchAny(const AnyEvent& evt) override { core_->Dispatch(evt); }
    AnyState GetAnyState() override { return core_->GetState(); }

    /// Throws an invalid-cast error when the innermost state belongs to a child with another type of state.
    TState GetState() { return GetAnyState().template As<TState>(); }

private:
    FsmCore& Declaring() {
        core_->RequireDeclaring();
        return *core_;
    }

    Ptr<FsmCore> core_;
};

/// Declares the same for every state added to it so far.
template <class TState = AnyState>
class StateSetFluid {
public:
    explicit StateSetFluid(Fsm<TState>& fsm) : fsm_(fsm) {}

    template <class StateOrChild>
    StateSetFluid& In(StateOrChild&& member) {
        set_.push_back(fsm_.In(member));
        return *this;
    }

    StateSetFluid& OnEnter(const std::function<void()>& onEnter) {
        for (const StateFluid<TState>& state : set_) state.OnEnter(onEnter);
        return *this;
    }
    StateSetFluid& OnExit(const std::function<void()>& onExit) {
        for (const StateFluid<TState>& state : set_) state.OnExit(onExit);
        return *this;
    }
    template <class TEvt, class F>
    StateSetFluid& On(const F& reaction) {
        for (const StateFluid<TState>& state : set_) state.template On<TEvt>(reaction);
        return *this;
    }

private:
    Fsm<TState>& fsm_;
    std::vector<StateFluid<TState>> set_;
};

}  // namespace Tav
