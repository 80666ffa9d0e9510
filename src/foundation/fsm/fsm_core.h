// The untyped machine behind `Fsm<TState>`; fsm.h describes its behaviour.
#pragma once

#include <unordered_map>

#include "foundation/fsm/fsm_control.h"

namespace Tav {

/// Shared, so that it can keep itself alive under a reaction that destroys its machine.
class FsmCore : public std::enable_shared_from_this<FsmCore> {
public:
    using Reaction = std::function<void(FsmCore&, const void* evt)>;
    /// Callbacks are shared too: one may replace itself while it runs.
    using Chart = std::unordered_map<std::type_index, Ptr<const Reaction>>;

    struct StateEntry {
        AnyState key;
        IFsmControl* child = nullptr;  ///< Null for a plain state.
        Chart stateChart;
        Ptr<const std::function<void()>> onEnter;
        Ptr<const std::function<void()>> onExit;
    };

    explicit FsmCore(Ptr<IActionQueue> actionQueue) : actionQueue_(std::move(actionQueue)) {}

    /// Made on first use; an entry keeps its address.
    StateEntry& EntryOf(const AnyState& state);
    StateEntry& EntryOf(IFsmControl& child);

    /// Throws once the machine has been run.
    void RequireDeclaring() const;
    EntryPoint AddEntryPoint(StateEntry& entry, EntryPoint childEntryPoint);
    void SetDefaultEntryPoint(EntryPoint entryPoint);
    Chart& anyStateChart() { return anyStateChart_; }

    void Enter(EntryPoint entryPoint);
    void Exit();
    void Dispatch(const AnyEvent& evt);
    AnyState GetState();

    /// The one place where the current state changes; null leaves the machine without one.
    void Transit(StateEntry* newEntry, EntryPoint entryPoint);

private:
    struct EntryPointData {
        StateEntry* stateEntry;
        EntryPoint entryPoint;
    };

    StateEntry& FindOrAdd(const AnyState& key, IFsmControl* child);
    StateEntry& RequireState();
    void DispatchNow(const AnyEvent& evt);
    bool React(const Chart& chart, const AnyEvent& evt);

    Chart anyStateChart_;
    std::deque<StateEntry> chart_;
    EntryPoint defaultEntryPoint_;
    std::unordered_map<uint64_t, EntryPointData> entryPoints_;
    StateEntry* stateEntry_ = nullptr;
    Ptr<IActionQueue> actionQueue_;
    bool runtimeGuard_ = false;
};

}  // namespace Tav
