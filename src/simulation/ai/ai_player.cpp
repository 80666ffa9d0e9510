/*
 * Carries out one think of a bot: it chooses settings by the balance of health, queues a move
 * along the slope of the danger and interest field, casts a card if it may, and rolls for an
 * energy hold. Steering and shooting each wait for their own start delay, while the energy roll
 * does not. Draws are seeded from world and player state instead of a running generator, so the
 * choice of seed decides how long an outcome lasts. Timers and holds that must survive the think
 * are written to PlayerState.
 */
#include "simulation/ai/ai_player.h"

#include <cstdlib>

#include "content/abilities/abilities.h"
#include "content/combat/cards.h"
#include "content/combat/effects.h"
#include "content/combat/projectile_movers.h"
#include "simulation/ai/ai_pass_view.h"
#include "simulation/ai/ai_queries.h"
#include "simulation/paths/ballistics.h"
#include "simulation/world/randomize.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

using AIEstimatorExt::FindSuitablePlayerForShoot;
using AIMath::ToSeconds;
using HelperRandomize::CombineSeed;
using HelperRandomize::RangeFloat;

// Below this length the gradient counts as flat and the bot stands still; normalizing it would
// turn a tiny slope into a move of full length.
constexpr float MinSteeringSlope = 0.01f;

// The deck of a bot that uses all of it.
constexpr int AutoAimCard = 0;
constexpr int AimedCard = 1;
constexpr int PickedUpCard = 2;

// -1 for an empty deck, an index that CanCast refuses.
int LastCard(const Player& player) {
    return static_cast<int>(player.actions().size()) - 1;
}

// Energy in steps of 1/1024, so 2.5 gives 2560. As a salt it lets a draw change while the energy
// changes.
int EnergySalt(const Player& player) {
    return UMathf::CeilToInt(player.state().energy * 1024);
}

// Nothing here moves with time, so a constant salt gives the same draw in every think. The start
// delays rely on that; otherwise they would be drawn anew each time.
int32_t CreationSeed(const Player& player, int32_t salt) {
    const int32_t created = player.world().createdTimeMS();
    return CombineSeed(created, salt, WrapMul(created, player.index()));
}

int32_t ShotSeed(const Player& player, int32_t salt) {
    return CombineSeed(player.index(), player.state().shotSession, player.world().raceStartTimeMS(), salt);
}

float MatchAge(const World& world) {
    // Widened before subtracting, so that the difference cannot overflow 32 bits.
    return ToSeconds(std::abs(int64_t{world.timestampSimMS()} - world.createdTimeMS()));
}

UVector3 DirectionTo(const Player& from, const Player& to) {
    return (to.state().position - from.state().position).normalized();
}

/// A bot that has never shot does not pause.
bool IsPausingAfterShot(const Player& player, float minInterval, float maxInterval) {
    const PlayerState& state = player.state();
    // The shot counter in the seed gives a new interval after a shot and keeps it fixed during the
    // wait. A last shot at 10000 ms with an interval of 1.5 s holds the bot until 11500 ms, when
    // it is free again.
    const float interval = RangeFloat(minInterval, maxInterval, ShotSeed(player, state.shotsCounter));
    const float readyAtMS = interval * 1000 + static_cast<float>(state.timestampLastShotMS);
    return readyAtMS > static_cast<float>(player.world().timestampSimMS()) && state.timestampLastShotMS != 0;
}

bool CanCast(const Player& player, int index) {
    // The bounds are tested before the card is read. Energy equal to the cost is enough.
    return index >= 0 && index <= LastCard(player) &&
           player.state().energy >= static_cast<float>(Require(player.actions()[index].cardRef).cost);
}

/// Null when the bot cannot pay for the card, or has nobody to shoot at.
const Player* TargetIfAffordable(const Player& player, int actionIdx) {
    // The test comes first because the search reads the card at this index.
    return CanCast(player, actionIdx) ? FindSuitablePlayerForShoot(player.world(), player, actionIdx)
                                      : nullptr;
}

void LaunchProjectileByTapAtPlayer(int actionIdx, Player& player, const AIPlayerSettings& settings) {
    // A second pause on top of the one in Shot, so the longer of the two intervals decides when a
    // tap goes out.
    if (!IsPausingAfterShot(player, settings.shotTapMinIntervalSec, settings.shotTapMaxIntervalSec)) {
        player.CastAuto(actionIdx, player.world().timestampSimMS());
    }
}

