// Turns frames into simulation steps. After each step the world is published and the mission script advanced.
// While the loop runs, any exception that reaches the engine's log is a failure of the match, and stops it.
#pragma once

#include <cstdint>

#include "foundation/fsm/fsm.h"
#include "foundation/logging/logger.h"
#include "runtime/reactive/reactive_property.h"
#include "simulation/world/simulation_fwd.h"

namespace Tav::Kel {

class IClock;
class IClockControl;
class IRootEngineUnhandledExceptionHook;
class WorldSimulation;
class WorldStateHolder;
class WorldStateSyncronizer_Offline;

class WorldUpdateLoop final : public virtual Object {
public:
    static constexpr int32_t MAX_AGE_ALLOWED = 4000;  ///< Milliseconds.
    static constexpr int32_t DISCONNECTION_TIMEOUT_MS = 20000;

    /// An offline match never loses its connection, and so never enters the first two.
    enum class States { Disconnected = 0, WaitForStateSync = 1, SimulatingRace = 2, FatalError = 3 };

    /// The loop's logger name; nothing logs under it.
    class Logger : public ClassLogger<WorldUpdateLoop, Logger> {};

    struct EvtUpdateConnected {};
    struct EvtUpdateDisconnected {};
    struct EvtUnhandledException {};

    WorldUpdateLoop(Ptr<WorldStateHolder> worldStateHolder, Ptr<WorldSimulation> worldSimulator,
                    Ptr<WorldStateSyncronizer_Offline> syncer, Ptr<IClockControl> clock,
                    Ptr<IRootEngineUnhandledExceptionHook> exceptionHook, bool processRaceStanding);

    /// Runs from the next frame until the result is disposed.
    [[nodiscard]] Disposable Run();

    /// True before the start of the race, and while the state was synchronised less than `threshold` ms ago.
    static bool IsWorldStateFresh(const WorldState& worldState, const IClock& clock, int32_t threshold);

    ReactiveProperty<Ptr<const Exception>> exception;  ///< The latest failure, or null.

private:
    using Control = TransitionControl<States>;

    void DeclareSimulating();
    void DeclareReconnecting();
    void SimulateFrame();
    void SynchronizeState(Control& control);
    void CheckDisconnectionTimeout() const;

    Ptr<WorldStateHolder> holder_;
    Ptr<WorldSimulation> worldSimulator_;
    Ptr<WorldStateSyncronizer_Offline> syncer_;
    Ptr<IClockControl> clock_;
    Ptr<IRootEngineUnhandledExceptionHook> exceptionHook_;
    bool processRaceStanding_;
    std::optional<DateTime> disconnectionTime_;
    Fsm<States> fsm_;
};

}  // namespace Tav::Kel
