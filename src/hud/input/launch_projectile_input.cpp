/*
 * Turns pad and gamepad events into casts, and into the flight that is previewed while aiming. A
 * move event becomes `input`, which together with the player's own unit and the secondary action
 * becomes the predicted flight in launchData. A release then either casts the main action
 * automatically or sends the end of that flight as the target. The constructor sets main_,
 * secondary_ and trackPad before it calls the helpers, since those build their streams from them.
 */
#include "hud/input/launch_projectile_input.h"

#include "content/abilities/abilities.h"
#include "content/combat/cards.h"
#include "content/combat/effects.h"
#include "content/combat/hud_config.h"
#include "content/combat/projectile_movers.h"
#include "content/meta/config.h"
#include "engine/input/input.h"
#include "engine/system/time.h"
#include "foundation/math/conversions.h"
#include "hud/unit_streams.h"
#include "match_views/units/player_view.h"
#include "reference/reference.h"
#include "runtime/base/arithmetic.h"
#include "runtime/reflection/facets.h"
#include "runtime/reflection/type_registry.h"
#include "services/sound/sound_manager.h"
#include "shell/menu_streams.h"
#include "shell/persistent_settings.h"
#include "simulation/effects/effect_modifiers.h"

namespace Tav::Kel {
namespace {

// Seconds of game time. After an aimed shot at 10.0, a release at 10.1 is dropped without the
// rejection sound, and one at 10.3 fires. Taps are not held back by it.
constexpr float kLeastSecondsBetweenAimedShots = 0.2f;

bool IsDrag(const TrackPadEventData& event) {
    return event.recognizedAsDrag;
}

bool IsClick(const TrackPadEventData& event) {
    return event.recognizedAsClick;
}

}  // namespace

LaunchProjectileInputViewModel::LaunchProjectileInputViewModel(
    Ptr<InputQueue> inputQueue, ReadOnlyWorldProperty world, const HUDConfigRef& hudConfigRef,
    Ptr<PersistentSettings> persistentSettings, Ptr<IPlayerViewCollection> playerViewCollection,
    Ptr<ISoundManager> soundManager, Ptr<IReference> references, Ptr<HUDModel> hudModel)
    : world(world),
      inputQueue_(std::move(inputQueue)),
      playerViews_(std::move(playerViewCollection)),
      controls_(hudModel->shootControlsState()) {
    main_ = SelectAction(0);
    secondary_ = SelectAction(1);
    trackPad =
        AddTo(Make<TrackPadViewModel>(hudConfigRef.sensitivityTouchPad, hudConfigRef.clickTimeThreshold,
                                      Not(persistentSettings->simpleHud)),
              *this);
    hudTemplate = secondary_.Select([](const Selection& action) { return action.abilityRef->hudTemplate; });
    canCollide = secondary_.Select(
        [](const Selection& action) { return Require(action.abilityRef->effectRef).canCollide; });
    // Worked out when the secondary selection changes, with the world and the unit's index as they
    // are at that moment.
    landingRadius = secondary_.Select([world](const Selection& action) {
        return EffectUtils::DescribeRadius(*world.Value(), action.abilityRef->effectRef,
                                           world.Value()->self().index());
    });
    visible = controls_.Select([](ShootControlsState state) { return state.visible; });
    // Pairwise needs two values, so the first energy seen raises no event. Going from 1 to 2
    // counts as an increase; going from 2 to 1 does not.
    onAmmoIncreased =
        Watch(GetReactiveSelf(world), [](const Player& unit) { return ToInt(unit.state().energy); })
            .Pairwise()
            .Where([](const Pair<int>& ammo) { return ammo.previous < ammo.current; })
            .AsUnitObservable();

    FollowGamepad();
    FollowAim(std::move(persistentSettings));
    SetUpHints(hudConfigRef);
    trackPad->onPointerUp.Subscribe(*this, [this](const TrackPadEventData& release) { OnRelease(release); });

    const auto play = [soundManager, references](const char* constantId) {
        const std::string& soundId = references->Get<CommonRef>(EntityRefId(constantId))->value;
        // An empty sound id leaves the event silent.
        if (!soundId.empty()) soundManager->GetEffect(soundId)->Play();
    };
    onCastRejected.Subscribe(*this, [play] { play("id_no_bullets_sfx"); });
    onAmmoIncreased.Subscribe(*this, [play] { play("id_bullet_added_sfx"); });
}

// Keeps the card's index and its ability together, because a cast needs the first and the aiming
// data the second, and both must come from the same card.
auto LaunchProjectileInputViewModel::SelectAction(int usualIndex) -> ReadOnlyReactiveProperty<Selection> {
    const auto select = [usualIndex](IReadOnlyPlayer* unit) {
        // A card that was picked up comes third, and both gestures fire it.
        const auto count = static_cast<int>(unit->actions().size());
        // With two actions the usual index stands; with three both gestures get 2, and with four
        // both get 3.
        const int index = count < 3 ? usualIndex : count - 1;
        const Card& card = At(unit->actions(), index);
        return Selection{
            index, Cast<LaunchProjectileAbilityRef>(Require(card.cardRef).GetAbilityByLevel(card.level))};
    };
    return AddTo(GetReactiveSelf(world).Select(select).ToReadOnlyReactiveProperty(), *this);
}

void LaunchProjectileInputViewModel::FollowGamepad() {
    const auto readStick = [] {
        // The vertical axis is negated to give the pad's y, which points up.
        return Vector2(Input::GetAxis("Horizontal Right"), -Input::GetAxis("Vertical Right"));
    };
    const auto stick =
        AddTo(Observables::EveryUpdate().Select(readStick).ToReadOnlyReactiveProperty(), *this);
    // Letting the stick go must not fire, so its release carries neither flag and OnRelease
    // ignores it. The buttons below fire instead.
    trackPad->FollowStick(
        stick, [](Vector2 aim) { return TrackPadEventData{aim, aim != Vector2::zero}; }, false);

    // A button press poses as the release of a touch: of a drag while the stick is tilted, of a
    // tap while it rests. The event's own delta stays zero, since OnRelease takes the target from
    // launchData.
    for (const char* button : {"L1", "L2", "R1", "R2", "A"}) {
        Observables::EveryUpdate().Subscribe(*this, [this, stick, button] {
            const bool isAiming = stick.Value() != Vector2::zero;
            if (Input::GetButtonDown(button)) trackPad->onPointerUp.OnNext({{}, isAiming, !isAiming});
        });
    }
}

void LaunchProjectileInputViewModel::FollowAim(Ptr<PersistentSettings> settings) {
    const UnitStream self = GetReactiveSelf(world);
    const auto aimOf = [controls = controls_, settings](const TrackPadEventData& move,
                                                        IReadOnlyPlayer* unit) {
        if (!move.recognizedAsDrag || !controls.Value().dragEnabled) return Vector2::zero;
        // The setting and the unit's inverse position cancel out. A delta of (0.5, 0) becomes
        // (-0.5, 0) when just one of them is on, and stays (0.5, 0) when both or neither are.
        return settings->shootInputInversed.Value() != unit->state().isInversePosition ? -move.delta
                                                                                       : move.delta;
    };
    input = AddTo(trackPad->onPointerMove.CombineLatest(self, aimOf).ToReadOnlyReactiveProperty(), *this);

    // Also means that launchData gets its first value only once the unit has been running.
    const UnitStream running = self.Where([](IReadOnlyPlayer* unit) { return unit->isRunning(); });
    const auto predict = [this](Vector2 aim, IReadOnlyPlayer* unit, const Selection& action) {
        return Predict(aim, *unit, action);
    };
    launchData = AddTo(
        Observables::CombineLatest(input, running, secondary_, predict).ToReadOnlyReactiveProperty(), *this);

    // The turret follows the finger itself, whatever is inverted or disabled.
    trackPad->onPointerMove.Subscribe(*this, [this](const TrackPadEventData& move) {
        // The empty move that follows a release normalizes to zero, which returns the turret to
        // the automatic target. Otherwise only the direction counts, not how far the finger went.
        inputQueue_->SetLookAt(Vector3(move.delta.x, 0, move.delta.y).normalized());
    });
}

void LaunchProjectileInputViewModel::SetUpHints(const HUDConfigRef& config) {
    // Without DistinctUntilChanged, a change of some other control state would subscribe to the
    // hint again and restart its delay.
    const auto modes =
        controls_.Select([](ShootControlsState state) { return state.hintMode; }).DistinctUntilChanged();
    // Passes a hint on only while its mode is current, and false otherwise. Entering the mode
    // subscribes afresh, so the hint shows at once, whatever the player did before.
    const auto inMode = [modes](ShootHintMode mode, const Observable<bool>& hint) {
        return modes
            .Select(
                [mode, hint](ShootHintMode now) { return now == mode ? hint : Observables::Return(false); })
            .Switch();
    };
    const Observable<TrackPadEventData> drags = trackPad->onPointerMove.Where(IsDrag);
    const Observable<TrackPadEventData> releases = trackPad->onPointerUp;
    // Any touch dismisses the tap hint, but the two drag hints stay until a move is recognized as
    // a drag.
    showTapHint = inMode(ShootHintMode::Tap,
                         ShowHintWhenIdle(trackPad->onPointerDown, releases, config.shootTapHintDelay));
    showDragHint = inMode(ShootHintMode::Drag, ShowHintWhenIdle(drags, releases, config.shootDragHintDelay));
    // Only a tap starts the delay here: a player who keeps dragging does not see this hint again,
    // and one who falls back to tapping does.
    showDragOverTapHint =
        inMode(ShootHintMode::DragOverTap,
               ShowHintWhenIdle(drags, releases.Where(IsClick), config.shootDragOverTapHintDelay));
}

// Works out the flight that a release at this aim would have. The tag's modifiers stretch the
// range through distanceCoef, for both kinds of mover.
LaunchData LaunchProjectileInputViewModel::Predict(Vector2 aim, IReadOnlyPlayer& unit,
                                                   const Selection& action) const {
    const LaunchProjectileEffectRef& effect = Require(action.abilityRef->effectRef);
    const float distanceCoef =
        unit.world().modifiers().launchProjectileQuery.GetResult(effect.tag, unit.index()).distanceCoef;
    const UVector3 direction(aim.x, 0, aim.y);
    const UVector3 position = unit.state().position;

    if (const auto* arc = As<ArcProjectileMoverRef>(effect.moverRef)) {
        const UVector3 muzzle = ToEngineLess(playerViews_->Get(unit.index()).gunPosition());
        // The aim's length sets both range and height. With a maxDistance of 10, a coefficient of
        // 1.2 and an aim of 0.5, the shot lands 6 units from the unit, at a height halfway between
        // minArc and maxArc. The range counts from the unit's position, although the path starts
        // at the gun.
        const float height = Mathf::LerpUnclamped(arc->minArc, arc->maxArc, aim.magnitude());
        return Ballistics::CalculatePath(muzzle, position + direction * arc->maxDistance * distanceCoef,
                                         height, arc->gravity);
    }
    if (const auto* straight = As<StraightProjectileMoverRef>(effect.moverRef)) {
        // Only the aim's direction matters here; the shot goes the full range. A maxDistance of
        // 12, a coefficient of 1.5 and a speed of 6 give 3 seconds of flight. The speed must not
        // be zero, as it divides.
        return {position, direction.normalized() * straight->speed,
                straight->maxDistance * distanceCoef / straight->speed, 0};
    }
    // Predict runs inside the launchData stream, so a secondary action with another mover throws
    // as soon as its flight is predicted, before any release.
    throw NotImplementedException("Only an arc or a straight flight can be aimed");
}

void LaunchProjectileInputViewModel::OnRelease(const TrackPadEventData& release) {
    if (!release.recognizedAsClick && !release.recognizedAsDrag) return;
    // A quick swipe can carry both flags, and then it counts as a tap.
    const bool isTap = release.recognizedAsClick;
    const int cardIndex = (isTap ? main_ : secondary_).Value().cardIndex;
    const bool isAllowed = isTap ? controls_.Value().tapEnabled : controls_.Value().dragEnabled;

    // Checked before the interval, so a refused shot does not restart it.
    if (!isAllowed || world.Value()->self().CanCast(cardIndex) != EnqueueCastCommandErrorCode::None) {
        onCastRejected.OnNext();
    } else if (isTap) {
        inputQueue_->CastAuto(cardIndex);
    } else if (Time::time() - lastBallisticLaunchTime_ > kLeastSecondsBetweenAimedShots) {
        lastBallisticLaunchTime_ = Time::time();
        // Still the last aim: the pad publishes a release before the empty move that clears
        // `input`. What is sent is the point at the end of the flight, which for a straight shot
        // is its full range.
        const LaunchData& flight = launchData.Value();
        inputQueue_->CastAtPoint(cardIndex,
                                 ToEngine(Ballistics::GetPositionAlongPath(flight, flight.arrivalTime)));
    }
}

void RegisterLaunchProjectileInput(TypeRegistry& types) {
    using Model = LaunchProjectileInputViewModel;
    // Gives the members names for reflection; world and launchData are not among them.
    types.Class<Model>("LaunchProjectileInputViewModel")
        .Member<&Model::trackPad>("trackPad")
        .Member<&Model::input>("input")
        .Member<&Model::landingRadius>("landingRadius")
        .Member<&Model::canCollide>("canCollide")
        .Member<&Model::hudTemplate>("hudTemplate")
        .Member<&Model::visible>("visible")
        .Member<&Model::cooldown>("cooldown")
        .Member<&Model::showTapHint>("showTapHint")
        .Member<&Model::showDragHint>("showDragHint")
        .Member<&Model::showDragOverTapHint>("showDragOverTapHint")
        .Member<&Model::onCastRejected>("onCastRejected")
        .Member<&Model::onAmmoIncreased>("onAmmoIncreased");
}

}  // namespace Tav::Kel
