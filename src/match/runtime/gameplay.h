// What crosses the border between the menus and a match: its description, its handle, and its result.
#pragma once

#include <string>
#include <vector>

#include "content/amounts.h"
#include "foundation/di/delegate.h"
#include "runtime/base/disposable.h"
#include "runtime/base/ordered_map.h"
#include "runtime/tasks/task.h"
#include "simulation/ai/ai_settings.h"
#include "simulation/paths/road_graph.h"
#include "simulation/world/game_result.h"
#include "simulation/world/simulation_parameters.h"
#include "simulation/world/tanks_data.h"

namespace Tav::Kel {

/// Only an offline match can be played.
enum class SimuationType : int32_t { Offline = 0, ServerAuth = 1, Replay = 2 };

struct GameplayStartupParameters {
    SimuationType simulationType = SimuationType::Offline;
    int selfIndex = 0;
    SimulationParameters simulationParameters;
    OrderedMap<int, AIBotPreset> botPresets;  ///< By player index: the participants that bots drive.
    std::vector<Amounts> fakeRewards;         ///< One entry per participant; the match never reads them.
    const TutorialGameplayStepRef* tutorialGameplayRef = nullptr;
    const SystemConfigRef* systemConfig = nullptr;
    RoadGraph roadGraph;
    Ptr<TanksData> tankData;
    bool showHUDTutorial = false;
};

struct GameplayOptimizationParameters {
    bool useStaticBathing = false;
    bool disableShadows = false;
    bool disablePostProcessing = false;  ///< The only one that a match reads.
};

/// By participant; null while that participant has no result.
using GameResults = std::vector<Ptr<GameResultForPlayer>>;

struct GameplayResult {
    std::string debugString;  ///< Where the result was made.
    GameResults resultRecords;
};

/// A failure inside a running match, which the player has already been shown.
class GameplayException : public Exception {
public:
    /// `cause` is the failure itself, where the match heard of more than its texts.
    GameplayException(std::string message, std::string stacktrace, std::exception_ptr cause = nullptr);

    /// Of the failure inside the match, not of the place that throws this.
    std::string StackTrace() const override { return stackTrace_; }

private:
    std::string stackTrace_;
};

struct PlayImplementation : Delegate<Task<GameplayResult>()> {
    using Delegate::Delegate;
};

/// One loaded match. Play it once, then dispose it, whether or not it failed.
class Gameplay final : public DisposableObject {
public:
    Gameplay(std::function<void()> disposeAction, PlayImplementation playImpl);

    /// Fails with `GameplayException` when the match itself did. Disposing the match meanwhile unwinds
    /// whoever awaits it.
    Task<GameplayResult> Play() const { return playImpl_(); }

private:
    void OnDispose() override;

    std::function<void()> disposeAction_;
    PlayImplementation playImpl_;
};

}  // namespace Tav::Kel
