/*
 * Puts one effect record, "subject", behind the gun and the mortar of unit 0 and casts them for
 * real. The constructor adds the records, and the shooting methods then run frames until the
 * projectile is done.
 */
#include "support/simulation/probe_match.h"

#include "runtime/base/format.h"

namespace Tav::Kel {
namespace {

// Reuses the ids "bullet" and "shell" of MatchRecords, so the existing cards and abilities lead to
// "subject" unchanged.
std::string ProbeRecords() {
    return Record("LaunchProjectileEffectRef", "bullet",
                  "moverRef='straight' simulationTimeCoef='1' canCollide='true' onHitEffectRef='subject'") +
           Record("LaunchProjectileEffectRef", "shell",
                  "moverRef='arc' simulationTimeCoef='1' onCompleteEffectRef='subject' "
                  "vfxName='id_vfx_projectile_rocket'");
}

}  // namespace

std::string Record(std::string_view refClass, std::string_view id, std::string_view attributes) {
    return Format("<records refClass='{0}'><record id='{1}' {2}/></records>", refClass, id, attributes);
}

ProbeMatch::ProbeMatch(std::string_view refClass, std::string_view attributes, std::string_view extraRecords)
    : TestMatch(MatchSetup(
          3, ProbeRecords().append(Record(refClass, "subject", attributes)).append(extraRecords))) {}

void ProbeMatch::ShootEnemy() {
    CastAndWait(0, unit(enemy).position);
}

void ProbeMatch::LobAt(UVector3 point) {
    CastAndWait(1, point);
}

void ProbeMatch::CastAndWait(int actionIndex, UVector3 point) {
    // Action 0 is the gun and 1 the mortar, in the order MatchSetup deals them.
    player(0).CastAtPoint(actionIndex, point, clockMS);
    RunFrame();
    // The frame before this lets the cast create its projectile, which is then the last in the
    // list. Holding the pointer keeps the duration readable after the effect has ended.
    const Ptr<LaunchProjectileEffect> shot = Effects<LaunchProjectileEffect>().back();
    while (shot->duration > 0) RunFrame();
}

std::vector<int> ProbeMatch::SplinterHeadings() const {
    std::vector<int> headings;
    for (const auto& shot : Effects<LaunchProjectileEffect>()) {
        if (shot->effectRef != Get<EffectRef>("splinter")) continue;
        const UVector3 direction = shot->impactDirection;
        const int degrees = UMathf::RoundToInt(UMathf::Atan2(direction.z, direction.x) * UMathf::Rad2Deg);
        // Atan2 can give either sign for a flight along -x, so -180 is folded into 180 to give one
        // heading one value.
        headings.push_back(degrees == -180 ? 180 : degrees);
    }
    return headings;
}

}  // namespace Tav::Kel
