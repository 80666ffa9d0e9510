// The scalar field that a bot climbs: high where it wants to be, low where it does not. It is a snapshot of
// one think, with every draw already made, so sampling it is plain arithmetic.
#pragma once

#include <vector>

#include "foundation/math/uvector3.h"
#include "simulation/ai/ai_queries.h"
#include "simulation/world/simulation_fwd.h"

namespace Tav::Kel {

class AIPassView;
class LevelManager;
struct AIPlayerSettings;
struct CheatAIPlayerSettingsOverride;

/// A ring around an opponent, at the distance from which the bot likes to shoot.
struct AIShootingElement {
    float coefficient = 1;
    UVector3 opponent;
    float range = 0;

    float Profile(UVector3 position) const;
};

/// A funnel, stretched along the line from the middle of the arena. Flat for a zone exactly at that middle;
/// NaN at the centre of a zone without radius, which stops the bot.
struct AIDangerElement {
    float coefficient = 1;
    UVector3 center;
    UVector3 along;
    UVector3 across;
    float radius = 0;

    float Profile(UVector3 position) const;
};

/// A round dip, at a unit or an obstacle.
struct AIAvoidElement {
    float coefficient = 1;
    UVector3 center;
    float width = 0;

    float Profile(UVector3 position) const;
};

/// A drifting checkerboard of hills and dips.
struct AINoiseElement {
    float coefficient = 1;
    UVector2 drift;

    float Profile(UVector3 position) const;
};

/// A narrow peak on a wide hill.
struct AISupplyDropElement {
    float coefficient = 1;
    UVector3 center;

    float Profile(UVector3 position) const;
};

/// 0 inside a round arena, -1 outside.
struct AIEnvironmentFieldCircle {
    float coefficient = 1;

    float Profile(UVector3 position) const;
};

/// 1 inside an oblong arena, 0 outside. No arena has that shape.
struct AIEnvironmentFieldCapsule {
    float coefficient = 1;

    float Profile(UVector3 position) const;
};

/// A valley along a blocked line of fire, which the bot leaves sideways.
struct AIFiringLineElement {
    float coefficient = 1;
    bool isBlocked = false;
    UVector3 origin;
    UVector3 sideways;
    float width = 0;

    float Profile(UVector3 position) const;
};

template <class Element>
struct AIFunctionLayer {
    float coefficient = 0;
    std::vector<Element> elements;
};

struct AIFunction {
    static constexpr int LayerCount = 8;

    AIFunctionLayer<AIShootingElement> shooting;
    AIFunctionLayer<AIDangerElement> danger;
    AIFunctionLayer<AIAvoidElement> avoidPlayer;  ///< Every unit, wrecks and the bot's own included.
    AIFunctionLayer<AIAvoidElement> avoidOpponent;
    AIFunctionLayer<AINoiseElement> noise;
    AIFunctionLayer<AISupplyDropElement> supplyDrop;
    AIFunctionLayer<AIAvoidElement> environmentCollision;
    AIEnvironmentFieldCircle arenaEdge;  ///< The last element of `environmentCollision`.
    AIFunctionLayer<AIFiringLineElement> firingLine;

    /// The mean of the layers.
    float Evaluate(UVector3 position) const;
};

/// What a bot's fields and shots take from its level, which never changes: worked out once for the bot.
struct AILevelView {
    explicit AILevelView(const LevelManager& levelManager);

    std::vector<AIAvoidElement> obstacles;  ///< The unwalkable areas to drive around.
    std::vector<AIMath::FiringLineBlocker> blockers;
};

/// With an opponent in the match, throws InvalidCastException unless the bot's last card launches a
/// projectile.
AIFunction CreateAIFunction(const World& world, const Player& player, const AIPlayerSettings& settings,
                            const CheatAIPlayerSettingsOverride& cheatSettings,
                            const LevelManager& levelManager);
/// The same, from what the bot and its pass have worked out already.
AIFunction CreateAIFunction(const World& world, const Player& player, const AIPlayerSettings& settings,
                            const CheatAIPlayerSettingsOverride& cheatSettings, const AILevelView& level,
                            AIPassView& pass);

/// The horizontal gradient, by central differences. Equal to the bit to the differences of `Evaluate`.
UVector3 GetGradientDirection(const AIPlayerSettings& settings, UVector3 position, const AIFunction& field);

}  // namespace Tav::Kel
