/*
 * Picks presets for bots and builds their match parameters from the other participants and the
 * reference tables. The two preset queries filter the enabled presets and hand them to Deal, which
 * shuffles and repeats them. The two creation methods work out a level, clamp it and leave the
 * vehicle, cards and records to CreateBot. The draws share rng_, so adding, dropping or reordering
 * one shifts the results of those after it.
 */
#include "simulation/ai/ai_parameters_factory.h"

#include <algorithm>
#include <limits>

#include "content/combat/missions.h"
#include "content/combat/participants.h"
#include "content/combat/vehicles.h"
#include "content/meta/progression.h"
#include "foundation/math/rng_gauss.h"
#include "foundation/portable_core/query.h"
#include "reference/reference.h"

namespace Tav::Kel {
namespace {

using Factory = AISimulationPlayerParametersFactory;

// Starts inverted, so the first record included sets both ends. With nothing included it stays
// inverted and is no usable range.
struct LevelRange {
    int lowest = std::numeric_limits<int>::max();
    int highest = std::numeric_limits<int>::min();

    void Include(const PlayerLvlRef* record) {
        // Require has to come first, as the next line reads the record unchecked.
        lowest = std::min(lowest, Require(record).level);
        highest = std::max(highest, record->level);
    }
};

LevelRange LevelsOf(const Factory::Players& players) {
    if (players.empty()) {
        throw Exception("CreateSimPlayerParamsForBot: otherPlayers parameter should not be null or empty");
    }
    LevelRange range;
    for (const SimulationPlayerParameters& player : players) {
        range.Include(player.playerLvlRef);
    }
    return range;
}

LevelRange LevelsOf(const IReference& reference) {
    LevelRange range;
    for (const PlayerLvlRef* record : reference.GetAll<PlayerLvlRef>()) {
        range.Include(record);
    }
    return range;
}

}  // namespace

Factory::AISimulationPlayerParametersFactory(Ptr<const IReference> reference)
    : rng_(static_cast<int64_t>(RandomGenerator::Shared().NextBits())), reference_(std::move(reference)) {}

Factory::Presets Factory::GetValidBotsForArena(int playersCount) {
    return Deal(EnabledPresets(), playersCount);
}

Factory::Presets Factory::GetValidBotsByRating(int64_t maxMmr, int playersCount) {
    Presets presets = EnabledPresets();
    // Both ends of the band count as inside: a band of 100 to 200 keeps 100 and 200 and drops 201.
    std::erase_if(presets, [&](const AIBotPresetRef* preset) {
        return maxMmr < preset->minRating || maxMmr > preset->maxRating;
    });
    return Deal(std::move(presets), playersCount);
}

SimulationPlayerParameters Factory::CreateSimPlayerParamsForAI(const TrackRef& trackRef,
                                                               const AIBotPresetRef& botRef,
                                                               const Players& otherPlayers,
                                                               bool perksUnlocked) {
    // Has to run before DrawRating, which dereferences the extremes and divides by the count; an
    // empty list throws here.
    const LevelRange others = LevelsOf(otherPlayers);
    const LevelRange table = LevelsOf(*reference_);
    const int64_t rating = DrawRating(otherPlayers);
    int level = rng_.Next(others.lowest, others.highest);
    level += rng_.Next(-1, 2);

    // CreateBot looks up this exact level, so a draw past the table is pulled back to its nearest
    // end: 31 becomes 30 in a table of 1 to 30.
    SimulationPlayerParameters bot =
        CreateBot(trackRef, botRef, std::min(std::max(level, table.lowest), table.highest), perksUnlocked);
    bot.MMR = rating;
    return bot;
}

SimulationPlayerParameters Factory::CreateSimPlayerParamsForAIInTrials(const TrackRef& trackRef,
                                                                       const AIBotPresetRef& botRef,
                                                                       const Players& otherPlayers,
                                                                       bool perksUnlocked,
                                                                       const MissionRef& missionRef) {
    const LevelRange others = LevelsOf(otherPlayers);
    // A nonzero aiLevelStrong wins outright; otherwise the gap counts from the highest other
    // level. With a highest of 12, a gap of -3 gives 9, and a gap of -15 gives -3, raised to 1
    // below. MMR is not set on this path.
    const int level =
        missionRef.aiLevelStrong != 0 ? missionRef.aiLevelStrong : others.highest + missionRef.aiLevelGap;
    return CreateBot(trackRef, botRef, std::min(std::max(level, 1), LevelsOf(*reference_).highest),
                     perksUnlocked);
}

Factory::Presets Factory::EnabledPresets() const {
    Presets presets = reference_->GetAll<AIBotPresetRef>();
    std::erase_if(presets, [](const AIBotPresetRef* preset) { return !preset->isEnabled; });
    return presets;
}

Factory::Presets Factory::Deal(Presets presets, int playersCount) {
    rng_.Shuffle(presets);
    Presets dealt;
    for (int slot = 0; slot < playersCount; ++slot) {
        // Three presets over five slots go A B C A B, so none repeats before all have been dealt.
        // The index 0 for an empty list avoids a modulo by zero and lets At report it.
        dealt.push_back(At(presets, presets.empty() ? 0 : slot % std::ssize(presets)));
    }
    return dealt;
}

int64_t Factory::DrawRating(const Players& otherPlayers) {
    const auto [weakest, strongest] =
        std::ranges::minmax_element(otherPlayers, {}, &SimulationPlayerParameters::MMR);
    const int64_t sum = QueryWrapper::Wrap(otherPlayers).SumLong(&SimulationPlayerParameters::MMR);
    const float mean = static_cast<float>(sum) / static_cast<float>(otherPlayers.size());
    // The nearer extreme sets the spread: ratings 100, 200 and 600 have the mean 300, 200 above
    // the weakest and 300 below the strongest, so 200. Equal ratings, or a single participant,
    // give 0, which is why the draw uses at least MMR_ABSOLUTE_DEVIATION.
    const float spread =
        std::min(mean - static_cast<float>(weakest->MMR), static_cast<float>(strongest->MMR) - mean);
    return std::max<int64_t>(ToLong(RngGauss::GetValue(rng_, mean, std::max(spread, MMR_ABSOLUTE_DEVIATION))),
                             0);
}

SimulationPlayerParameters Factory::CreateBot(const TrackRef& trackRef, const AIBotPresetRef& botRef,
                                              int botLevel, bool perksUnlocked) {
    const TanksConfigRef& config = *At(reference_->GetAll<TanksConfigRef>(), 0);
    const VehicleRef& vehicle =
        Require(At(trackRef.vehicles, rng_.Next(static_cast<int>(trackRef.vehicles.size()))));

    SimulationPlayerParameters bot;
    bot.nickName = botRef.presetName;
    // The order matters: the bot's card indices 0 and 1 in ai_player.cpp stand for the main and
    // the secondary attack.
    bot.actions = {
        {vehicle.mainAttackRef ? vehicle.mainAttackRef : config.defaultMainAttackRef, 1},
        {vehicle.secondaryAttackRef ? vehicle.secondaryAttackRef : config.defaultSecondaryAttackRef, 1}};
    bot.vehicleRef = &vehicle;
    bot.vehicleUpgradeRef = vehicle.GetUpgradeRefForLevelOrDefault(botLevel);
    bot.playerLvlRef =
        QueryWrapper::Wrap(reference_->GetAll<PlayerLvlRef>()).First([&](const PlayerLvlRef* record) {
            return record->level == botLevel;
        });
    if (perksUnlocked && vehicle.perkRef) {
        bot.effects.push_back(vehicle.perkRef);
    }
    return bot;
}

}  // namespace Tav::Kel
