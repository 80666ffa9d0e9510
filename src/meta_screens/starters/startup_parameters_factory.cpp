/*
 * Gathers what a match needs to start into one GameplayStartupParameters, read from the meta
 * model, the reference data and the level's road graph. GamePlayStartupParametersFactory leads: it
 * enters the human player first, lets AddBots append the rest, and adds the drop points last,
 * since their positions come from the road graph it has just fetched. A participant is known by
 * its index in the player list, and the bot presets are keyed by that index. CarryOver works on
 * the finished result and lays over it what earlier stages of a region run left behind.
 */
#include "meta_screens/starters/startup_parameters_factory.h"

#include "content/combat/missions.h"
#include "content/combat/participants.h"
#include "content/combat/supplies.h"
#include "content/combat/vehicles.h"
#include "content/meta/config.h"
#include "reference/reference.h"
#include "rules/client/ai_bot_preset_holder.h"
#include "rules/meta_models/bonus_models.h"
#include "rules/meta_models/inventory_models.h"
#include "rules/meta_models/matchmaking_models.h"
#include "rules/meta_models/meta_model.h"
#include "rules/meta_models/missions_meta_model.h"
#include "rules/meta_models/player_model.h"
#include "runtime/base/format.h"
#include "services/resources/resource_manager.h"

