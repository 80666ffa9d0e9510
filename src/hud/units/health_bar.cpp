/*
 * Splits the stream of one unit into the narrow streams that its floating bar needs, and binds
 * them to a slider, a text and an image. HealthBarViewModel builds all its streams in its
 * constructor, and makes one AmmoViewModel or LifeViewModel per index, which reads its own share
 * from the same unit. HealthBarView joins health and maximum into a fill and picks the colour,
 * while HealthBarSkinSelector chooses the template to create. PlayerViewModel stands apart: it
 * polls the drawn model every frame and reads no simulated state.
 */
#include "hud/units/health_bar.h"

#include <numeric>

#include "binding/binder/typed_binder.h"
#include "content/combat/vehicles.h"
#include "engine/canvas/widgets/image.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/canvas/widgets/text.h"
#include "foundation/math/conversions.h"
#include "hud/unit_streams.h"
#include "match_views/units/player_view.h"
#include "runtime/base/arithmetic.h"
#include "runtime/reflection/facets.h"
#include "runtime/reflection/type_registry.h"
#include "shell/menu_streams.h"
#include "shell/persistent_settings.h"
#include "widgets/selection/selection_pipelines.h"

namespace Tav::Kel {
namespace {

/// The last sliver of a living unit's health stays wide enough to see.
constexpr float kLeastFill = 0.05f;

// Gives 0, 1, 2 for a count of 3. A negative count gives an empty list; unclamped, it would turn
// into a huge size for the vector.
std::vector<int> IndicesBelow(int count) {
    std::vector<int> indices(std::max(count, 0));
    std::iota(indices.begin(), indices.end(), 0);
    return indices;
}

}  // namespace

// Each index takes its slice of the energy: at 2.4, indices 0 and 1 have a ratio of 1, index 2 has
// 0.4 and index 3 has 0. Only a slice of exactly 1 counts as full.
AmmoViewModel::AmmoViewModel(const UnitStream& player, int ammoIndex)
    : ratio(Watch(player,
                  [ammoIndex](const Player& unit) {
                      return Mathf::Clamp01(unit.state().energy - static_cast<float>(ammoIndex));
                  })),
      isFull(ratio.Select([](float share) { return share >= 1; }).DistinctUntilChanged()),
      isLast(Watch(player, [ammoIndex](const Player& unit) {
          // With a maximum of 4, this holds for index 3. It is watched, not fixed at creation,
          // because the maximum can change during the match.
          return ammoIndex + 1 == ToInt(unit.state().maxEnergy);
      })) {}

// With three lives in total and one death, indices 0 and 1 are active and 2 is not, so the icons
// go out from the end.
LifeViewModel::LifeViewModel(const UnitStream& player, int lifeIndex)
    : isActive(Watch(player, [lifeIndex](const Player& unit) {
          return lifeIndex < unit.state().totalLifeCount - unit.state().deathCount;
      })) {}

// The order of the assignments matters: ally copies teamIndex, healthBarVisible is made from
// health, and the display flags read isSelf, so each source must be set before it is used.
HealthBarViewModel::HealthBarViewModel(const UnitStream& player, const ReadOnlyWorldProperty& world,
                                       Handle<Camera> camera, const PersistentSettings& persistentSettings) {
    gameCamera = std::move(camera);
    // Lifts the point by the vehicle's height, so that the bar floats above the model and not at
    // its base.
    position = Watch(player, [](const Player& unit) {
        return ToEngine(unit.state().position) + Vector3::up * unit.vehicleRef()->height;
    });
    skinName = Watch(player, [](const Player& unit) { return unit.vehicleRef()->healthBarSkin; });
    nickName = Watch(player, &PlayerState::nickName);
    isSelf = AddTo(Watch(player, &PlayerState::isSelf).ToReadOnlyReactiveProperty(), *this);
    teamIndex = Watch(player, &PlayerState::teamIndex);
    // Recomputed when either team changes, the own unit's or this one's.
    ally =
        Watch(GetReactiveSelf(world), &PlayerState::teamIndex).CombineLatest(teamIndex, std::equal_to<int>());

    // Rounding comes before the comparison inside Watch, so going from 57.8 to 57.6 publishes
    // nothing: both read 58. Health below zero reads as 0.
    health =
        Watch(player, [](const Player& unit) { return std::max(Mathf::Round(unit.state().health), 0.0f); });
    maxHealth = Watch(player, &PlayerState::maxHealth);
    healthBarVisible = health.Select([](float points) { return points > 0; });

    energy = Watch(player, &PlayerState::energy);
    maxEnergy = Watch(player, &PlayerState::maxEnergy);
    // A fraction of a unit gets no pip of its own: a maximum of 3.5 makes three.
    const auto pips = maxEnergy.Select([](float most) { return IndicesBelow(Mathf::FloorToInt(most)); });
    // The factory runs again whenever the maximum changes, long after this constructor has
    // returned. It therefore holds its own copy of the stream, as the parameter is only a
    // reference.
    ammo = AddTo(ToDisposableSelectionCollection(
                     pips, [player](int index) { return Make<AmmoViewModel>(player, index); }),
                 *this);

    const Observable<int> lifeCount = Watch(player, &PlayerState::totalLifeCount);
    // A unit with a single life shows no life icons at all.
    livesVisible = lifeCount.Select([](int count) { return count > 1; });
    lives = AddTo(
        ToDisposableSelectionCollection(lifeCount.Select(IndicesBelow),
                                        [player](int index) { return Make<LifeViewModel>(player, index); }),
        *this);

    alternativeHealthNumbers = persistentSettings.alternativeHealthNumbers;
    // The simple HUD hides the numbers and the ammunition of other units, but the player's own
    // unit keeps them. Both flags are the same stream.
    displayAmmo = displayHealthNumbers = Or(Not(persistentSettings.simpleHud), isSelf);
}

void HealthBarView::Bind(const Ptr<HealthBarViewModel>& viewModel, ITypedBinder& typedBinder,
                         CompositeDisposable& container) {
    if (textNickName) typedBinder.BindTextToObservableString(viewModel->nickName, textNickName, container);
    // 50 of 200 fills 0.25, and 2 of 100 is raised from 0.02 to the least fill of 0.05. A maximum
    // of 0 gives the least fill too, which avoids a division by zero, and health above the maximum
    // stops at 1.
    const auto fill = [](float health, float most) {
        return most > 0 ? Mathf::Clamp(health / most, kLeastFill, 1.0f) : kLeastFill;
    };
    typedBinder.BindSliderValueToObservableFloat(viewModel->health.CombineLatest(viewModel->maxHealth, fill),
                                                 slider, container);
    // The own colour goes to the whole team, not just to the player's unit. Both colours are
    // copied here, so changing the fields after binding has no effect.
    const auto colorOf = [own = colorSelfBar, other = colorOpponentBar](bool isAlly) {
        return isAlly ? own : other;
    };
    typedBinder.BindImageObservableColor(viewModel->ally.Select(colorOf), ImageSlider, container);
}

void HealthBarSkinSelector::Bind(const Ptr<HealthBarViewModel>& viewModel, ITypedBinder& typedBinder,
                                 CompositeDisposable& container) {
    // Read once, so the stream must already have a value when the view is bound. A prefix of "Bar"
    // and a skin of "Heavy" give "Bar_Heavy".
    const std::string name =
        skinTemplatePrefix + "_" + viewModel->skinName.ToReadOnlyReactiveProperty().Value();
    container.Add(
        typedBinder.CreateChild(viewModel, &transform(), [name](const Ptr<Object>&) { return name; }));
}

PlayerViewModel::PlayerViewModel(int playerIndex, Handle<Camera> camera,
                                 Ptr<IPlayerViewCollection> playerViews) {
    gameCamera = std::move(camera);
    // The view is looked up by index on every frame instead of being kept, so a view that has been
    // replaced in the collection is followed as well.
    position = Observables::EveryUpdate().Select(
        [playerViews, playerIndex] { return playerViews->Get(playerIndex).position(); });
}

void RegisterHealthBar(TypeRegistry& types) {
    types.Class<AmmoViewModel>("AmmoViewModel")
        .Member<&AmmoViewModel::ratio>("ratio")
        .Member<&AmmoViewModel::isFull>("isFull")
        .Member<&AmmoViewModel::isLast>("isLast");
    types.Class<LifeViewModel>("LifeViewModel").Member<&LifeViewModel::isActive>("isActive");
    using Bar = HealthBarViewModel;
    // The camera and the position are not listed, as they are registered with the base,
    // ISimulationObjectViewModel.
    types.Class<Bar, ISimulationObjectViewModel>("HealthBarViewModel")
        .Member<&Bar::health>("health")
        .Member<&Bar::maxHealth>("maxHealth")
        .Member<&Bar::hasMaxHealth>("hasMaxHealth")
        .Member<&Bar::healthBarVisible>("healthBarVisible")
        .Member<&Bar::nickName>("nickName")
        .Member<&Bar::isSelf>("isSelf")
        .Member<&Bar::teamIndex>("teamIndex")
        .Member<&Bar::ally>("ally")
        .Member<&Bar::energy>("energy")
        .Member<&Bar::maxEnergy>("maxEnergy")
        .Member<&Bar::ammo>("ammo")
        .Member<&Bar::livesVisible>("livesVisible")
        .Member<&Bar::lives>("lives")
        .Member<&Bar::alternativeHealthNumbers>("alternativeHealthNumbers")
        .Member<&Bar::displayHealthNumbers>("displayHealthNumbers")
        .Member<&Bar::displayAmmo>("displayAmmo")
        .Member<&Bar::skinName>("skinName")
        .Member<&Bar::bounce>("bounce");
    types.Class<PlayerViewModel, ISimulationObjectViewModel>("PlayerViewModel")
        .Member<&PlayerViewModel::showEnemyHint>("showEnemyHint")
        .Member<&PlayerViewModel::showSelfHint>("showSelfHint");
    types.Class<HealthBarView, ViewBase>("HealthBarView")
        .Member<&HealthBarView::slider>("slider")
        .Member<&HealthBarView::textNickName>("textNickName")
        .Member<&HealthBarView::colorSelfBar>("colorSelfBar")
        .Member<&HealthBarView::colorOpponentBar>("colorOpponentBar")
        .Member<&HealthBarView::ImageSlider>("ImageSlider");
    types.Class<HealthBarSkinSelector, ViewBase>("HealthBarSkinSelector")
        .Member<&HealthBarSkinSelector::skinTemplatePrefix>("skinTemplatePrefix");
}

}  // namespace Tav::Kel
