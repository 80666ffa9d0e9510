/*
 * Carries out what a unit's controller asks of its model: moving, turning wheels, animator
 * triggers, attached nodes and the defeat effect. The root holds the position, while the hull and
 * the turret turn as separate parts.
 */
#include "match_views/units/player_view.h"

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/scene/node_streams.h"
#include "match_views/templates.h"

namespace Tav::Kel {
namespace {

constexpr float wheelDegreesPerUnit = 100;

Disposable DestroyerOf(Handle<SceneNode> node) {
    return MakeDisposable([node] { Destroy(node); });
}

}  // namespace

PlayerViewAnim::PlayerViewAnim(Animator* animator) : animator_(animator) {}

void PlayerViewAnim::SetIsRunning(bool value) const {
    if (animator_) animator_->SetBool("IsRunning", value);
}

void PlayerViewAnim::SetSoundEffectsVolume(float value) const {
    if (animator_) animator_->SetFloat("EffectsVolume", value);
}

void PlayerViewAnim::Trigger(const char* name) const {
    if (animator_) animator_->SetTrigger(name);
}

// The animator may sit on any child. If there is none, the wrapper holds null and its calls do
// nothing.
void PlayerView::OnAwake() {
    playerViewAnim = PlayerViewAnim(GetComponentInChildren<Animator>());
}

// The distance has to be measured before the root moves. A step of 0.5 units rolls the wheels by
// 50 degrees, always forwards, because a distance has no sign.
void PlayerView::UpdateTransform(Vector3 newPosition) {
    const float distance = Vector3::Distance(newPosition, position());
    const Quaternion roll = Quaternion::AngleAxis(distance * wheelDegreesPerUnit, Vector3::right);
    for (Transform* wheels : {&*FrontWheels, &*BackWheels}) {
        // Normalizing in each call keeps rounding errors from building up over many small turns.
        wheels->SetLocalRotation((wheels->localRotation() * roll).normalized());
    }
    transform().SetPosition(newPosition);
    if (pos_) pos_->SetValue(newPosition);
}

// The property is made on first use, starting at the present position. Until then UpdateTransform
// has nothing to publish to.
const ReadOnlyReactiveProperty<Vector3>& PlayerView::pos() {
    if (!pos_) pos_.emplace(position());
    return *pos_;
}

// A local position of (1, 2, 3) gives (-1, 3, 2).
Vector3 PlayerView::GetViewSubRootLocalPosition() const {
    const Vector3& local = transform().localPosition();
    return {-local.x, local.z, local.y};
}

void PlayerView::AttachToRoot(SceneNode& node) {
    node.transform().SetPositionAndRotation(position(), transform().rotation());
    node.SetParent(&sceneNode());
}

Disposable PlayerView::BindToRoot(SceneNode& node) {
    AttachToRoot(node);
    // A handle is kept, because the node may be destroyed before the binding is disposed, and is
    // then left alone.
    return MakeDisposable([bound = Handle(&node)] {
        if (bound) bound->SetParent(nullptr);
    });
}

void PlayerView::ShowDefeatState() {
    // The facing comes from the hull, since SetChassisDirection turns Chassis and leaves the root
    // as it is.
    SceneNode& effect = Instantiate(*DeadStateFX, position(), Quaternion::LookRotation(chassisDirection()));
    for (ParticleSystem* particles : effect.GetComponents<ParticleSystem>()) particles->Play();
    AddTo(DestroyerOf(&effect), sceneNode());
}

PlayerView& PlayerViewFactory::Create(const SceneNode& model, int playerIndex, Disposable& destructor) {
    SceneNode& instance = Instantiate(model);
    destructor = DestroyerOf(&instance);
    auto& view = RequireComponent<PlayerView>(instance);
    view.Index = playerIndex;
    return view;
}

}  // namespace Tav::Kel
