// The effects that fire several projectiles. Angles here are radians in the ground plane, from +x towards +z.
#include "content/combat/effects.h"
#include "runtime/base/format.h"
#include "simulation/effects/effect_resolution.h"
#include "simulation/effects/effect_simulators.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

constexpr float fullTurn = 6.283186f;
constexpr float quarterTurn = 1.5707964f;

// Height is ignored: +x gives 0 and +z gives a quarter turn, which matches how Fire turns an angle
// back into a direction.
float Heading(UVector3 direction) {
    return UMathf::Atan2(direction.z, direction.x);
}

// Both distances are measured from `origin`, so the target point lies launchDistance from there
// and not from the spawn point. The direction is flat, which keeps both points at the origin's
// height. `index` becomes the child seed and must differ between the shots of one spread.
template <class TSpread>
void Fire(World& world, const TSpread& spread, int index, UVector3 origin, float angle) {
    const auto& record = *spread.effectRef;
    const UVector3 direction{UMathf::Cos(angle), 0, UMathf::Sin(angle)};
    ResolveEffectAtPoint(world, record.launchEffectRef, origin + direction * record.spawnRadius,
                         origin + direction * record.launchDistance, direction,
                         GetCastContextForChildEffect(spread, index));
}

// `angle` is the middle of the cone and `sweep` is negative, running from the high edge to the low
// one. With an arc of 90 degrees, FromCenter leaves both edges empty: two shots go to +15 and -15
// around the middle. FromEdges works inwards in pairs: four shots go to +45, -45, +22.5 and -22.5.
float ConeAngle(const ConeBulletsEffect& cone, int index) {
    const ConeBulletsEffectRef& record = *cone.effectRef;
    const float high = (record.angle + record.arc * 0.5f) * UMathf::Deg2Rad;
    const float low = (record.angle - record.arc * 0.5f) * UMathf::Deg2Rad;
    const float firstEdge = Heading(cone.direction) + high;
    const float sweep = low - high;
    switch (record.distributeType) {
        case ConeBulletsDistributeType::FromCenter:
            return firstEdge + sweep / static_cast<float>(cone.count + 1) * static_cast<float>(index + 1);
        case ConeBulletsDistributeType::FromEdges: {
            const float inwards = sweep / static_cast<float>(cone.count) * static_cast<float>(index / 2);
            return index % 2 == 0 ? firstEdge + inwards : firstEdge + sweep - inwards;
        }
    }
    throw ArgumentOutOfRangeException(Format("Unhandled enum {0}", static_cast<int>(record.distributeType)));
}

// Unlike in a cone, `angle` is where the first shot goes, not the middle. Angle 30, arc 60 and
// three shots give 30, 0 and -30 degrees from the heading. A single shot has no gap to divide by,
// so its step is 0.
float BurstAngle(const BurstBulletsEffect& burst, int index) {
    const BurstBulletsEffectRef& record = *burst.effectRef;
    const float first = record.angle * UMathf::Deg2Rad;
    const float last = (record.angle - record.arc) * UMathf::Deg2Rad;
    const float step = burst.count > 1 ? (last - first) / static_cast<float>(burst.count - 1) : 0;
    return first + Heading(burst.direction) + step * static_cast<float>(index);
}

}  // namespace

// The quarter turn puts the first shot square to the heading, so a count of 2 fires once to each
// side.
void SideBulletEffectSimulation::OnStart(World& world, State& spread) const {
    const float heading = Heading(spread.direction);
    for (int index = 0; index < spread.count; ++index) {
        const float turn = static_cast<float>(index) * (fullTurn / static_cast<float>(spread.count));
        Fire(world, spread, index, spread.sourcePos, heading + turn + quarterTurn);
    }
}

void ConeBulletsEffectSimulation::OnStart(World& world, State& cone) const {
    for (int index = 0; index < cone.count; ++index)
        Fire(world, cone, index, cone.sourcePos, ConeAngle(cone, index));
}

// The duration stays open until OnUpdate has launched the last shot and sets it to 0.
void BurstBulletsEffectSimulation::OnStart(World& /*world*/, State& burst) const {
    burst.duration = endsByItself;
    burst.numLaunched = 0;
}

void BurstBulletsEffectSimulation::OnUpdate(World& world, State& burst, float /*dt*/) const {
    const float interval = burst.effectRef->interval;
    const bool isPaced = interval > std::numeric_limits<float>::denorm_min();
    // Counted from the total elapsed time, so a long tick catches up: at 0.5 s with an interval of
    // 0.2 s, two shots are due. The first shot waits one full interval. An interval of zero or
    // less makes the whole burst due at once and avoids the division.
    const int due =
        isPaced ? std::min(UMathf::FloorToInt(burst.elapsedTime / interval), burst.count) : burst.count;
    for (int index = std::exchange(burst.numLaunched, due); index < due; ++index) {
        // Read anew for each shot, so the burst follows a moving caster while height and heading
        // stay those of the cast.
        const UVector3 caster = world.GetUnit(burst.casterPlayerIdx).state().position;
        Fire(world, burst, index, {caster.x, burst.sourcePos.y, caster.z}, BurstAngle(burst, index));
    }
    // `due` is capped at the count, so equality is enough here. A burst with a count of 0 ends on
    // its first update.
    if (burst.numLaunched == burst.count) burst.duration = 0;
}

}  // namespace Tav::Kel
