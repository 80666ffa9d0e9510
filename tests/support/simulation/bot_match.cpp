/*
 * Builds seeded team matches, with or without bots, and reduces a world state to one number.
 * MakeBotMatch is MakeTeamMatch plus bots, so both start from the same setup for a given seed.
 */
#include "support/simulation/bot_match.h"

#include "runtime/base/text.h"
#include "simulation/sync/state_formatters.h"

namespace Tav::Kel {

AIBotPreset MakeTestBotPreset() {
    return {.normalRange = {0.5f, 1.5f}, .pvpShootMode = true};
}

std::unique_ptr<TestMatch> MakeTeamMatch(int seed) {
    MatchSetup setup(3);
    setup.WithSupplies();
    // The seed acts only through the start time: seed 2 starts 15838 ms later than seed 0.
    setup.startTimeMS += seed * 7919;
    // Refers into setup, so every change through it must come before setup is moved into the
    // match.
    std::vector<SimulationPlayerParameters>& players = setup.parameters.players;
    players[0].playerLvlRef = players[3].playerLvlRef = setup.Get<PlayerLvlRef>("level_5");
    players[1].petRef = setup.Get<PetRef>("pet_gunner");
    players[4].petRef = setup.Get<PetRef>("pet_medic");

    auto match = std::make_unique<TestMatch>(std::move(setup));
    match->state->flowCompleted = true;
    // Stops RunFrame from copying each step's events, which would pile up over a long match.
    match->logsEvents = false;
    return match;
}

std::unique_ptr<TestMatch> MakeBotMatch(int seed) {
    std::unique_ptr<TestMatch> match = MakeTeamMatch(seed);
    match->AttachBots(MakeTestBotPreset());
    return match;
}

uint32_t StateHash(const WorldState& state) {
    Bytes bytes;
    // Appends the values in argument order, so reordering them changes the hash just as a changed
    // value does.
    const auto add = [&](auto... values) { (Sync::Append(bytes, values), ...); };
    const auto addUnit = [&](const PlayerState& unit) {
        add(unit.position, unit.forward, unit.launchDirection, unit.health, unit.energy, unit.deathCount,
            unit.cardCastCount, unit.childIdCounter, unit.pickedUpSupplyCount);
    };

    add(state.timestampSimMS, state.eventCounter, state.spawnedSupplyDropCount);
    for (const Ptr<PlayerState>& player : state.players) {
        addUnit(*player);
        add(player->statistics->totalDamageDealt, player->statistics->totalDamageBlocked,
            player->statistics->totalKillCount);
    }
    // Units, pets, drops and effects are added in the order their containers yield them, so that
    // order is part of the hash too.
    for (const auto& [id, unit] : state.units) addUnit(*unit);
    for (const auto& [id, pet] : state.pets) add(pet->pos);
    for (const Ptr<SupplyDrop>& drop : state.supplyDrops) add(drop->targetPos, drop->creationTime);
    for (const Ptr<IEffectState>& effect : state.effects.activeEffects()) {
        add(effect->kind(), effect->instanceId, effect->elapsedTime);
    }
    return static_cast<uint32_t>(HashText(AsText(bytes)));
}

}  // namespace Tav::Kel
