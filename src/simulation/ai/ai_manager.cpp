/*
 * Keeps one bot per player index and lets each think once per simulation step. Attaching to an
 * index that has a bot replaces it, and detaching where there is none does nothing. Units without
 * a bot are passed over.
 */
#include "simulation/ai/ai_manager.h"

#include <optional>

#include "simulation/ai/ai_pass_view.h"
#include "simulation/world/world.h"

namespace Tav::Kel {

void AIManager::AttachAItoPlayer(const AIBotPreset& preset, int playerIndex) {
    registeredAIPlayers_.insert_or_assign(playerIndex, factory_(preset));
}

void AIManager::DetachAIfromPlayer(int playerIndex) {
    registeredAIPlayers_.erase(playerIndex);
}

void Simulator_AI::Simulate(World& world, float) {
    const AIPlayers& bots = getBots_();
    std::optional<AIPassView> pass;  // A match without bots has no need of it.
    for (Player& unit : world.units()) {
        if (const Ptr<AIPlayer>* bot = FindValue(bots, unit.index())) {
            if (!pass) pass.emplace(world);
            (*bot)->Simulate(world, unit, *pass);
        }
    }
}

}  // namespace Tav::Kel