void LaunchProjectilePredictAtPlayer(int actionIdx, Player& player, const Player& opponent,
                                     const AIPlayerSettings& settings) {
    const int32_t now = player.world().timestampSimMS();
    const LaunchProjectileEffectRef& effectRef =
        Require(AIEstimatorExt::GetLaunchAbility(player, actionIdx).effectRef);

    // Soon after the previous shot the plain scatter range applies; after a longer gap the shotAim
    // range does.
    const bool isFollowUp =
        ToSeconds(int64_t{now} - player.state().timestampLastShotMS) < settings.shotAimDelaySec;
    const float minScatter = isFollowUp ? settings.shotMinScatter : settings.shotAimMinScatter;
    const float maxScatter = isFollowUp ? settings.shotMaxScatter : settings.shotAimMaxScatter;
    const UVector2 scatter =
        HelperRandomize::RangeInCircle(minScatter, maxScatter, ShotSeed(player, EnergySalt(player)));

    const float flightTime = AIPlayer::GetArrivalTime(player.world(), opponent, effectRef, player);
    const UVector3 lead = opponent.state().smoothedVelocity * flightTime * settings.predictionProjectile;
    // The scatter is drawn in a flat circle, so its y goes to the world's z and the height stays
    // the target's.
    player.CastAtPoint(actionIdx, opponent.state().position + lead + UVector3(scatter.x, 0, scatter.y), now);
}

void ShotByLastAction(Player& player, const AIPlayerSettings& settings) {
    const int card = LastCard(player);
    const Player* target = TargetIfAffordable(player, card);
    if (!target) return;
    // Both branches cast the same last card; the draw settles only whether it is tapped or aimed.
    if (AIMath::IsShootingTap(player, settings)) {
        LaunchProjectileByTapAtPlayer(card, player, settings);
    } else {
        LaunchProjectilePredictAtPlayer(card, player, *target, settings);
    }
}

void RollEnergyHold(Player& player, const AIPlayerSettings& settings) {
    PlayerState& state = player.state();
    const int64_t now = player.world().timestampSimMS();
    // 0 means that the timer has not started. Starting it now makes the first roll wait a full
    // interval.
    if (state.timeStampLastTimeManaRegenStop == 0) {
        state.timeStampLastTimeManaRegenStop = now;
    }
    const bool isRollDue =
        ToSeconds(now - state.timeStampLastTimeManaRegenStop) > settings.manaRegenStopInterval;
    if (!isRollDue) return;

    // Moved before the roll, so a failed roll also waits a full interval. With an interval of 5 s,
    // a miss at 20000 ms allows the next roll after 25000; a hit with a hold of 1.5 s moves that
    // to after 26500.
    state.timeStampLastTimeManaRegenStop = now;
    const int salt = EnergySalt(player);
    if (HelperRandomize::Chance(settings.manaRegenStopChance, CreationSeed(player, salt))) {
        const int32_t seed = CombineSeed(player.world().createdTimeMS(), salt);
        state.manaRegenStopDelay =
            RangeFloat(settings.manaRegenStopMinDelay, settings.manaRegenStopMaxDelay, seed);
        // The next interval begins when the hold ends.
        state.timeStampLastTimeManaRegenStop += UMathf::CeilToInt(state.manaRegenStopDelay * 1000);
    }
}

}  // namespace

// level_ is built from the member, as the parameter has been moved from by then. levelManager_
// must therefore stay declared before level_.
AIPlayer::AIPlayer(AIBotPreset preset, Ptr<const LevelManager> levelManager)
    : preset_(std::move(preset)), levelManager_(std::move(levelManager)), level_(Require(levelManager_)) {}

void AIPlayer::Simulate(World& world, Player& player) {
    // Building a view walks all active effects, so a caller with several bots should share one
    // through the other overload.
    AIPassView pass(world);
    Simulate(world, player, pass);
}

void AIPlayer::Simulate(World& world, Player& player, AIPassView& pass) {
    // A dead unit leaves here before its timers or commands are touched.
    if (player.state().health <= 0) return;

    const AIPlayerSettings& settings = GetCurrentSettings(world, player);
    const float startDelay = RangeFloat(settings.startMinDelaySec, settings.startMaxDelaySec,
                                        CreationSeed(player, player.index()));
    if (startDelay < MatchAge(world)) {
        Steer(world, player, settings, pass);
    }
    if (settings.botsShoot) {
        Shot(world, player, settings);
    }
    RollEnergyHold(player, settings);
}

const AIPlayerSettings& AIPlayer::GetCurrentSettings(const World& world, const Player& player) const {
    const float domination = AIMath::EvaluateDominationCoef(world, player);
    // A range of 0.8 to 1.2 makes 0.8 losing, 1.0 neutral and 1.2 winning. Without opponents the
    // coefficient is NaN, both comparisons fail and the bot gets the winning settings; turning
    // either comparison round would change that.
    if (domination <= preset_.normalRange.x) return preset_.losing;
    return domination < preset_.normalRange.y ? preset_.neutral : preset_.winning;
}

