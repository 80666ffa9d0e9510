// Makes up the bot participants of a match. Its draws are the only ones around a match that no world state
// determines.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/base/random.h"
#include "simulation/world/simulation_parameters.h"

namespace Tav {
class IReference;
}

namespace Tav::Kel {

class IAISimulationPlayerParametersFactory : public virtual Object {
public:
    using Presets = std::vector<const AIBotPresetRef*>;
    using Players = std::vector<SimulationPlayerParameters>;

    /// The enabled presets, shuffled and repeated up to the count. Throws when some are asked for and there
    /// are none.
    virtual Presets GetValidBotsForArena(int playersCount) = 0;
    /// The same, of those whose rating band holds `maxMmr`.
    virtual Presets GetValidBotsByRating(int64_t maxMmr, int playersCount) = 0;

    /// A bot of about the level and rating of `otherPlayers`, which must not be empty.
    virtual SimulationPlayerParameters CreateSimPlayerParamsForAI(const TrackRef& trackRef,
                                                                  const AIBotPresetRef& botRef,
                                                                  const Players& otherPlayers,
                                                                  bool perksUnlocked) = 0;
    /// A bot of the level that the mission asks for.
    virtual SimulationPlayerParameters CreateSimPlayerParamsForAIInTrials(const TrackRef& trackRef,
                                                                          const AIBotPresetRef& botRef,
                                                                          const Players& otherPlayers,
                                                                          bool perksUnlocked,
                                                                          const MissionRef& missionRef) = 0;
};

class AISimulationPlayerParametersFactory final : public IAISimulationPlayerParametersFactory {
public:
    static constexpr float MMR_ABSOLUTE_DEVIATION = 10;

    /// Seeded from the shared generator.
    explicit AISimulationPlayerParametersFactory(Ptr<const IReference> reference);

    Presets GetValidBotsForArena(int playersCount) override;
    Presets GetValidBotsByRating(int64_t maxMmr, int playersCount) override;
    SimulationPlayerParameters CreateSimPlayerParamsForAI(const TrackRef& trackRef,
                                                          const AIBotPresetRef& botRef,
                                                          const Players& otherPlayers,
                                                          bool perksUnlocked) override;
    SimulationPlayerParameters CreateSimPlayerParamsForAIInTrials(const TrackRef& trackRef,
                                                                  const AIBotPresetRef& botRef,
                                                                  const Players& otherPlayers,
                                                                  bool perksUnlocked,
                                                                  const MissionRef& missionRef) override;

private:
    Presets EnabledPresets() const;
    Presets Deal(Presets presets, int playersCount);
    int64_t DrawRating(const Players& otherPlayers);
    SimulationPlayerParameters CreateBot(const TrackRef& trackRef, const AIBotPresetRef& botRef, int botLevel,
                                         bool perksUnlocked);

    RandomGenerator rng_;
    Ptr<const IReference> reference_;
};

}  // namespace Tav::Kel