namespace Tav::Kel {

namespace {

AIBotPreset LoadBehaviour(const AIBotPresetRef& preset) {
    const auto* holder = ResourceManager::LoadAsset<AIBotPresetHolder>(preset.behaviour);
    if (holder == nullptr) {
        throw AssetException(Format("The bot behaviour '{0}' is missing", preset.behaviour));
    }
    return holder->ToPreset();
}

}  // namespace

const EffectRef* SupplyEffect(const SupplyRef* supply) {
    // A supply without a drop gives null as well, since dynamic_cast passes a null pointer
    // through.
    const auto* drop = dynamic_cast<const EffectSupplyDropRef*>(Require(supply).dropRef);
    return drop ? drop->effectRef : nullptr;
}

MatchRequest MatchRequest::ForMission(const MissionRef& mission, bool reviveAllowed) {
    const TrackRef& track = Require(mission.trackRef);
    return {&mission, &track, track.teamSize, track.teamCount, true, reviveAllowed};
}

StartupParametersFactory::StartupParametersFactory(Ptr<IMetaModel> metaModel,
                                                   GetRoadGraphForTrackRef roadGraphFactory,
                                                   Ptr<TanksData> tankData)
    : metaModel_(std::move(metaModel)),
      roadGraphFactory_(std::move(roadGraphFactory)),
      tankData_(std::move(tankData)),
      botFactory_(Make<AISimulationPlayerParametersFactory>(metaModel_->reference())) {}

GameplayStartupParameters StartupParametersFactory::GamePlayStartupParametersFactory(
    const MatchRequest& request) {
    const MissionRef* mission = request.missionRef;
    const InitialRef& initial = *metaModel_->initialRef();
    // Three teams of two give 6 participants, the player and 5 bots. Without bots the count is 1,
    // whatever the team sizes.
    const int participantCount = request.useBots ? request.teamSize * request.teamCount : 1;
    const bool isVersus = mission && mission->missionType == MissionType::Versus;
    // A match without a mission counts as 0 here, so DrawSupplies then leaves out each supply with
    // a positive unlockMission.
    const int lastCompleted =
        mission ? metaModel_->missions().GetLastCompletedMissionIndex(mission->missionType) : 0;

    GameplayStartupParameters parameters;
    SimulationParameters& simulation = parameters.simulationParameters;
    simulation.missionRef = mission;
    simulation.trackRef = request.trackRef;
    simulation.teamSize = request.teamSize;
    simulation.roundTime = Require(initial.tanksConfigRef).cooldown;
    simulation.reviveAllowed = request.reviveAllowed;
    simulation.showBattleModeTutorial = mission && lastCompleted == 0;
    simulation.spawnSupplyAfterPlayerDeath = isVersus;
    simulation.supplies = DrawSupplies(isVersus, lastCompleted);
    // The player must be in the list before AddBots runs: bots are numbered from 1, and the list
    // as it stands is handed to the bot factory.
    simulation.players = {GetSimulationPlayerParameters(mission != nullptr)};
    if (request.useBots) {
        AddBots(request, participantCount, parameters);
    }

    parameters.fakeRewards = metaModel_->matchmaking().CreateFakeRewards(participantCount);
    parameters.systemConfig = initial.systemConfigRef;
    // AddDropPoints reads levelData from this graph, so the graph has to be set before that call.
    parameters.roadGraph = roadGraphFactory_(request.trackRef);
    parameters.tankData = tankData_;
    parameters.showHUDTutorial = metaModel_->matchmaking().totalMatchCount() == 0;
    AddDropPoints(Require(request.trackRef), parameters);
    return parameters;
}

// Builds the player from the selected vehicle and the saved progress. An attack that the vehicle
// leaves null is taken from the defaults in the tanks config, so the actions are a list of two,
// main attack first.
SimulationPlayerParameters StartupParametersFactory::GetSimulationPlayerParameters(bool isPVE) const {
    const InitialRef& initial = *metaModel_->initialRef();
    const TanksConfigRef& defaults = Require(initial.tanksConfigRef);
    const VehicleRef& vehicle = Require(metaModel_->vehicles().GetSelectedVehicle());

    SimulationPlayerParameters player;
    player.nickName = metaModel_->player().nickname();
    player.MMR = metaModel_->matchmaking().matchmakingScore();
    player.actions = {
        {vehicle.mainAttackRef ? vehicle.mainAttackRef : defaults.defaultMainAttackRef, 1},
        {vehicle.secondaryAttackRef ? vehicle.secondaryAttackRef : defaults.defaultSecondaryAttackRef, 1}};
    player.vehicleRef = &vehicle;
    player.playerLvlRef = metaModel_->player().levelRef();
    player.vehicleUpgradeRef = metaModel_->vehicles().GetVehicleUpgradeRef();
    // The bonus needs a mission: in a rating match it stays off even while the booster is active.
    player.extraCvaDamageBonus = isPVE && metaModel_->cva().IsActiveExtraDamage();
    if (player.extraCvaDamageBonus) {
        player.damageBonuses = {Require(initial.cvaConfig).damageBonus};
    }
    // The vehicle's perk comes first among the effects; CarryOver appends those of earlier stages
    // after it.
    if (vehicle.perkRef) {
        player.effects = {vehicle.perkRef};
    }
    player.petRef = metaModel_->pets().GetSelectedPetRef();
    return player;
}

// Fills the places from index 1 up. Presets and names are counted from 0, so participant 1 takes
// entry 0 of both, and 5 bots need at least 5 of each.
void StartupParametersFactory::AddBots(const MatchRequest& request, int participantCount,
                                       GameplayStartupParameters& parameters) {
    std::vector<const BotNamesRef*> names = metaModel_->reference()->GetAll<BotNamesRef>();
    RandomGenerator::Shared().Shuffle(names);

    const MissionRef* mission = request.missionRef;
    const TrackRef& track = Require(request.trackRef);
    const auto presets = mission ? botFactory_->GetValidBotsForArena(participantCount)
                                 : botFactory_->GetValidBotsByRating(
                                       metaModel_->matchmaking().matchmakingScore(), participantCount);
    const bool isTrial =
        mission && (mission->missionType == MissionType::Versus || mission->missionType == MissionType::Arc);

    std::vector<SimulationPlayerParameters>& players = parameters.simulationParameters.players;
    // The copy is made before the loop: it keeps bots out of the list given to the bot factory,
    // and stays valid while push_back grows players.
    const std::vector<SimulationPlayerParameters> humans = players;
    for (int index = 1; index < participantCount; ++index) {
        const AIBotPresetRef& preset = *At(presets, index - 1);
        const bool perksUnlocked = metaModel_->missions().IsUnlockedPvpPerksForBots();
        players.push_back(
            isTrial ? botFactory_->CreateSimPlayerParamsForAIInTrials(track, preset, humans, perksUnlocked,
                                                                      *mission)
                    : botFactory_->CreateSimPlayerParamsForAI(track, preset, humans, perksUnlocked));
        players.back().nickName = At(names, index - 1)->botNameVariant;
        parameters.botPresets.emplace(index, LoadBehaviour(preset));
    }
}

void StartupParametersFactory::AddDropPoints(const TrackRef& track,
                                             GameplayStartupParameters& parameters) const {
    const LevelData& level = Require(parameters.roadGraph.levelData);
    SimulationParameters& simulation = parameters.simulationParameters;
    for (const SupplyPointRef* point : metaModel_->reference()->GetAll<SupplyPointRef>()) {
        // Points are chosen by level scene, so tracks that share a scene get the same supply
        // points.
        if (point->ldSceneName != track.ldSceneName) {
            continue;
        }
        const auto marker =
            std::ranges::find(level.supplyDropPoints, point->ldName, &LevelData::SupplyDropPoint::pointId);
        if (marker == level.supplyDropPoints.end()) {
            throw InvalidOperationException(
                Format("The level '{0}' has no supply point '{1}'", track.ldSceneName, point->ldName));
        }
        simulation.supplyDropPoints.push_back({point, marker->position});
    }
    for (const LevelData::SupplyDropPoint& marker : level.starDropPoints) {
        simulation.starDropPoints.push_back(marker.position);
    }
}

// A versus match draws from all supplies. Elsewhere a supply stays if its unlockMission is 0 or
// below lastCompleted: with lastCompleted at 5, a supply with 4 stays, while those with 5 and 6
// are dropped.
std::vector<const SupplyRef*> StartupParametersFactory::DrawSupplies(bool isVersus, int lastCompleted) const {
    std::vector<const SupplyRef*> supplies = metaModel_->reference()->GetAll<SupplyRef>();
    std::erase_if(supplies, [&](const SupplyRef* supply) {
        return !isVersus && supply->unlockMission != 0 && supply->unlockMission >= lastCompleted;
    });
    RandomGenerator::Shared().Shuffle(supplies);
    return supplies;
}

// Expects parameters that already hold the player at index 0. The first stage of a fresh region
// run comes through here too, with no more than its region set by the starter.
void StartupParametersFactory::CarryOver(const LastGameProgressState& run,
                                         GameplayStartupParameters& parameters) {
    parameters.simulationParameters.restored = run.restored;
    SimulationPlayerParameters& player = At(parameters.simulationParameters.players, 0);
    // A perk without an effect adds nothing here, but is still passed on in previousPerks.
    for (const SupplyRef* perk : run.perks) {
        if (const EffectRef* effect = SupplyEffect(perk)) {
            player.effects.push_back(effect);
        }
    }
    // Two is the size of the main and secondary pair; a shorter list leaves the vehicle's attacks
    // in place.
    if (run.actions.size() >= 2) {
        player.actions = run.actions;
    }
    player.previousBattle = true;
    player.previousHealth = run.health;
    player.previousReviveUsed = run.reviveUsed;
    player.previousPerks = run.perks;
}

}  // namespace Tav::Kel