void AIPlayer::Steer(const World& world, Player& player, const AIPlayerSettings& settings,
                     AIPassView& pass) const {
    const AIFunction field = CreateAIFunction(world, player, settings, cheatSettings_, level_, pass);
    const UVector3 gradient = GetGradientDirection(settings, player.state().position, field);
    // A zero move is queued like any other, so each steering think issues a command.
    const UVector3 move = gradient.magnitude() >= MinSteeringSlope ? gradient.normalized() : UVector3::zero;
    player.EnqueueCommand(SyncCommandInput(move, UVector3::zero), world.timestampSimMS());
}

void AIPlayer::Shot(const World& world, Player& player, const AIPlayerSettings& settings) const {
    PlayerState& state = player.state();
    const float attackDelay = RangeFloat(settings.startMinAttackDelaySec, settings.startMaxAttackDelaySec,
                                         CreationSeed(player, player.index()));
    if (attackDelay > MatchAge(world)) {
        // Puts the start of regeneration at the end of the delay: a world created at 2000 ms with
        // a delay of 3 s gives 5000. Repeated thinks write the same value, since the seed is
        // constant.
        state.timeStampManaRegenStart =
            UMathf::FloorToInt(attackDelay * 1000 + static_cast<float>(world.createdTimeMS()));
        return;
    }
    // Done before the waiting checks, so the launch direction follows the nearest opponent even
    // while the bot holds its fire.
    if (const Player* target = FindSuitablePlayerForShoot(world, player, AutoAimCard)) {
        state.launchDirection = DirectionTo(player, *target);
    }
    if (AIMath::WaitingForCharges(settings, player) ||
        IsPausingAfterShot(player, settings.shotMinIntervalSec, settings.shotMaxIntervalSec)) {
        return;
    }
    if (preset_.pvpShootMode) {
        ShotPvp(world, player, settings);
    } else {
        ShotByLastAction(player, settings);
    }
}

void AIPlayer::ShotPvp(const World& world, Player& player, const AIPlayerSettings& settings) const {
    const bool holdsPickedUpCard = LastCard(player) >= PickedUpCard;
    const Player* target =
        FindSuitablePlayerForShoot(world, player, holdsPickedUpCard ? PickedUpCard : LastCard(player));
    if (!target) return;
    if (holdsPickedUpCard) {
        // Any other cast would spend the card, so a bot that cannot pay for it yet holds its fire.
        if (CanCast(player, PickedUpCard)) {
            LaunchProjectilePredictAtPlayer(PickedUpCard, player, *target, settings);
        }
        return;
    }

    // With an obstacle on the line, a successful draw forces the aimed card even if this burst
    // would be tapped.
    const bool shootsOverObstacle =
        AIMath::TestFiringLineWithEnvironment(level_.blockers, player.state().position,
                                              DirectionTo(player, *target)) &&
        HelperRandomize::Chance(settings.avoidObstacleChance, ShotSeed(player, EnergySalt(player)));
    if (!shootsOverObstacle && AIMath::IsShootingTap(player, settings)) {
        if (TargetIfAffordable(player, AutoAimCard)) {
            LaunchProjectileByTapAtPlayer(AutoAimCard, player, settings);
        }
    } else if (const Player* aimedAt = TargetIfAffordable(player, AimedCard)) {
        LaunchProjectilePredictAtPlayer(AimedCard, player, *aimedAt, settings);
    }
}

float AIPlayer::GetArrivalTime(const World& world, const Player& opponent,
                               const LaunchProjectileEffectRef& effectRef, const Player& player) {
    const LaunchProjectileModifier mod =
        world.modifiers().launchProjectileQuery.GetResult(effectRef.tag, player.index());
    const UVector3 from = player.state().position;
    const UVector3 to = opponent.state().position;
    const float distance = UVector3::Distance(to, from);
    const float timeScale = effectRef.simulationTimeCoef * mod.timeScale;

    if (const auto* straight = As<StraightProjectileMoverRef>(effectRef.moverRef)) {
        // A distance of 12 at speed 6 takes 2 s, and a time scale of 2 halves that to 1 s.
        return distance / straight->speed / timeScale;
    }
    if (const auto* arc = As<ArcProjectileMoverRef>(effectRef.moverRef)) {
        // The arc grows with distance up to the range limit. For a limit of 10 and arcs from 1 to
        // 3, a distance of 5 gives height 2; anything past 10 stays at 3.
        const float reach = UMathf::Min(distance / (arc->maxDistance * mod.distanceCoef), 1.0f);
        const float height = arc->minArc + (arc->maxArc - arc->minArc) * reach;
        return Ballistics::CalculatePath(from, to, height, arc->gravity).arrivalTime / timeScale;
    }
    throw NotImplementedException("A bot cannot aim the projectile " + effectRef.id.id());
}

}  // namespace Tav::Kel
