/*
 * Follows one supply drop through the published worlds and derives its marker, its readiness and
 * its tutorial hints, and separately tracks whether the player has picked up a given supply.
 * SupplyViewModel reads everything about the drop through WatchDrop, which looks it up by id in
 * each world. Readiness and charging compare the simulated match time with the landing time, and
 * the hints join these with the switches held by the HUD model.
 */
#include "hud/units/supply_view_model.h"

#include "content/combat/supplies.h"
#include "foundation/math/conversions.h"
#include "hud/unit_streams.h"
#include "runtime/reflection/facets.h"
#include "runtime/reflection/type_registry.h"
#include "shell/menu_streams.h"

namespace Tav::Kel {
namespace {

// In milliseconds, taken off the landing time.
constexpr int64_t kReadyLeadMs = 500;

/// `reading` takes the drop and the match time.
template <class Reading>
auto WatchDrop(const ReadOnlyWorldProperty& world, int id, Reading reading) {
    using Sighting = std::pair<const SupplyDrop*, int32_t>;
    // Pairs the drop with the time of the same world, so that a reading never mixes two steps. The
    // pointer is null when no drop has this id.
    const auto find = [id](const Ptr<IReadOnlyWorld>& now) {
        const auto drop = std::ranges::find(now->supplyDrops(), id, &SupplyDrop::instanceId);
        return Sighting(drop == now->supplyDrops().end() ? nullptr : drop->get(), now->timestampSimMS());
    };
    // The filter must come before the reading, which dereferences the drop. Comparison comes last,
    // on the result: the time differs from step to step, but a bool made from it seldom does.
    return world.Select(find)
        .Where([](Sighting seen) { return seen.first != nullptr; })
        .Select([reading](Sighting seen) { return reading(*seen.first, seen.second); })
        .DistinctUntilChanged();
}

// Widened before the addition, so that the sum is not limited to 32 bits. Created at 10000 with a
// delay of 3000, a drop lands at 13000.
int64_t LandingTime(const SupplyDrop& drop) {
    return int64_t{drop.creationTime} + drop.dropDelay;
}

// For a landing at 13000, this holds from 12500 on.
bool IsReady(const SupplyDrop& drop, int32_t now) {
    return now >= LandingTime(drop) - kReadyLeadMs;
}

// The appear time counts seconds back from the landing. With 2 and a landing at 13000, the marker
// appears at 11000, and the drop charges from then until 12499. With 0.5 or less it never charges,
// since it is ready by the time the marker appears.
bool IsCharging(const SupplyDrop& drop, int32_t now) {
    const float markerTime =
        static_cast<float>(LandingTime(drop)) + Require(drop.supplyRef).spawnMarkerAppearTime * -1000;
    return markerTime <= static_cast<float>(now) && !IsReady(drop, now);
}

}  // namespace

SupplyViewModel::SupplyViewModel(const ReadOnlyWorldProperty& world, int supplyDropId,
                                 const HUDModel& hudModel, Handle<Camera> camera) {
    gameCamera = std::move(camera);
    position = WatchDrop(world, supplyDropId,
                         [](const SupplyDrop& drop, int32_t) { return ToEngine(drop.targetPos); });
    icon = WatchDrop(world, supplyDropId, [](const SupplyDrop& drop, int32_t) {
        // A drop without a supply gives an empty name here, whereas IsCharging requires one.
        return drop.supplyRef ? drop.supplyRef->icon : "";
    });
    isReady = WatchDrop(world, supplyDropId, IsReady);
    isCharging = WatchDrop(world, supplyDropId, IsCharging);

    const auto& hints = hudModel.supplyControlsState();
    // Only the charging hint asks for this; the ready hint is shown for drops from other sources
    // as well.
    const auto isTimed = WatchDrop(world, supplyDropId, [](const SupplyDrop& drop, int32_t) {
        return drop.source == SupplySource::Timer;
    });
    showTutorialReady =
        And(hints.Select([](SupplyControlsState state) { return state.chargedHintEnabled; }), isReady);
    showTutorialCharging =
        And(hints.Select([](SupplyControlsState state) { return state.chargingHintEnabled; }),
            And(isTimed, isCharging));
}

SupplyDropItemViewModel::SupplyDropItemViewModel(const SupplyRef* drop, const UnitStream& player)
    : image(Observables::Return(drop->icon)) {
    // Compares addresses, so the list must hold the very same SupplyRef object. The unit must have
    // statistics.
    isCollected = Watch(player, [drop](const Player& unit) {
        const auto& pickedUp = Require(unit.statistics()).pickedUpSupplyList;
        return std::ranges::find(pickedUp, drop) != pickedUp.end();
    });
    // Half-transparent grey until the supply has been collected, then full white.
    color =
        isCollected.Select([](bool isLit) { return isLit ? Color::white : Color(0.5f, 0.5f, 0.5f, 0.5f); });
}

void RegisterSupplyViewModels(TypeRegistry& types) {
    types.Class<SupplyViewModel, ISimulationObjectViewModel>("SupplyViewModel")
        .Member<&SupplyViewModel::isReady>("isReady")
        .Member<&SupplyViewModel::isCharging>("isCharging")
        .Member<&SupplyViewModel::canPickUp>("canPickUp")
        .Member<&SupplyViewModel::showTutorialReady>("showTutorialReady")
        .Member<&SupplyViewModel::showTutorialCharging>("showTutorialCharging")
        .Member<&SupplyViewModel::icon>("icon");
    types.Class<SupplyDropItemViewModel>("SupplyDropItemViewModel")
        .Member<&SupplyDropItemViewModel::image>("image")
        .Member<&SupplyDropItemViewModel::isCollected>("isCollected")
        .Member<&SupplyDropItemViewModel::color>("color");
}

}  // namespace Tav::Kel
