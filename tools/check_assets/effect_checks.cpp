/*
 * Follows effects from where they are applied, at a point or on a unit, and reports those that
 * cannot be resolved that way. The starting points are the members in the table, the casts of pets
 * and the effects that unit descriptions name; from there `CheckUse` goes down through sets and
 * triggers. The records and `unitEffects` must be complete before, since a trigger searches all
 * records for its tag. One checker serves the whole run, so that a tag already followed is not
 * followed again.
 */
#include <set>

#include "check_assets/inspection.h"
#include "content/abilities/abilities.h"
#include "content/combat/effects.h"
#include "content/combat/pets.h"
#include "content/combat/projectile_movers.h"
#include "content/combat/supplies.h"
#include "content/combat/vehicles.h"
#include "runtime/base/format.h"
#include "runtime/reflection/member_info.h"
#include "simulation/effects/effect_resolution.h"

namespace Tav::Kel {
namespace {

enum class Way { AtPoint, OnUnit };

/// A member whose effect is always applied in the same way. Without a required one the match fails.
struct EffectMember {
    std::string_view recordClass;
    std::string_view member;
    Way way;
    bool isRequired;
};

constexpr EffectMember effectMembers[] = {
    {"LaunchProjectileAbilityRef", "effectRef", Way::AtPoint, true},
    {"LaunchProjectileEffectRef", "onStartEffectRef", Way::AtPoint, false},
    {"LaunchProjectileEffectRef", "onHitEffectRef", Way::OnUnit, false},
    {"LaunchProjectileEffectRef", "onHitPostEffectRef", Way::OnUnit, false},
    {"LaunchProjectileEffectRef", "onMissEffectRef", Way::AtPoint, false},
    {"LaunchProjectileEffectRef", "onCompleteEffectRef", Way::AtPoint, false},
    {"SideBulletsEffectRef", "launchEffectRef", Way::AtPoint, true},
    {"ConeBulletsEffectRef", "launchEffectRef", Way::AtPoint, true},
    {"BurstBulletsEffectRef", "launchEffectRef", Way::AtPoint, true},
    {"RicochetRunnerEffectRef", "explosionEffectRef", Way::AtPoint, true},
    {"SummonUnitEffectRef", "failedEffectRef", Way::AtPoint, false},
    {"AreaEffectRef", "effectRef", Way::OnUnit, true},
    {"AuraEffectRef", "effectRef", Way::OnUnit, true},
    {"ChainEffectRef", "effectRef", Way::OnUnit, true},
    {"PeriodicEffectRef", "effectRef", Way::OnUnit, true},
    {"EffectSupplyDropRef", "effectRef", Way::OnUnit, true},
    {"VehicleRef", "perkRef", Way::OnUnit, false},
};

class EffectChecker {
public:
    explicit EffectChecker(Inspection& inspection) : inspection_(inspection) {}

    void CheckRecord(const SourceRecord& record) {
        for (const EffectMember& row : effectMembers) {
            // The element's name has to be equal, so a class derived from one in the table needs
            // rows of its own.
            if (row.recordClass == record.element.name) {
                CheckMember(record, row.member, row.way, row.isRequired);
            }
        }
        if (const auto* pet = As<PetRef>(record.entity.get())) {
            // A pet's cast has no row in the table because its way depends on the value of
            // `castTarget`, not on the class alone.
            const Way way = pet->castTarget == PetCastTarget::Caster ? Way::OnUnit : Way::AtPoint;
            CheckMember(record, "castEffectRef", way, true);
        }
        const auto* launch = As<LaunchProjectileEffectRef>(record.entity.get());
        if (launch && !As<StraightProjectileMoverRef>(launch->moverRef) &&
            !As<ArcProjectileMoverRef>(launch->moverRef)) {
            inspection_.Report(record.LocationOf("moverRef"),
                               "a projectile needs a straight or an arc mover");
        }
    }

