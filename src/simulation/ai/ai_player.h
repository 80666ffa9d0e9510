// A bot. It acts through the unit's deck, exactly as a user's input does, and remembers nothing of its own:
// the same world state always gives the same commands.
#pragma once

#include "content/fwd.h"
#include "runtime/base/object.h"
#include "simulation/ai/ai_function.h"
#include "simulation/ai/ai_settings.h"
#include "simulation/world/simulation_fwd.h"

namespace Tav::Kel {

class AIPassView;
class LevelManager;

class ICheatsAIPlayer : public virtual Object {
public:
    virtual void DisablePickupSupplyDrops() = 0;
};

class AIPlayer final : public ICheatsAIPlayer {
public:
    /// Throws NullReferenceException without a level.
    AIPlayer(AIBotPreset preset, Ptr<const LevelManager> levelManager);

    /// One think: steers, shoots, and now and then holds back its energy. The next step carries it out.
    void Simulate(World& world, Player& player);
    /// The same as one of the bots of a pass, which share what they read alike.
    void Simulate(World& world, Player& player, AIPassView& pass);

    /// With no opponent running, the bot counts as winning.
    const AIPlayerSettings& GetCurrentSettings(const World& world, const Player& player) const;
    const CheatAIPlayerSettingsOverride& GetCheatSettingsOverride() const { return cheatSettings_; }
    void DisablePickupSupplyDrops() override { cheatSettings_.layerSupplyDropWeight = 0; }

    /// Seconds of flight to where the opponent is now. Throws NotImplementedException for an unknown mover.
    static float GetArrivalTime(const World& world, const Player& opponent,
                                const LaunchProjectileEffectRef& effectRef, const Player& player);

private:
    void Steer(const World& world, Player& player, const AIPlayerSettings& settings, AIPassView& pass) const;
    void Shot(const World& world, Player& player, const AIPlayerSettings& settings) const;
    void ShotPvp(const World& world, Player& player, const AIPlayerSettings& settings) const;

    AIBotPreset preset_;
    Ptr<const LevelManager> levelManager_;
    AILevelView level_;
    CheatAIPlayerSettingsOverride cheatSettings_;
};

}  // namespace Tav::Kel
