// Which units of a match are driven by bots, and the system that lets them think in the order of the units.
#pragma once

#include <functional>

#include "runtime/base/ordered_map.h"
#include "simulation/ai/ai_player.h"
#include "simulation/world/simulator.h"

namespace Tav::Kel {

/// By the index of the unit.
using AIPlayers = OrderedMap<int, Ptr<AIPlayer>>;

class IAIManager : public virtual Object {
public:
    virtual const AIPlayers& GetLocalControlledAIPlayers() const = 0;
    /// Replaces the bot that the unit may have.
    virtual void AttachAItoPlayer(const AIBotPreset& preset, int playerIndex) = 0;
    /// Does nothing for a unit without a bot.
    virtual void DetachAIfromPlayer(int playerIndex) = 0;
};

class AIManager final : public IAIManager {
public:
    using Factory = std::function<Ptr<AIPlayer>(const AIBotPreset&)>;

    explicit AIManager(Factory factory) : factory_(std::move(factory)) {}

    const AIPlayers& GetLocalControlledAIPlayers() const override { return registeredAIPlayers_; }
    void AttachAItoPlayer(const AIBotPreset& preset, int playerIndex) override;
    void DetachAIfromPlayer(int playerIndex) override;

private:
    Factory factory_;
    AIPlayers registeredAIPlayers_;
};

class Simulator_AI final : public ISimulator {
public:
    using GetBots = std::function<const AIPlayers&()>;

    /// True: the bots think once per frame, after its steps. False: they think in every step.
    const bool simulatePostfactum;

    Simulator_AI(GetBots getBots, bool postfactum)
        : simulatePostfactum(postfactum), getBots_(std::move(getBots)) {}

    void Simulate(World& world, float dt) override;

private:
    GetBots getBots_;
};

}  // namespace Tav::Kel
