/*
 * Turns each world into its list of unit ids and has KeepViews hold one controller per id, made by
 * the factory; Get then finds a controller by unit id.
 */
#include "match_views/units/world_view_controller.h"

#include "match_views/units/player_view_controller.h"
#include "match_views/view_utility.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

std::vector<int> UnitIdsOf(const Ptr<IReadOnlyWorld>& world) {
    std::vector<int> ids;
    for (const Player& unit : world->units()) ids.push_back(unit.state().id);
    return ids;
}

}  // namespace

WorldViewController::WorldViewController(const ReadOnlyWorldProperty& world,
                                         const PlayerViewControllerFactory& playerFactory) {
    // The id is its own key, and AddTo ties the dictionary to this controller's lifetime.
    controllers_ = AddTo(
        ViewUtility::KeepViews(world.Select(&UnitIdsOf), [](int id) { return id; }, playerFactory), *this);
}

PlayerView& WorldViewController::Get(int unitId) const {
    return controllers_[unitId]->GetView();
}

}  // namespace Tav::Kel
