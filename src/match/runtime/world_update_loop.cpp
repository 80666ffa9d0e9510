/*
 * Drives the match as a state machine that gets one event per frame. While simulating, a frame
 * updates the clock, fills the state from the syncer and runs the simulation, whose callback
 * publishes the world and then advances the script. The reconnecting states compare the age of the
 * state with the clock to choose between going on and waiting. An unhandled exception leads to
 * `FatalError`, where only the clock is still updated.
 */
#include "match/runtime/world_update_loop.h"

#include <algorithm>

#include "engine/system/device_clock.h"
#include "match/runtime/gameplay.h"
#include "match/runtime/world_state_holder.h"
#include "match/scripting/flow_manager.h"
#include "shell/errors/exception_processor.h"
#include "simulation/sync/offline_results.h"
#include "simulation/world/clock.h"
#include "simulation/world/world_state.h"

namespace Tav::Kel {
namespace {

/// How recent a state must be for a match to go on after a reconnection.
constexpr int32_t resumeAgeMS = 2000;

}  // namespace

WorldUpdateLoop::WorldUpdateLoop(Ptr<WorldStateHolder> worldStateHolder, Ptr<WorldSimulation> worldSimulator,
                                 Ptr<WorldStateSyncronizer_Offline> syncer, Ptr<IClockControl> clock,
                                 Ptr<IRootEngineUnhandledExceptionHook> exceptionHook,
                                 bool processRaceStanding)
    : holder_(std::move(worldStateHolder)),
      worldSimulator_(std::move(worldSimulator)),
      syncer_(std::move(syncer)),
      clock_(std::move(clock)),
      exceptionHook_(std::move(exceptionHook)),
      processRaceStanding_(processRaceStanding) {
    fsm_.StartsIn(States::SimulatingRace);
    DeclareSimulating();
    DeclareReconnecting();
}

// The callbacks share ownership of the loop, so it lives at least until the handle is disposed.
// The handle also ends the `exception` property, so a watcher must subscribe during the run.
Disposable WorldUpdateLoop::Run() {
    const Ptr<WorldUpdateLoop> self = Share(this);
    const auto handle = Make<CompositeDisposable>();
    fsm_.Enter();
    handle->Add([self] { self->fsm_.Exit(); });
    handle->Add(Observables::EveryUpdate().Subscribe([self] { self->fsm_.Dispatch(EvtUpdateConnected{}); }));
    handle->Add(exception.AsDisposable());

    exceptionHook_->SetUnhandledExceptionsHook(
        [self](const std::string& message, const std::string& stackTrace) {
            // The state changes before the exception is published, so whoever reacts to it finds
            // the simulation already stopped.
            self->fsm_.Dispatch(EvtUnhandledException{});
            self->exception.SetValue(
                Make<GameplayException>(message, stackTrace, self->exceptionHook_->HandledFailure()));
        });
    // Also breaks a cycle: the loop owns the hook, and the hook's callback owns the loop.
    handle->Add([hook = exceptionHook_] { hook->SetUnhandledExceptionsHook(nullptr); });
    return handle;
}

bool WorldUpdateLoop::IsWorldStateFresh(const WorldState& worldState, const IClock& clock,
                                        int32_t threshold) {
    // Held in 64 bits because a timestamp may be INT32_MIN. At 10000 the age is then 2147493648,
    // which would overflow 32 bits but here simply counts as too old.
    const int64_t now = clock.currentTimeMS();
    return now < worldState.raceStartTimeMS || now - worldState.timestampSyncMS < threshold;
}

void WorldUpdateLoop::DeclareSimulating() {
    fsm_.In(States::SimulatingRace).On<EvtUpdateConnected>([this] { SimulateFrame(); });
    fsm_.InSet()
        .In(States::SimulatingRace)
        .In(States::WaitForStateSync)
        .On<EvtUpdateDisconnected>([this](Control& control) {
            clock_->Update();
            control.Transit(States::Disconnected);
        });
    fsm_.InSet()
        .In(States::SimulatingRace)
        .In(States::Disconnected)
        .In(States::WaitForStateSync)
        .On<EvtUnhandledException>([](Control& control) { control.Transit(States::FatalError); });

    const auto followTime = [this] { clock_->Update(); };
    fsm_.In(States::FatalError).On<EvtUpdateConnected>(followTime).On<EvtUpdateDisconnected>(followTime);
}

void WorldUpdateLoop::DeclareReconnecting() {
    fsm_.In(States::Disconnected)
        .OnEnter([this] { disconnectionTime_ = DeviceClock::Now(); })
        .On<EvtUpdateConnected>([this](Control& control) {
            clock_->Update();
            // With a limit of 2000, a state synchronised 1999 ms ago resumes at once, while one of
            // exactly 2000 ms has to wait for a sync.
            const bool isFresh = IsWorldStateFresh(*holder_->PullCurrentWorldState(), *clock_, resumeAgeMS);
            control.Transit(isFresh ? States::SimulatingRace : States::WaitForStateSync);
        })
        .On<EvtUpdateDisconnected>([this] {
            clock_->Update();
            CheckDisconnectionTimeout();
        });
    fsm_.In(States::WaitForStateSync)
        .OnExit([this] { disconnectionTime_.reset(); })
        .On<EvtUpdateConnected>([this](Control& control) { SynchronizeState(control); });
}

void WorldUpdateLoop::SimulateFrame() {
    clock_->Update();
    const Ptr<WorldState> state = holder_->PullCurrentWorldState();
    const Ptr<RaceStandings> standings = holder_->PullCurrentRaceStandings();
    syncer_->FillState(*state);
    // The callback publishes before it runs the script, so that the script sees the step just
    // made. Standings are updated first, for the same reason.
    worldSimulator_->UpdateWorldState(state, standings, *clock_, [&] {
        if (processRaceStanding_) {
            WorldSimulation::UpdateRaceStandings(*state, *standings);
        }
        holder_->PushUpdatedWorldState(state, standings);
        FlowManager::Update();
    });

    const bool isUndecided = std::ranges::count(standings->standingIndices, RaceStandings::undecided) > 0;
    // Applies only while some standing is undecided. With a sync at 10000, a started race counts
    // as stale from 14000 on, and both timestamps then drop to the lowest value.
    if (isUndecided && !IsWorldStateFresh(*state, *clock_, MAX_AGE_ALLOWED)) {
        state->timestampSyncMS = INT32_MIN;
        state->self().timestampInputMS = INT32_MIN;
    }
}

void WorldUpdateLoop::SynchronizeState(Control& control) {
    clock_->Update();
    // Checked before the state is filled, so once the time is up a fresh state no longer rescues
    // the match.
    CheckDisconnectionTimeout();
    const Ptr<WorldState> state = holder_->PullCurrentWorldState();
    syncer_->FillState(*state);
    if (IsWorldStateFresh(*state, *clock_, resumeAgeMS)) {
        control.Transit(States::SimulatingRace);
    }
    // Runs in the frame that returns to simulating as well, so watchers get the synchronised state
    // before the next step.
    holder_->PushUpdatedWorldState(state, holder_->PullCurrentRaceStandings());
}

void WorldUpdateLoop::CheckDisconnectionTimeout() const {
    const TimeSpan timeout = TimeSpan::FromMilliseconds(DISCONNECTION_TIMEOUT_MS);
    // Without a recorded disconnection there is nothing to time. Exactly 20000 ms still passes;
    // only more than that throws.
    if (disconnectionTime_ && DeviceClock::Now() - *disconnectionTime_ > timeout) {
        throw Exception("Disconnection timeout!");
    }
}

}  // namespace Tav::Kel
