/*
 * Drives the view of one unit from the simulated world. World changes feed a state machine with
 * the states Alive and Dead, which handles animator triggers and markers, while a separate update
 * in every frame smooths position, turret and hull. Effects on the unit can also send a shot into
 * the state machine. The view, its markers and the subscriptions are all released with the
 * controller.
 */
#include "match_views/units/player_view_controller.h"

#include "content/combat/vehicles.h"
#include "engine/system/time.h"
#include "foundation/math/conversions.h"
#include "match/runtime/scene_node_pool.h"
#include "match_views/hostile_variant.h"
#include "match_views/pooled_node.h"
#include "match_views/templates.h"
#include "match_views/units/player_view.h"
#include "match_views/units/tank_marker_view_controller.h"
#include "match_views/view_lifecycle.h"
#include "match_views/visual_effects_mapping.h"
#include "shell/persistent_settings.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

/// The share of the way to its aim that a turret turns in each frame, however long.
constexpr float turretEasing = 0.5f;

}  // namespace

PlayerViewController::PlayerViewController(ReadOnlyWorldProperty world, int unitId, PlayerView& view,
                                           const TanksConfigRef& tanksConfig,
                                           const PersistentSettings& persistentSettings,
                                           Ptr<SceneNodePool> sceneNodePool)
    : world_(std::move(world)), view_(&view), tanksConfig_(tanksConfig), pool_(std::move(sceneNodePool)) {
    const auto findUnit = [unitId](const Ptr<IReadOnlyWorld>& current) { return &current->GetUnit(unitId); };
    // Selected anew from each world, so that unit() reads current state and not that of the world
    // at construction.
    player_ = AddTo(world_.Select(findUnit).ToSequentialReadOnlyReactiveProperty(), *this);

    const PlayerState& state = unit().state();
    // The view starts at the exact simulated pose. Otherwise it would be seen gliding and turning
    // there from the pose of its template.
    view.UpdateTransform(ToEngine(state.position));
    view.SetChassisDirection(ToEngine(state.forward));
    view.SetTurretDirection(ToEngine(state.launchDirection));
    // Only the own unit gets this marker, so marker_ stays null for the others and is tested
    // before each use.
    if (state.isSelf) marker_ = &LoadMarker(tanksConfig.selfMarker);
    ViewLifecycle::EveryUpdate(ViewLifecycle::Phase::View).Subscribe(*this, [this] { UpdateView(); });

    // The order matters here. The states must exist before Enter, and the machine must be running
    // before an effect can dispatch a shot. The target marker must be loaded before the player
    // subscription, because the handlers of EvtUpdateState use it without a null test. A unit that
    // is dead already still enters Alive, and moves to Dead with its first update.
    DeclareStates();
    fsm_.Enter();
    PlayEffectAnimations();
    targetMarker_ = &LoadMarker(unit().vehicleRef()->targetMarker);
    player_.Subscribe(*this, [this] { fsm_.Dispatch<EvtUpdateState>(); });

    if (!marker_) return;
    persistentSettings.simpleHud.Subscribe(*this, [this](bool simple) { marker_->SetSimple(simple); });
    marker_->Show();
    marker_->SetPowered(state.extraCvaDamageBonus);
}

Ptr<PlayerViewController> PlayerViewController::CreateWithView(const ReadOnlyWorldProperty& world, int unitId,
                                                               const TanksConfigRef& tanksConfig,
                                                               const PersistentSettings& persistentSettings,
                                                               Ptr<SceneNodePool> sceneNodePool) {
    Disposable destructor;
    const IReadOnlyWorld& current = *world.Value();
    SceneNode& model =
        HostileVariant::For(RequireTemplate(current.GetUnit(unitId).vehicleRef()->model), current, unitId);
    PlayerView& view = PlayerViewFactory::Create(model, unitId, destructor);
    auto controller = Make<PlayerViewController>(world, unitId, view, tanksConfig, persistentSettings,
                                                 std::move(sceneNodePool));
    // The factory made a fresh copy outside the pool, so the controller has to destroy it.
    controller->Add(destructor);
    return controller;
}

// The marker belongs to the pool but is a child of the view while in use. The first disposable
// takes it off the view, which will be destroyed, and the second gives it back.
ITankMarkerViewController& PlayerViewController::LoadMarker(const std::string& templateName) {
    SceneNode& node = pool_->Get(&RequireTemplate(templateName));
    Add(view_->BindToRoot(node));
    Add(ReturnerOf(pool_, node));
    return RequireComponent<ITankMarkerViewController>(node);
}

