// What floats over each unit: its health, ammunition and lives, and a marker that follows its model.
#pragma once

#include "binding/lists/selection_collection.h"
#include "binding/views/view.h"
#include "foundation/di/delegate.h"
#include "hud/hud_model.h"
#include "runtime/math/color.h"

namespace Tav {
class Image;
class Slider;
class Text;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class IPlayerViewCollection;
class PersistentSettings;

/// One whole unit of energy.
struct AmmoViewModel : virtual Object {
    AmmoViewModel(const Observable<IReadOnlyPlayer*>& player, int ammoIndex);

    Observable<float> ratio;
    Observable<bool> isFull;
    Observable<bool> isLast;
};

struct LifeViewModel : virtual Object {
    LifeViewModel(const Observable<IReadOnlyPlayer*>& player, int lifeIndex);

    Observable<bool> isActive;  ///< The lives that are left are the first ones.
};

class HealthBarViewModel final : public WithCompositeDisposable, public ISimulationObjectViewModel {
public:
    /// `player` always carries the same unit.
    HealthBarViewModel(const Observable<IReadOnlyPlayer*>& player, const ReadOnlyWorldProperty& world,
                       Handle<Camera> camera, const PersistentSettings& persistentSettings);

    Observable<float> health;  ///< A whole number, 0 or more.
    Observable<float> maxHealth;
    Observable<bool> hasMaxHealth = Observables::Return(false);
    Observable<bool> healthBarVisible;
    Observable<std::string> nickName;
    ReadOnlyReactiveProperty<bool> isSelf;
    Observable<int> teamIndex;
    Observable<bool> ally;  ///< The player's own unit is one too.
    Observable<float> energy;
    Observable<float> maxEnergy;
    DisposableSelectionCollectionModel<Ptr<AmmoViewModel>> ammo;
    Observable<bool> livesVisible;
    DisposableSelectionCollectionModel<Ptr<LifeViewModel>> lives;
    Observable<bool> alternativeHealthNumbers;
    Observable<bool> displayHealthNumbers;
    Observable<bool> displayAmmo;
    Observable<std::string> skinName;
    ReactiveCommand<> bounce;  ///< Executed when the player's cast is refused.
};

class HealthBarView final : public View<HealthBarViewModel> {
public:
    Handle<Slider> slider;
    Handle<Text> textNickName;  ///< Optional.
    Color colorSelfBar;
    Color colorOpponentBar;
    Handle<Image> ImageSlider;

    void Bind(const Ptr<HealthBarViewModel>& viewModel, ITypedBinder& typedBinder,
              CompositeDisposable& container) override;
};

/// Shows the bar in the template "<skinTemplatePrefix>_<skin>", by the skin that the vehicle has when it is
/// bound.
class HealthBarSkinSelector final : public View<HealthBarViewModel> {
public:
    std::string skinTemplatePrefix;

    void Bind(const Ptr<HealthBarViewModel>& viewModel, ITypedBinder& typedBinder,
              CompositeDisposable& container) override;
};

class IPlayerViewModel : public virtual IDisposable {};

/// Stands where the unit is drawn, which trails where it is simulated.
class PlayerViewModel final : public WithCompositeDisposable,
                              public IPlayerViewModel,
                              public ISimulationObjectViewModel {
public:
    PlayerViewModel(int playerIndex, Handle<Camera> camera, Ptr<IPlayerViewCollection> playerViews);

    Observable<bool> showEnemyHint = Observables::Return(false);
    Observable<bool> showSelfHint = Observables::Return(false);
};

struct HealthBarViewModelFactory : Delegate<Ptr<HealthBarViewModel>(Observable<IReadOnlyPlayer*>)> {
    using Delegate::Delegate;
};
struct PlayerViewModelFactory : Delegate<Ptr<IPlayerViewModel>(int playerIndex)> {
    using Delegate::Delegate;
};

void RegisterHealthBar(TypeRegistry& types);

}  // namespace Tav::Kel
