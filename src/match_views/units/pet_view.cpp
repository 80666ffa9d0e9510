/*
 * Poses the model of a pet and plays its muzzle flashes from a pool that is made in OnAwake and
 * disposed in OnDestroy.
 */
#include "match_views/units/pet_view.h"

#include "engine/scene/node_streams.h"
#include "match/runtime/scene_node_pool.h"

namespace Tav::Kel {
namespace {

Task<> ReturnWhen(Observable<Unit> moment, Ptr<SceneNodePool> pool, Handle<SceneNode> flash) {
    co_await moment.WaitAsync();
    pool->Return(flash);
}

}  // namespace

void PetView::OnAwake() {
    pool_ = Make<SceneNodePool>();
}

void PetView::OnDestroy() {
    pool_->Dispose();
}

void PetView::SyncTransform(Vector3 pos, Vector3 forward) {
    transform().SetPosition(pos);
    transform().SetForward(forward);
}

void PetView::PlayMuzzleFlash() {
    SceneNode& flash = pool_->Get(muzzleFlashTemplate);
    flash.transform().SetPosition(muzzle->position());
    flash.transform().SetForward(muzzle->forward());
    if (attachFlashToMuzzle) {
        // The local pose is cleared after the change of parent, so the flash sits exactly on the
        // muzzle and then moves with it.
        flash.SetParent(&muzzle->sceneNode());
        flash.transform().SetLocalPosition(Vector3::zero);
        flash.transform().SetLocalRotation(Quaternion::identity);
    }

    const auto timeUp = Observables::Timer(TimeSpan::FromSeconds(muzzleFlashDuration)).AsUnitObservable();
    const FlowScopeEntry outlivesMatch(0);
    // Whichever comes first ends the loan: the flash's time running out or the destruction of this
    // pet's node. The task is detached, so nothing here waits for it.
    ReturnWhen(timeUp.Merge(WhenDestroyed(sceneNode())), pool_, &flash).Forget();
}

}  // namespace Tav::Kel