// Only Alive handles EvtDoShot, so a shot that arrives after the defeat starts no animation.
// EvtUpdateState is handled in both, by a different method in each.
void PlayerViewController::DeclareStates() {
    fsm_.StartsIn(FsmState::Alive);
    fsm_.In(FsmState::Alive)
        .OnEnter([this] {
            view_->playerViewAnim.SetAlive();
            if (marker_) marker_->Show();
        })
        .On<EvtDoShot>([this] { view_->playerViewAnim.DoShot(); })
        .On<EvtUpdateState>([this](TransitionControl<FsmState>& control) { RunUpdate(control); });
    fsm_.In(FsmState::Dead)
        .OnEnter([this] {
            view_->ShowDefeatState();
            view_->playerViewAnim.SetDead();
            if (marker_) marker_->Hide();
            targetMarker_->Hide();
        })
        .On<EvtUpdateState>([this](TransitionControl<FsmState>& control) { RunDeadUpdate(control); });
}

// The entry of an effect only remembers that its animation has been played.
void PlayerViewController::PlayEffectAnimations() {
    using Effect = Ptr<IEffectOnPlayer>;
    // Entries are keyed by instanceId, so two casts of the same effect count as two and each plays
    // its shot.
    Add(Make<VisualEffectsMapping<int64_t, Effect>>(
        player_.Select([](IReadOnlyPlayer* player) { return player->effects(); }),
        [](const Effect& effect) { return effect->instanceId; },
        [this](const Effect& effect) -> Disposable {
            if (effect->effectPlayerAnimation == EffectPlayerAnimations::Nope) return nullptr;
            if (effect->effectPlayerAnimation == EffectPlayerAnimations::DoShot) fsm_.Dispatch<EvtDoShot>();
            return EmptyDisposable();
        }));
}

// Transit does not end the method. With no health left the code below still runs, and its own
// health test makes it hide the target marker.
void PlayerViewController::RunUpdate(const TransitionControl<FsmState>& control) {
    const PlayerState& state = unit().state();
    if (state.health <= 0) control.Transit(FsmState::Dead);

    // The marker shows what the own unit is aiming at, so the id comes from self() and is compared
    // with this unit.
    const bool isTargeted = world_.Value()->self().state().autoTargetId == state.id;
    if (state.health > 0 && isTargeted && unit().isRunning() && unit().vehicleRef()->showTargetMarker) {
        targetMarker_->Show();
    } else {
        targetMarker_->Hide();
    }
}

// The way back for a unit that regains health. Entering Alive sets the animator trigger and shows
// the own marker again.
void PlayerViewController::RunDeadUpdate(const TransitionControl<FsmState>& control) {
    if (unit().state().health > 0) control.Transit(FsmState::Alive);
}

void PlayerViewController::UpdateView() {
    PlayerView& view = *view_;
    const PlayerState& state = unit().state();
    const float dt = Time::deltaTime();

    const Vector3 target = ToEngine(state.position);
    // Beyond two radii the view jumps instead of gliding, as after a sudden move across the arena.
    // With a radius of 1.5 that is a gap of more than 3 units. Below it, a dt of 0.02 and an
    // inertiaMove of 10 close a fifth of the gap in this frame.
    const bool isFarBehind = Vector3::Distance(view.position(), target) > 2 * unit().vehicleRef()->radius;
    view.UpdateTransform(isFarBehind ? target
                                     : Vector3::Lerp(view.position(), target, dt * tanksConfig_.inertiaMove));

    view.SetTurretDirection(
        Vector3::Lerp(view.turretDirection(), ToEngine(state.launchDirection), turretEasing));

    // The hull turns whichever of its ends is nearer into the way, and so may drive backwards.
    const Vector3 forward = ToEngine(state.forward);
    // If the hull faces (0, 0, 1) and the unit heads for (0, 0, -1), the dot product is -1, the
    // heading is flipped to (0, 0, 1), and the hull does not turn at all.
    const Vector3 hull = view.chassisDirection();
    const Vector3 heading = Vector3::Dot(forward, hull) < 0 ? -forward : forward;
    // The turn is capped at dt times rotationSpeed, in degrees: 3.6 for a dt of 0.02 and a speed
    // of 180. It stops at the heading and does not overshoot.
    const Quaternion turned = Quaternion::RotateTowards(
        Quaternion::LookRotation(hull), Quaternion::LookRotation(heading), dt * tanksConfig_.rotationSpeed);
    view.SetChassisDirection(turned * Vector3::forward);

    // The marker takes the simulated direction, reversed, and not the smoothed hull, so it turns
    // at once and is not affected by the flip above.
    if (marker_) marker_->SetForward(-forward);
}

}  // namespace Tav::Kel
