// The battle HUD: everything it shows follows the published world, and its two pads feed the match.
#pragma once

#include "hud/dialogs/prototype_settings.h"
#include "hud/elements/hud_elements.h"
#include "hud/events/event_view_models.h"
#include "hud/input/launch_projectile_input.h"
#include "hud/input/move_input.h"
#include "hud/units/health_bar.h"
#include "hud/units/supply_view_model.h"
#include "match/runtime/gameplay_delegates.h"

namespace Tav::Kel {

class GameResultAwaiter;
struct MissionRef;

/// Its presence shows the panel, whose template holds all of its content.
class BasicInstructionsViewModel final : public WithCompositeDisposable {};

class HUDViewModel final : public WithCompositeDisposable {
public:
    struct Services {
        ReadOnlyWorldProperty world;
        Ptr<IGameplayController> controller;
        HealthBarViewModelFactory healthBarFactory;
        CastInputViewModelFactory castInputFactory;
        MoveMarkerViewModelFactory moveMarkerFactory;
        EventViewModelFactory eventFactory;
        SupplyViewModelFactory supplyFactory;
        PlayerViewModelFactory playerFactory;
        MovementViewModelFactory movementFactory;
        GamePlayPauseViewModelFactory pauseFactory;
        ShowPrototypeSettings showPrototypeSettings;
        Ptr<PersistentSettings> persistentSettings;
        Ptr<const IClock> clock;
        Ptr<GameResultAwaiter> gameResultAwaiter;
        Ptr<HUDModel> hudModel;
        Ptr<ILocalization> localization;
        const MissionRef* missionRef = nullptr;  ///< Null in a match without a mission.
        Ptr<IReference> reference;
    };

    explicit HUDViewModel(const Services& services);

    Ptr<LaunchProjectileInputViewModel> castInput;
    ReadOnlyReactiveProperty<Ptr<IMoveInputViewModel>> moveInput;
    Ptr<IMoveMarkerViewModel> moveMarker;
    ReadOnlyReactiveProperty<bool> inputEnabled;  ///< From the start of the race, while the unit is not dead.

    // What stands over the scene.
    DisposableSelectionCollectionModel<Ptr<HealthBarViewModel>> playersHealth;  ///< Of the running units.
    DisposableSelectionCollectionModel<Ptr<IPlayerViewModel>> players;
    DisposableSelectionCollectionModel<Ptr<ISupplyViewModel>> supplies;
    DisposableSelectionCollectionModel<Ptr<IEventViewModel>> events;

    // The player's own unit.
    Ptr<HealthBarViewModel> playerHealthBar;
    Observable<std::string> lives;
    Observable<bool> isRespawning;
    Observable<std::string> respawnTimer;  ///< Whole seconds; means nothing unless it is respawning.
    Observable<bool> hasStars;
    Observable<int> stars;
    DisposableSelectionCollectionModel<Ptr<SupplyDropItemViewModel>> supplyDrops;

    ReactiveCommand<> showSettings;  ///< Opens the pause menu.
    Observable<bool> displaySettings;
    ReactiveCommand<> showPrototypeSettings;
    ReactiveCommand<> exitFromGame;
    Observable<bool> enableLeaveGame;  ///< While the unit is dead and the match goes on.

    SelectionCollectionModel<Ptr<HUDElementPresenter>> elements;
    ReadOnlyReactiveProperty<Ptr<BasicInstructionsViewModel>> basicInstructions;
    Observable<bool> simpleHud;
    ReactiveCommand<> showStage;  ///< Executed once, shortly after the start, in a stage of a region.
    Observable<std::string> stageText;

private:
    void SetUpInput(const Services& services);
    void SetUpSceneObjects(const Services& services);
    void SetUpOwnUnit(const Services& services);
    void SetUpCommands(const Services& services);
    void SetUpStageBanner(const Services& services);
    void BounceOwnHealthBar() const;
};

struct HUDViewModelFactory : Delegate<Ptr<HUDViewModel>()> {
    using Delegate::Delegate;
};

/// The HUD as a mission script sees it. It owns the elements that it adds, until they ask to be destroyed.
class HUDPresenter final : public WithCompositeDisposable, public IHUDPresenter {
public:
    HUDPresenter(Ptr<HUDViewModel> hud, Ptr<HUDModel> hudModel,
                 BossHealthBarViewModelFactory bossHealthBarFactory,
                 WavesCounterViewModelFactory wavesCounterFactory,
                 WavesProgressBarViewModelFactory wavesProgressBarFactory);

    Ptr<IHealthBarPresenter> CreateHealthBar() override { return AddElement(bossHealthBarFactory_()); }
    Ptr<IWaveCounterPresenter> CreateWavesCounter() override { return AddElement(wavesCounterFactory_()); }
    Ptr<IWavesProgressBarPresenter> CreateWavesProgressBar() override {
        return AddElement(wavesProgressBarFactory_());
    }

    void SetupMoveControls(MoveControlsState state) override { hudModel_->SetupMoveControls(state); }
    void SetupShootControls(ShootControlsState state) override { hudModel_->SetupShootControls(state); }
    void SetupSupplyControls(SupplyControlsState state) override { hudModel_->SetupSupplyControls(state); }
    void SetBasicInstructionsEnabled(bool value) override {
        hudModel_->showBasicInstructions.SetValue(value);
    }

private:
    template <class Element>
    Ptr<Element> AddElement(Ptr<Element> element) {
        Hold(element);
        return element;
    }
    void Hold(const Ptr<HUDElementPresenter>& element);

    Ptr<HUDViewModel> hud_;
    Ptr<HUDModel> hudModel_;
    BossHealthBarViewModelFactory bossHealthBarFactory_;
    WavesCounterViewModelFactory wavesCounterFactory_;
    WavesProgressBarViewModelFactory wavesProgressBarFactory_;
};

void RegisterHudViewModel(TypeRegistry& types);

}  // namespace Tav::Kel
