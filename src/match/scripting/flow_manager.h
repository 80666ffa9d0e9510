// Runs the mission script of the one match that can be open, in step with its simulation.
#pragma once

#include "engine/scene/handle.h"
#include "foundation/logging/logger.h"
#include "simulation/world/simulation_fwd.h"

namespace Tav {
class GameAnalytics;
class GraphOwner;
class IReference;
}  // namespace Tav

namespace Tav::Kel {

class AIBotPresetHolder;
class IAIManager;
class IFlowController;
class IHUDPresenter;
class PlayRules;
struct SimulationParameters;

/// What the nodes of a script work on. Set from `FlowManager::Reset` to `FlowManager::Clear`, and else null.
struct FlowGlobals {
    static inline Ptr<World> world;
    static inline Ptr<IFlowController> controller;
    static inline Ptr<IHUDPresenter> hud;
    static inline Ptr<GameAnalytics> analytic;
    static inline Ptr<IReference> reference;
    static inline Ptr<PlayRules> rules;
};

namespace FlowManager {

/// The flow manager's logger name; nothing logs under it.
class Logger : public LoggerSingleton<Logger> {
public:
    Logger() { SetLoggerName("FlowManager"); }
};

/// `defaultAI` and `graphOwner` may be missing.
void Reset(Ptr<World> world, Ptr<IAIManager> aiManager, const AIBotPresetHolder* defaultAI,
           Ptr<IReference> reference, Handle<GraphOwner> graphOwner, Ptr<IHUDPresenter> hud,
           Ptr<GameAnalytics> analytic, const SimulationParameters& simParameters, Ptr<PlayRules> rules);

/// The match counts as completed when the script ends, in whatever way, and at once if it has none.
void Start();
/// Once after every step, so that the script sees each event once. Does nothing unless started.
void Update();
/// Does nothing unless started.
void Stop();
/// Abandons the script and lets go of the match.
void Clear();

/// Whether the match is the player's first of its battle mode.
bool IsTutorialEnable();

}  // namespace FlowManager

}  // namespace Tav::Kel
