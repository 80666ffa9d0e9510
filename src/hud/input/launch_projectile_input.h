// Firing, by the right pad or by the right stick and buttons. A tap fires the main action at the automatic
// target; a drag aims the secondary one, and its release fires it. A cast that cannot be made is refused
// here, with a sound.
#pragma once

#include "foundation/di/delegate.h"
#include "hud/hud_model.h"
#include "hud/input/input_queue.h"
#include "hud/input/track_pad.h"
#include "simulation/paths/ballistics.h"

namespace Tav {
class IReference;
class ISoundManager;
}  // namespace Tav

namespace Tav::Kel {

class IPlayerViewCollection;
class PersistentSettings;
struct HUDConfigRef;
struct LaunchProjectileAbilityRef;

class LaunchProjectileInputViewModel final : public WithCompositeDisposable {
public:
    LaunchProjectileInputViewModel(Ptr<InputQueue> inputQueue, ReadOnlyWorldProperty world,
                                   const HUDConfigRef& hudConfigRef,
                                   Ptr<PersistentSettings> persistentSettings,
                                   Ptr<IPlayerViewCollection> playerViewCollection,
                                   Ptr<ISoundManager> soundManager, Ptr<IReference> references,
                                   Ptr<HUDModel> hudModel);

    ReadOnlyWorldProperty world;
    Ptr<TrackPadViewModel> trackPad;
    ReadOnlyReactiveProperty<Vector2> input;  ///< The aim; zero unless a drag is aiming.

    // Of the secondary action.
    ReadOnlyReactiveProperty<LaunchData> launchData;  ///< Holds still while the unit is not running.
    Observable<float> landingRadius;
    Observable<bool> canCollide;
    Observable<std::string> hudTemplate;

    Observable<bool> visible;
    Observable<bool> cooldown = Observables::Return(false);
    Observable<bool> showTapHint;
    Observable<bool> showDragHint;
    Observable<bool> showDragOverTapHint;
    Subject<> onCastRejected;
    Observable<Unit> onAmmoIncreased;

private:
    struct Selection {
        int cardIndex = 0;
        const LaunchProjectileAbilityRef* abilityRef = nullptr;

        bool operator==(const Selection&) const = default;
    };

    ReadOnlyReactiveProperty<Selection> SelectAction(int usualIndex);
    void FollowGamepad();
    void FollowAim(Ptr<PersistentSettings> settings);
    void SetUpHints(const HUDConfigRef& config);
    LaunchData Predict(Vector2 aim, IReadOnlyPlayer& unit, const Selection& action) const;
    void OnRelease(const TrackPadEventData& release);

    Ptr<InputQueue> inputQueue_;
    Ptr<IPlayerViewCollection> playerViews_;
    ReadOnlyReactiveProperty<ShootControlsState> controls_;
    ReadOnlyReactiveProperty<Selection> main_;
    ReadOnlyReactiveProperty<Selection> secondary_;
    float lastBallisticLaunchTime_ = 0;
};

struct CastInputViewModelFactory : Delegate<Ptr<LaunchProjectileInputViewModel>(Ptr<InputQueue>)> {
    using Delegate::Delegate;
};

void RegisterLaunchProjectileInput(TypeRegistry& types);

}  // namespace Tav::Kel
