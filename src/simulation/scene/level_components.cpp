/*
 * Runs the gates and tagged elements of a level scene frame by frame and lists the surface types
 * of its geometry. A gate reports vehicles only after OpenGate, by an overlap query in each
 * update. Elements share one set of visible tags, held in an engine module, and read it in each
 * update, so a tag may be set before its elements exist.
 */
#include "simulation/scene/level_components.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "foundation/portable_core/query.h"

namespace Tav::Kel {
namespace {

struct VisibleLevelTags : EngineModule {
    std::unordered_set<std::string> tags;
};

}  // namespace

void GateInfo::OpenGate() {
    gameAnimator->SetTrigger("openGate");
    isOpen_ = true;
    activationFx->SetActive(true);
}

void GateInfo::OnUpdate() {
    if (!isOpen_ || !gateCollider) return;

    const Bounds bounds = gateCollider->bounds();
    std::array<Collider*, 10> inside{};
    // At most ten colliders fit. Only the first `count` entries are filled, so the search below
    // must stop there and not touch the null ones.
    const int count =
        Physics::OverlapBox(bounds.center, bounds.extents, transform().rotation(), inside, layerMask);
    const auto isVehicle = [](const Collider* collider) {
        return collider->GetComponent<IVehicleView>() != nullptr;
    };
    if (std::any_of(inside.begin(), inside.begin() + count, isVehicle)) {
        onTriggerStay.Invoke();
    }
}

void LevelElement::SetElementsWithTagVisible(const std::string& tag, bool visible) {
    auto& tags = GetModule<VisibleLevelTags>().tags;
    if (visible) {
        tags.insert(tag);
    } else {
        tags.erase(tag);
    }
}

void LevelElement::OnUpdate() {
    content->SetActive(GetModule<VisibleLevelTags>().tags.contains(elementTag));
}

std::vector<TrackSurfaceType> GeometrySceneInfo::GetSurfaceTypes() const {
    return QueryWrapper::Wrap(rootGeometry->GetComponentsInChildren<TrackSurfaceTypeSelector>())
        .Select([](const TrackSurfaceTypeSelector* selector) { return selector->SurfaceType; })
        .Distinct()
        .ToList();
}

}  // namespace Tav::Kel