    /// Sets and triggers pass on the way in which they were applied themselves.
    void CheckUse(const EffectRef& effect, Way way, const AssetLocation& location) {
        // An effect that fails here is not followed further, so its pieces are not reported for
        // the same use.
        if (!(way == Way::AtPoint ? ResolvesAtPoint(effect) : ResolvesOnTarget(effect))) {
            inspection_.Report(location,
                               Format("the {0} '{1}' cannot be applied {2}", SourceOf(effect).element.name,
                                      effect.id, way == Way::AtPoint ? "at a point" : "on a unit"));
        } else if (const auto* set = As<SetEffectRef>(&effect)) {
            CheckSet(*set, way);
        } else if (const auto* trigger = As<TriggerEffectRef>(&effect)) {
            CheckReleased(trigger->tag, way);
        }
    }

private:
    const SourceRecord& SourceOf(const EffectRef& effect) const { return inspection_.records.at(effect.id); }

    void CheckMember(const SourceRecord& record, std::string_view name, Way way, bool isRequired) {
        const MemberInfo& member = Require(record.typed.type->FindMember(name));
        const AssetAttribute* written = record.element.FindAttribute(name);
        // The member's value is a link, and the effect behind it is what gets checked. `Cast`
        // turns the pointer to the linked class into one to its `EffectRef` part, which a plain
        // cast of the address could miss.
        if (const TypedPtr linked = member.type->Dereference(member.Address(record.typed).address)) {
            CheckUse(*static_cast<const EffectRef*>(linked.Cast(TypeOf<EffectRef>())), way,
                     record.LocationOf(name));
        } else if (isRequired && (written == nullptr || written->value.empty())) {
            // Only an attribute that is absent or empty counts as not given. One with a text that
            // led to no effect is a matter for the reading of the records.
            inspection_.Report(record.LocationOf(name),
                               Format("'{0}' needs its {1}", record.entity->id, name));
        }
    }

    void CheckSet(const SetEffectRef& set, Way way) {
        const AssetLocation& location = SourceOf(set).LocationOf("effectRefs");
        // `openSets_` holds the sets between the starting point and here, not all that were ever
        // seen. If A holds B and B holds A, the second visit to A finds it open, reports it and
        // ends the recursion.
        if (!openSets_.insert(&set).second) {
            return inspection_.Report(location, Format("the set '{0}' contains itself", set.id));
        }
        for (const EffectRef* piece : set.effectRefs) {
            if (piece != nullptr) {
                CheckUse(*piece, way, location);
            }
        }
        // Closed again, so that a set which appears twice side by side, as in A holding B and B,
        // is not taken for a circle.
        openSets_.erase(&set);
    }

    /// A released effect starts in a later step, so it may well be part of the set that releases it.
    void CheckReleased(const std::string& tag, Way way) {
        // The way belongs to the key, since an effect may resolve on a unit but not at a point:
        // one tag can be followed twice, once for each. The entry is made before the search, which
        // also ends circles of triggers that release each other.
        if (!checkedTags_.emplace(tag, way).second) {
            return;
        }
        // The search starts with no open sets and puts the outer ones back afterwards, because the
        // callers further up still have to close theirs.
        const auto outerSets = std::exchange(openSets_, {});
        for (const auto& [id, record] : inspection_.records) {
            const auto* armed = As<TriggerableEffectRef>(record.entity.get());
            if (armed && armed->tag == tag) {
                CheckMember(record, "effectRef", way, true);
            }
        }
        openSets_ = outerSets;
    }

    Inspection& inspection_;
    std::set<const SetEffectRef*> openSets_;
    std::set<std::pair<std::string, Way>> checkedTags_;
};

}  // namespace

void CheckEffects(Inspection& inspection) {
    EffectChecker checker(inspection);
    for (const auto& [id, record] : inspection.records) {
        inspection.Try(record.element.location, [&] { checker.CheckRecord(record); });
    }
    // These uses come from outside the records, so no row of the table would reach them.
    for (const UnitEffectUse& use : inspection.unitEffects) {
        inspection.Try(use.location, [&] { checker.CheckUse(*use.effect, Way::OnUnit, use.location); });
    }
}

}  // namespace Tav::Kel
