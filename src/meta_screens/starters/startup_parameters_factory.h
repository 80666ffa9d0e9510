// Describes one match from the state of the meta game: who plays, what drops where, and which hints show.
#pragma once

#include "meta_screens/starters/match_outcome.h"
#include "shell/meta_delegates.h"
#include "simulation/ai/ai_parameters_factory.h"

namespace Tav::Kel {

class IMetaModel;

struct MatchRequest {
    const MissionRef* missionRef = nullptr;  ///< Null for a rating match.
    const TrackRef* trackRef = nullptr;
    int teamSize = 1;
    int teamCount = 1;
    bool useBots = true;
    bool reviveAllowed = false;

    /// Against bots, on the mission's own track.
    static MatchRequest ForMission(const MissionRef& mission, bool reviveAllowed);
};

class StartupParametersFactory {
public:
    StartupParametersFactory(Ptr<IMetaModel> metaModel, GetRoadGraphForTrackRef roadGraphFactory,
                             Ptr<TanksData> tankData);

    /// The player is participant 0. Names, bots and the order of supplies are drawn anew each time. Throws
    /// when the reference data has too few names or no fitting bot, or the level lacks a supply point.
    GameplayStartupParameters GamePlayStartupParametersFactory(const MatchRequest& request);

    /// Continues a region run.
    static void CarryOver(const LastGameProgressState& run, GameplayStartupParameters& parameters);

private:
    SimulationPlayerParameters GetSimulationPlayerParameters(bool isPVE) const;
    void AddBots(const MatchRequest& request, int participantCount, GameplayStartupParameters& parameters);
    void AddDropPoints(const TrackRef& track, GameplayStartupParameters& parameters) const;
    std::vector<const SupplyRef*> DrawSupplies(bool isVersus, int lastCompleted) const;

    Ptr<IMetaModel> metaModel_;
    GetRoadGraphForTrackRef roadGraphFactory_;
    Ptr<TanksData> tankData_;
    Ptr<IAISimulationPlayerParametersFactory> botFactory_;
};

/// The effect that a supply gives, or null.
const EffectRef* SupplyEffect(const SupplyRef* supply);

}  // namespace Tav::Kel
