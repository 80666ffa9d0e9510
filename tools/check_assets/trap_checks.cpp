// Records that load without complaint, and then spoil the game: docs/content.md explains each.
#include "check_assets/inspection.h"
#include "content/combat/missions.h"
#include "content/combat/vehicles.h"
#include "content/meta/config.h"
#include "content/meta/progression.h"
#include "runtime/base/format.h"
#include "runtime/base/parse.h"

namespace Tav::Kel {
namespace {

/// By class, the numbers for which the 0 of an omitted attribute is never meant.
const std::map<std::string_view, std::vector<std::string_view>> kMustBePositive = {
    {"ArcProjectileMoverRef", {"maxDistance"}},
    {"HUDConfigRef", {"sensitivityTouchPad"}},
    {"LaunchProjectileEffectRef", {"simulationTimeCoef"}},
    {"MissionRef", {"statsCoeff"}},
    {"PeriodicEffectRef", {"interval"}},
    {"PetRef", {"castInterval", "arrivalDist"}},
    {"StraightProjectileMoverRef", {"speed", "maxDistance"}},
    {"SupplyPointRef", {"weight"}},
    {"TanksConfigRef", {"inertiaMove", "rotationSpeed"}},
    {"TrackRef", {"teamCount", "teamSize", "initialLifeCount", "roundTime"}},
    {"VehicleRef", {"radius"}},
    {"VehicleUpgradeRef", {"health", "baseDamageMultiplier", "critCoeff", "maxEnergy"}},
};

// Checks a single record. It holds references to the inspection and the record, so it must not
// outlive them; CheckTraps uses it as a temporary within one statement.
class TrapFinder {
public:
    TrapFinder(Inspection& inspection, const SourceRecord& record)
        : inspection_(inspection), record_(record) {}

    void Run() const {
        CheckZeros();
        if (const auto* vehicle = As<VehicleRef>(record_.entity.get())) CheckVehicle(*vehicle);
        if (const auto* mission = As<MissionRef>(record_.entity.get())) CheckMission(*mission);
        if (const auto* region = As<RegionRef>(record_.entity.get())) CheckRegion(*region);
    }

private:
    // Returns normally after a report, so the checks that follow still run and one record can
    // yield several reports.
    void Expect(bool holds, std::string_view attribute, std::string_view message) const {
        if (!holds) inspection_.Report(record_.LocationOf(attribute), message);
    }

    void CheckZeros() const {
        // The lookup is by the element's exact name as written in the source, unlike the checks on
        // typed entities in Run. A class that is not in the table has nothing to check here.
        const auto members = kMustBePositive.find(record_.element.name);
        if (members == kMustBePositive.end()) return;
        for (const std::string_view member : members->second) {
            const AssetAttribute* written = record_.element.FindAttribute(member);
            // Judges the written text, not the loaded value, so that an omitted attribute can be
            // told from a present one. Missing, unparsable, zero and negative values all fail;
            // "0.5" passes.
            Expect(written && TryParse<float>(written->value).value_or(0) > 0, member,
                   Format("{0} must be above 0", member));
        }
    }

    void CheckVehicle(const VehicleRef& vehicle) const {
        // Both bounds are inclusive: a speed of 2 with minSpeed 2 and maxSpeed 5 passes.
        Expect(vehicle.minSpeed <= vehicle.speed && vehicle.speed <= vehicle.maxSpeed, "speed",
               "speed must lie between minSpeed and maxSpeed");
        const bool hasPrice = !vehicle.price.empty();
        // Only values above 0 count as an unlock condition. A vehicle with neither price nor
        // condition passes.
        Expect(!hasPrice || (vehicle.unlockMission <= 0 && vehicle.unlockLvl <= 0), "price",
               "a vehicle has a price or an unlock condition, never both");
    }

    void CheckMission(const MissionRef& mission) const {
        Expect(mission.missionType != MissionType::Campaign || !mission.flowTemplate.empty(), "flowTemplate",
               "a campaign mission without a script is won at once");
        // The explicit std::pair fixes the element type for the two braced entries after it.
        // Pointers spare a copy of each reward list.
        for (const auto& [attribute, amounts] : {std::pair{"rewardsWin", &mission.rewardsWin},
                                                 {"rewardsWinSecond", &mission.rewardsWinSecond},
                                                 {"rewardsLose", &mission.rewardsLose}}) {
            for (const auto& [id, count] : *amounts) {
                const SourceRecord* item = FindValue(inspection_.records, id);
                // An id without a record passes here; only one that resolves to another kind of
                // element is reported.
                Expect(!item || item->element.name == "CurrencyRef", attribute,
                       Format("the reward '{0}' is no currency", id));
            }
        }
    }

    void CheckRegion(const RegionRef& region) const {
        std::optional<int> last;
        for (const MissionRef* mission : region.missions) {
            // The first mission may have any index, as there is nothing to compare it with.
            // Indexes 4, 5, 6 pass; 4, 6, 7 give one report, at 6, because last moves on to 6 even
            // after a failure.
            Expect(!last || mission->index == *last + 1, "missions",
                   "the indexes of a region's missions must be consecutive");
            Expect(!mission->flowTemplateRestored.empty(), "missions",
                   Format("'{0}' has no flowTemplateRestored", mission->id));
            last = mission->index;
        }
        // Cleared so that the first milestone is not compared with the last mission's index.
        last.reset();
        for (const RegionMilestoneRef* milestone : region.milestones) {
            const int index = Require(milestone->mission).index;
            // Gaps are fine here, unlike for missions: 3 then 7 passes, but 3 then 3 is reported.
            Expect(!last || index > *last, "milestones", "milestones must ascend");
            last = index;
        }
        // The loop sets last for each milestone, so it is still empty only when the region has
        // none.
        Expect(last.has_value(), "milestones", "a region needs a milestone");
    }

    Inspection& inspection_;
    const SourceRecord& record_;
};

}  // namespace

void CheckTraps(Inspection& inspection) {
    const auto isStart = [](const auto& entry) {
        return As<InitialRef>(entry.second.entity.get()) != nullptr;
    };
    // Without an InitialRef among the records, none of the trap checks run.
    if (std::ranges::none_of(inspection.records, isStart)) return;
    for (const auto& [id, record] : inspection.records) {
        inspection.Try(record.element.location, [&] { TrapFinder(inspection, record).Run(); });
    }
}

}  // namespace Tav::Kel
