#include "simulation/ai/ai_manager.h"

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
    for (Player& unit : world.units()) {
        if (const Ptr<AIPlayer>* bot = FindValue(bots, unit.index())) {
            (*bot)->Simulate(world, unit);
        }
    }
}

}  // namespace Tav::Kel
