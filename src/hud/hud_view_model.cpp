/*
 * Builds the battle HUD's state out of the published world. The constructor runs a series of setup
 * steps that turn the world into streams and collections, while pad input goes the other way,
 * through one queue to the gameplay controller. Whatever needs an end is added to the view model's
 * own disposables, so disposing it stops the subscriptions too. A presenter adds script-made
 * elements to the same view model and removes them when they ask to be destroyed.
 */
#include "hud/hud_view_model.h"

#include "content/combat/missions.h"
#include "content/combat/supplies.h"
#include "content/meta/progression.h"
#include "hud/unit_streams.h"
#include "match/runtime/gameplay_results.h"
#include "reference/reference.h"
#include "rules/client/observable_extensions.h"
#include "runtime/base/format.h"
#include "runtime/reflection/facets.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"
#include "shell/menu_streams.h"
#include "simulation/world/clock.h"
#include "widgets/selection/selection_pipelines.h"

namespace Tav::Kel {
namespace {

constexpr float kSteeringInterval = 0.05f;
constexpr double kStageBannerDelay = 0.3;
constexpr const char* LID_STAGE_XX = "LID_STAGE_XX";

bool IsDead(const Player& unit) {
    return unit.simulatedActivity() == PlayerActivity::IsDead;
}

// Gives indices rather than units, so that users look each unit up again in the current world. If
// unit 1 of 0, 1 and 2 is not running, the result is {0, 2} with onlyRunning and {0, 1, 2}
// without.
Observable<std::vector<int>> UnitIndices(const ReadOnlyWorldProperty& world, bool onlyRunning) {
    return world.Select([onlyRunning](const Ptr<IReadOnlyWorld>& now) {
        std::vector<int> indices;
        for (const Player& unit : now->units()) {
            if (!onlyRunning || unit.syncedActivity() == PlayerActivity::IsRunning)
                indices.push_back(unit.index());
        }
        return indices;
    });
}

std::vector<int> DropIds(const Ptr<IReadOnlyWorld>& world) {
    std::vector<int> ids;
    for (const Ptr<SupplyDrop>& drop : world->supplyDrops()) ids.push_back(drop->instanceId);
    return ids;
}

/// The supplies that give an effect, in the order in which the campaign unlocks them.
std::vector<const SupplyRef*> PerksOf(IReadOnlyWorld& world) {
    // A local copy, so erasing and sorting leave the world's own list alone. The stable sort keeps
    // that list's order among supplies with the same unlock mission.
    std::vector<const SupplyRef*> perks = world.supplyDropRefs();
    std::erase_if(perks, [](const SupplyRef* supply) { return !As<EffectSupplyDropRef>(supply->dropRef); });
    std::ranges::stable_sort(perks, {}, &SupplyRef::unlockMission);
    return perks;
}

// A respawn time of 0 counts as not set, and the revive time is used instead. The division drops
// the fraction and 1 is added, so 2500 ms left gives 3, and 400 ms left still gives 1 rather than
// 0.
int64_t SecondsToRespawn(const Player& unit) {
    const PlayerState& state = unit.state();
    const int64_t due = state.timestampRespawnMS != 0 ? state.timestampRespawnMS : state.timestampReviveMS;
    return (due - unit.world().timestampSimMS()) / 1000 + 1;
}

/// Counted from 1 within the first region that lists the mission.
std::optional<int> StageNumber(const MissionRef* mission, const IReference& reference) {
    // The number is the distance between indices, not a position in the list, so it relies on a
    // region's missions having consecutive indices with the lowest first. If the first has index
    // 11, the mission with index 13 is stage 3. A null mission matches nothing and gives no
    // number.
    for (const RegionRef* region : reference.GetAll<RegionRef>()) {
        for (const MissionRef* listed : region->missions) {
            if (mission && listed->id == mission->id)
                return mission->index - (*region->missions.begin())->index + 1;
        }
    }
    return std::nullopt;
}

}  // namespace

HUDViewModel::HUDViewModel(const Services& services) {
    // The services are needed only during construction: lambdas that outlive it copy the pointers,
    // streams and factories they use.
    SetUpInput(services);
    SetUpSceneObjects(services);
    SetUpOwnUnit(services);
    SetUpCommands(services);
    SetUpStageBanner(services);

    simpleHud = services.persistentSettings->simpleHud;
    // A null panel means hidden; a new, empty view model is made when the flag turns true.
    const auto panel = [](bool isShown) { return isShown ? Make<BasicInstructionsViewModel>() : nullptr; };
    basicInstructions =
        AddTo(SwitchDisposable(services.hudModel->showBasicInstructions, panel).ToReadOnlyReactiveProperty(),
              *this);
}

void HUDViewModel::SetUpInput(const Services& services) {
    // Both pads write to this one queue. It is made once, outside the movement factory, so it
    // survives a change of input mode.
    const auto queue = AddTo(Make<InputQueue>(services.controller, kSteeringInterval), *this);
    castInput = AddTo(services.castInputFactory(queue), *this);
    // Lets the first rejection through and ignores the rest for a second: rejections at 0, 0.4 and
    // 1.2 seconds bounce the bar at 0 and 1.2.
    castInput->onCastRejected.ThrottleFirst(TimeSpan::FromSeconds(1)).Subscribe(*this, [this] {
        BounceOwnHealthBar();
    });

    // Evaluated when a world is published, not when the clock ticks, so input opens with the first
    // publication after the start time.
    const auto acceptsInput = [clock = services.clock](const Ptr<IReadOnlyWorld>& world) {
        return world->raceStartTimeMS() < clock->currentTimeMS() && !IsDead(world->self());
    };
    inputEnabled = AddTo(services.world.Select(acceptsInput).ToReadOnlyReactiveProperty(), *this);

    const auto control = [queue, factory = services.movementFactory](HUDInputMode mode) {
        return factory(queue, mode);
    };
    moveInput =
        AddTo(SwitchDisposable(services.persistentSettings->inputMode, control).ToReadOnlyReactiveProperty(),
              *this);
    moveMarker = AddTo(services.moveMarkerFactory(), *this);
    // Switch follows only the current pad's input, so a pad replaced by a mode change no longer
    // moves the marker.
    moveInput
        .Select([](const Ptr<IMoveInputViewModel>& current) { return Observable<Vector2>(current->input); })
        .Switch()
        .Subscribe(*this, [this](Vector2 move) { moveMarker->touchInput.SetValue(move); });
}

void HUDViewModel::SetUpSceneObjects(const Services& services) {
    const ReadOnlyWorldProperty& world = services.world;
    // The bar gets a stream that finds its unit by index in every new world, so it does not cling
    // to a unit of an older one.
    const auto healthBar = [world, factory = services.healthBarFactory](int index) {
        return factory(
            world.Select([index](const Ptr<IReadOnlyWorld>& now) { return &now->GetUnit(index); }));
    };
    // Bars exist only for running units, whereas the players collection below covers all units,
    // whatever their activity.
    playersHealth = AddTo(ToDisposableSelectionCollection(UnitIndices(world, true), healthBar), *this);
    players =
        AddTo(ToDisposableSelectionCollection(UnitIndices(world, false), services.playerFactory), *this);
    supplies = AddTo(ToDisposableSelectionCollection(world.Select(DropIds), services.supplyFactory), *this);

    // The feed decides which events are present and for how long; the factory only turns each one
    // into a view model.
    const auto feed = AddTo(Make<EventFeed>(world), *this);
    events = AddTo(ToDisposableSelectionCollection(feed->events(), services.eventFactory), *this);
}

void HUDViewModel::SetUpOwnUnit(const Services& services) {
    const UnitStream self = GetReactiveSelf(services.world);
    const auto asText = [](int64_t number) { return ToText(number); };
    playerHealthBar = AddTo(services.healthBarFactory(self), *this);
    // Lives left: a total of 3 with 1 death shows "2".
    lives = Watch(self, [](const Player& unit) {
                return unit.state().totalLifeCount - unit.state().deathCount;
            }).Select(asText);
    isRespawning = Watch(
        self, [](const Player& unit) { return unit.simulatedActivity() == PlayerActivity::IsRespawning; });
    respawnTimer = Watch(self, SecondsToRespawn).Select(asText);

    const MissionRef* mission = services.missionRef;
    // Settled once for the whole match. The null check comes first because a match may have no
    // mission.
    hasStars = Observables::Return(mission && mission->index >= 1 && mission->starConfigRef);
    stars = Watch(self, &PlayerState::stars);

    // The perks are read once from the current world, so a world must already be published when
    // the HUD is built.
    const auto icon = [self](const SupplyRef* perk) { return Make<SupplyDropItemViewModel>(perk, self); };
    supplyDrops = AddTo(ToDisposableSelectionCollection(PerksOf(*services.world.Value()), icon), *this);
}

void HUDViewModel::SetUpCommands(const Services& services) {
    // Ties the pause menu to this view model: disposing the HUD cancels the token that every
    // opened menu was given.
    const CancellationTokenSource pauseMenu;
    Add([pauseMenu] { pauseMenu.Cancel(); });
    showSettings.Subscribe(
        *this, [pauseMenu, show = services.pauseFactory] { show(false, pauseMenu.token()).Forget(); });
    displaySettings = Not(services.hudModel->isTutorialActive);
    showPrototypeSettings.Subscribe(*this, [show = services.showPrototypeSettings] { show({}); });

    exitFromGame.Subscribe(*this, [controller = services.controller] { controller->Abandon(); });
    // A player who has already abandoned the match is not offered the way out again.
    const auto isOut = Watch(GetReactiveSelf(services.world),
                             [](const Player& unit) { return IsDead(unit) && !unit.state().hasAbandoned; });
    // Starts as true so that there is a value to combine before the result arrives, then turns
    // false for good.
    const auto goesOn = Observables::FromTask(services.gameResultAwaiter->WaitForGameResult())
                            .Select([] { return false; })
                            .StartWith(true);
    enableLeaveGame = And(isOut, goesOn);
}

void HUDViewModel::SetUpStageBanner(const Services& services) {
    // Without a stage number the text is empty and showStage never executes.
    const std::optional<int> stage = StageNumber(services.missionRef, *services.reference);
    stageText = Observables::Return(
        stage ? Format(GetStringSafe(*services.localization, LocalizedStringId(LID_STAGE_XX)), *stage) : "");
    if (stage)
        Observables::Timer(TimeSpan::FromSeconds(kStageBannerDelay)).Subscribe(*this, [this] {
            showStage.Execute();
        });
}

// The search covers only running units, so when the player's own unit has no bar there, nothing
// bounces.
void HUDViewModel::BounceOwnHealthBar() const {
    const int own =
        FindIndex(playersHealth, [](const Ptr<HealthBarViewModel>& bar) { return bar->isSelf.Value(); });
    if (own >= 0) playersHealth[own]->bounce.Execute();
}

HUDPresenter::HUDPresenter(Ptr<HUDViewModel> hud, Ptr<HUDModel> hudModel,
                           BossHealthBarViewModelFactory bossHealthBarFactory,
                           WavesCounterViewModelFactory wavesCounterFactory,
                           WavesProgressBarViewModelFactory wavesProgressBarFactory)
    : hud_(std::move(hud)),
      hudModel_(std::move(hudModel)),
      bossHealthBarFactory_(std::move(bossHealthBarFactory)),
      wavesCounterFactory_(std::move(wavesCounterFactory)),
      wavesProgressBarFactory_(std::move(wavesProgressBarFactory)) {}

// Each element gets its own container, which holds both the element and the subscription to its
// end. When the element asks to be destroyed, it leaves the shown list first, and then its
// container leaves the presenter's disposables. The lambda takes the container as a raw pointer,
// because an owning one would make the container keep itself alive through its own subscription.
void HUDPresenter::Hold(const Ptr<HUDElementPresenter>& element) {
    const auto container = AddTo(Make<CompositeDisposable>(), *this);
    hud_->elements.Add(element);
    container->Add(element);
    element->onDestroy().Subscribe(*container, [this, element, holder = container.get()] {
        hud_->elements.Remove(element);
        Disposables().Remove(Share(holder));
    });
}

// The registered names are separate strings, so renaming a field in C++ does not rename it here,
// and anything that looks it up by name depends on the string.
void RegisterHudViewModel(TypeRegistry& types) {
    types.Class<BasicInstructionsViewModel>("BasicInstructionsViewModel");
    types.Class<HUDPresenter, IHUDPresenter>("HUDPresenter");
    types.Class<HUDViewModel>("HUDViewModel")
        .Member<&HUDViewModel::castInput>("castInput")
        .Member<&HUDViewModel::moveInput>("moveInput")
        .Member<&HUDViewModel::moveMarker>("moveMarker")
        .Member<&HUDViewModel::inputEnabled>("inputEnabled")
        .Member<&HUDViewModel::playersHealth>("playersHealth")
        .Member<&HUDViewModel::players>("players")
        .Member<&HUDViewModel::supplies>("supplies")
        .Member<&HUDViewModel::events>("events")
        .Member<&HUDViewModel::playerHealthBar>("playerHealthBar")
        .Member<&HUDViewModel::lives>("lives")
        .Member<&HUDViewModel::isRespawning>("isRespawning")
        .Member<&HUDViewModel::respawnTimer>("respawnTimer")
        .Member<&HUDViewModel::hasStars>("hasStars")
        .Member<&HUDViewModel::stars>("stars")
        .Member<&HUDViewModel::supplyDrops>("supplyDrops")
        .Member<&HUDViewModel::showSettings>("showSettings")
        .Member<&HUDViewModel::displaySettings>("displaySettings")
        .Member<&HUDViewModel::showPrototypeSettings>("showPrototypeSettings")
        .Member<&HUDViewModel::exitFromGame>("exitFromGame")
        .Member<&HUDViewModel::enableLeaveGame>("enableLeaveGame")
        .Member<&HUDViewModel::elements>("elements")
        .Member<&HUDViewModel::basicInstructions>("basicInstructions")
        .Member<&HUDViewModel::simpleHud>("simpleHud")
        .Member<&HUDViewModel::showStage>("showStage")
        .Member<&HUDViewModel::stageText>("stageText");
}

}  // namespace Tav::Kel
