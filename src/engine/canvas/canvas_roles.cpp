/*
 * Sorts the components of a node into lists and single slots by the interfaces they implement,
 * casting once so that later walks need not. The constructor passes each `UIBehaviour` to `Add`
 * and gathers pointer handlers itself, since those may be plain components. Whether a component is
 * running is asked at query time, so enabling or disabling one leaves the lists valid.
 */
#include "engine/canvas/canvas_roles.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/widgets/selectable.h"

namespace Tav {
namespace {

template <class Interface>
void AddIfPlays(Component& component, std::vector<Role<Interface>>& roles) {
    if (auto* player = As<Interface>(&component)) {
        roles.push_back({&component, player});
    }
}

}  // namespace

CanvasRoles::CanvasRoles(const SceneNode& node)
    : componentCount(node.components().size()), lastId(node.components().back()->instanceId()) {
    // The first component is skipped, and the node must have at least one, because the
    // initialisers already read the last.
    for (const Ptr<Component>& component : std::span(node.components()).subspan(1)) {
        if (auto* behaviour = As<UIBehaviour>(component.get())) {
            Add(*behaviour);
        }
        auto* presses = As<IPressHandler>(component.get());
        if (presses || As<IDragHandler>(component.get())) {
            pointerHandlers.push_back({component.get(), presses});
        }
    }
}

void CanvasRoles::Add(UIBehaviour& behaviour) {
    behaviours.push_back(&behaviour);
    AddIfPlays(behaviour, elements);
    // A graphic ends here: it is listed as behaviour, element and graphic, but takes none of the
    // roles below.
    if (auto* graphic = As<Graphic>(&behaviour)) {
        graphics.push_back(graphic);
        return;
    }
    AddIfPlays(behaviour, ignorers);
    // A layout controller that is not a group counts as a fitter.
    AddIfPlays(behaviour, As<ILayoutGroup>(&behaviour) ? groups : fitters);
    // For canvas, group and selectable the first component found wins; for raycaster and clipper
    // the last one does.
    canvas = canvas ? canvas : As<Canvas>(&behaviour);
    group = group ? group : As<CanvasGroup>(&behaviour);
    selectable = selectable ? selectable : As<Selectable>(&behaviour);
    raycaster = As<GraphicRaycaster>(&behaviour) ? &behaviour : raycaster;
    clipper = As<IClipper>(&behaviour) ? &behaviour : clipper;
}

bool CanvasRoles::HasRunningGroup() const {
    return std::ranges::any_of(groups, [](const auto& role) { return IsRunning(role.component); });
}

bool CanvasRoles::HandlesPointer() const {
    return std::ranges::any_of(pointerHandlers, [](const auto& role) {
        // A handler without a player only drags, and counts whenever it runs; the others are asked
        // whether they take presses.
        return IsRunning(role.component) && (!role.player || role.player->TakesPresses());
    });
}

}  // namespace Tav
