#include "foundation/fsm/fsm.h"

#include "runtime/base/ordered_map.h"

namespace Tav {
namespace {

void RunIfSet(Ptr<const std::function<void()>> action) {
    if (action && *action) (*action)();
}

}  // namespace

void ActionQueue::Execute(std::function<void()> action) {
    queue_.push_back(std::move(action));
    if (std::exchange(guard_, true)) return;

    struct Drain {
        ActionQueue& queue;
        ~Drain() {
            queue.queue_.clear();
            queue.guard_ = false;
        }
    } drain{*this};

    while (!queue_.empty()) {
        const std::function<void()> next = std::move(queue_.front());
        queue_.pop_front();
        next();
    }
}

void MultiState::Enter(EntryPoint entryPoint) {
    if (entryPoint) throw MultiStateCantHaveEntryPointsException();
    for (IFsmControl* fsm : fsms_) fsm->Enter();
}

void MultiState::Exit() {
    for (auto fsm = fsms_.rbegin(); fsm != fsms_.rend(); ++fsm) (*fsm)->Exit();
}

void MultiState::DispatchAny(const AnyEvent& evt) {
    for (IFsmControl* fsm : fsms_) fsm->DispatchAny(evt);
}

FsmCore::StateEntry& FsmCore::EntryOf(const AnyState& state) {
    return FindOrAdd(state, nullptr);
}

FsmCore::StateEntry& FsmCore::EntryOf(IFsmControl& child) {
    return FindOrAdd(&child, &child);
}

FsmCore::StateEntry& FsmCore::FindOrAdd(const AnyState& key, IFsmControl* child) {
    for (StateEntry& entry : chart_) {
        if (entry.key == key) return entry;
    }
    return chart_.emplace_back(StateEntry{key, child});
}

void FsmCore::RequireDeclaring() const {
    if (runtimeGuard_) throw FsmAlreadyRunningException();
}

EntryPoint FsmCore::AddEntryPoint(StateEntry& entry, EntryPoint childEntryPoint) {
    // Unique across machines, so that one machine never accepts another's entry point.
    static uint64_t lastId = 0;
    entryPoints_[++lastId] = {&entry, childEntryPoint};
    return {lastId};
}

void FsmCore::SetDefaultEntryPoint(EntryPoint entryPoint) {
    if (defaultEntryPoint_) throw DefaultEntryPointAlreadySetException();
    defaultEntryPoint_ = entryPoint;
}

FsmCore::StateEntry& FsmCore::RequireState() {
    runtimeGuard_ = true;
    if (!stateEntry_) throw FsmNotInStateException();
    return *stateEntry_;
}

void FsmCore::Enter(EntryPoint entryPoint) {
    runtimeGuard_ = true;
    if (stateEntry_) throw AlreadyEnteredException();
    if (!entryPoint) entryPoint = defaultEntryPoint_;
    if (!entryPoint) throw DefaultEntryPointNotSetException();
    const EntryPointData* data = FindValue(entryPoints_, entryPoint.id);
    if (!data) throw InvalidEntryPointException();
    Transit(data->stateEntry, data->entryPoint);
}

void FsmCore::Exit() {
    RequireState();
    Transit(nullptr, {});
}

AnyState FsmCore::GetState() {
    const StateEntry& entry = RequireState();
    return entry.child ? entry.child->GetAnyState() : entry.key;
}

void FsmCore::Transit(StateEntry* newEntry, EntryPoint entryPoint) {
    const auto keepAlive = shared_from_this();
    if (const StateEntry* left = stateEntry_) {
        if (left->child) left->child->Exit();
        RunIfSet(left->onExit);
    }
    stateEntry_ = newEntry;
    if (!newEntry) return;

    RunIfSet(newEntry->onEnter);
    if (newEntry->child) {
        newEntry->child->Enter(entryPoint);
    } else if (entryPoint) {
        throw StateCantHaveEntryPointsException();
    }
}

void FsmCore::Dispatch(const AnyEvent& evt) {
    RequireState();
    const auto self = shared_from_this();
    if (!actionQueue_) return DispatchNow(evt);
    actionQueue_->Execute(
        [self, evt, value = evt.copy(evt.value)] { self->DispatchNow({evt.type, value.get(), evt.copy}); });
}

void FsmCore::DispatchNow(const AnyEvent& evt) {
    const StateEntry* entry = stateEntry_;
    if (!entry) return;
    if (entry->child) entry->child->DispatchAny(evt);
    if (!React(entry->stateChart, evt)) React(anyStateChart_, evt);
}

bool FsmCore::React(const Chart& chart, const AnyEvent& evt) {
    const auto found = chart.find(evt.type);
    if (found == chart.end()) return false;
    const Ptr<const Reaction> reaction = found->second;
    (*reaction)(*this, evt.value);
    return true;
}

}  // namespace Tav
