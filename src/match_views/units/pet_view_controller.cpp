/*
 * Keeps a pooled model for each pet in the world and drives it until the pet leaves. Casts are
 * looked for once per world step, while the pose is copied in every frame. Disposing a pet's
 * controller ends both subscriptions and gives the model back to the pool.
 */
#include "match_views/units/pet_view_controller.h"

#include "content/combat/pets.h"
#include "foundation/math/conversions.h"
#include "match/runtime/scene_node_pool.h"
#include "match_views/pooled_node.h"
#include "match_views/templates.h"
#include "match_views/units/pet_view.h"
#include "match_views/view_lifecycle.h"
#include "match_views/view_utility.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

std::vector<Ptr<PetState>> PetsOf(const Ptr<IReadOnlyWorld>& world) {
    std::vector<Ptr<PetState>> pets;
    for (const auto& [id, pet] : world->pets()) pets.push_back(pet);
    return pets;
}

// A cast is reported by one of two event types, depending on whether it was aimed at a point or at
// a target, and either counts. Several casts of one pet in the same step still give one result.
bool HasCast(const World& world, int petId) {
    return std::ranges::any_of(world.events(), [petId](const Ptr<Event>& event) {
        const auto* atPoint = EventAs<PetCastedEffectAtPointEvent>(*event);
        const auto* onTarget = EventAs<PetCastedEffectOnTargetEvent>(*event);
        return (atPoint && atPoint->petId == petId) || (onTarget && onTarget->petId == petId);
    });
}

class Controller final : public WithCompositeDisposable {
public:
    Controller(const ReadOnlyWorldProperty& world, int petId, Handle<PetView> petView) {
        // Events belong to a single world, so they are read when the world changes. A check in
        // every frame would see the same cast again while that world stays current.
        world.Subscribe(*this, [petId, petView](const Ptr<IReadOnlyWorld>& current) {
            if (HasCast(*current, petId)) petView->OnCast();
        });
        ViewLifecycle::EveryUpdate(ViewLifecycle::Phase::View).Subscribe(*this, [world, petId, petView] {
            // The pet is looked up by its id each time, so that the pose comes from the current
            // world and not from the one in which the view was made.
            const PetState& pet = *world.Value()->GetPet(petId);
            petView->SyncTransform(ToEngine(pet.pos + pet.posOffset), ToEngine(pet.forward));
        });
    }
};

}  // namespace

PetViewController::PetViewController(const ReadOnlyWorldProperty& world, const Ptr<SceneNodePool>& pool) {
    const auto createView = [world, pool](const Ptr<PetState>& pet) {
        SceneNode& node = pool->Get(&RequireTemplate(pet->petRef->model));
        auto& petView = RequireComponent<PetView>(node);
        // A new subscriber first runs in the next frame, and this one may be drawn before that.
        petView.SyncTransform(ToEngine(pet->pos + pet->posOffset), ToEngine(pet->forward));
        auto controller = Make<Controller>(world, pet->id, &petView);
        // Ties the loan to the controller, so that the node goes back when the pet's view is
        // disposed.
        controller->Add(ReturnerOf(pool, node));
        return controller;
    };
    const auto idOf = [](const Ptr<PetState>& pet) { return pet->id; };
    AddTo(ViewUtility::KeepViews(world.Select(&PetsOf), idOf, createView), *this);
}

}  // namespace Tav::Kel
