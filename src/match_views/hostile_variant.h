// The look that a template shows to the other side. An effect cast, or a unit driven, by an opponent of the
// own unit shows its template's hostile variant where the template names one, and the template itself
// otherwise.
#pragma once

#include "engine/scene/component.h"
#include "simulation/world/simulation_fwd.h"

namespace Tav::Kel {

/// On the root of a template: the one to show instead for an opponent of the own unit. Both sides of a trial
/// fire the same weapons and may drive the same vehicle, and must not look alike.
class HostileVariant final : public Component {
public:
    Handle<SceneNode> prototype;

    /// `prototype`'s variant when the unit `unitId` is on another team than the own unit and a variant is
    /// named; `prototype` itself otherwise, and for no unit at all (`noUnitId`).
    static SceneNode& For(SceneNode& prototype, const IReadOnlyWorld& world, int unitId);
};

}  // namespace Tav::Kel
