/*
 * Gathers what the home tab displays and connects its buttons to the screens they open. The
 * figures are streams derived from the meta property, so each model change passes through them,
 * while the required PvP level is read once. The constructor sets up the figures, then the
 * tutorial arrow, then the commands. The meta property must already hold a model, because the
 * configuration is read during construction.
 */
#include "meta_screens/shell_store_vehicles/home_screen.h"

#include "content/combat/missions.h"
#include "content/combat/vehicles.h"
#include "content/meta/config.h"
#include "meta_screens/missions_progression/afk_rewards.h"
#include "meta_screens/missions_progression/meta_tutorial.h"
#include "meta_screens/missions_progression/notifications.h"
#include "meta_screens/shell_store_vehicles/cva_bonus_fanfare.h"
#include "meta_screens/shell_store_vehicles/premium.h"
#include "meta_screens/shell_store_vehicles/top_bar.h"
#include "rules/meta_models/bonus_models.h"
#include "rules/meta_models/inventory_models.h"
#include "rules/meta_models/player_model.h"
#include "runtime/base/format.h"
#include "runtime/math/mathf.h"
#include "runtime/reflection/type_registry.h"
#include "shell/menu_streams.h"

namespace Tav::Kel {

HomeScreenViewModel::HomeScreenViewModel(
    const MetaProperty& meta, const Ptr<ILocalization>& localization,
    ShowVehicleSelectionDialog showVehicleSelection, ShowPerksDialog showPerks,
    const Ptr<NotificationsViewModel>& notifications, ShowPetShop showPets, ShowBattleScreen showBattleScreen,
    const Ptr<IMetaTutorialModel>& tutorial, const Ptr<IMetaTutorialController>& tutorialController,
    const Ptr<GameAnalytics>& analytics, const CurrencyBarViewModelFactory& currencyBarFactory,
    const Ptr<PlayRules>& rules, const Ptr<AfkRewardHomeButton>& afk, const Ptr<GameModeButton>& premium)
    : vehiclesBadge(notifications->vehiclesBadge),
      droneBadge(notifications->dronesBadge),
      afkButton(Observables::Return(AddTo(afk, *this))),
      premiumButton(Observables::Return(AddTo(premium, *this))),
      currencyBar(AddTo(currencyBarFactory(), *this)) {
    SetUpFigures(meta, localization);

    // The arrow shows when at least one of the three tutorial flows is waiting and no dialog is
    // open.
    const auto isModeWaiting =
        Or(Or(tutorial->showCampaignFlow, tutorial->showVersusFlow), tutorial->showArcFlow);
    battleArrowEnabled = And(isModeWaiting, tutorialController->hasNoOpenedDialogs);
    // Comes after the assignment of battleArrowEnabled, which it takes as an argument. It is a
    // second subscriber to showGameplayModes, next to the one that opens the battle screen.
    Add(LogTutorialPresses(showGameplayModes, battleArrowEnabled, analytics, rules, "battle_screen", ""));

    // The lambdas copy the delegates, because the constructor's parameters are gone by the time a
    // button is pressed.
    AddTo(onVehicleSelection, *this).Subscribe(*this, [showVehicleSelection] { showVehicleSelection({}); });
    AddTo(onPerks, *this).Subscribe(*this, [showPerks] { showPerks({}); });
    showPetShop.Subscribe(*this, [showPets] { showPets({}); });
    showGameplayModes.Subscribe(*this, [showBattleScreen] { showBattleScreen(); });
}

void HomeScreenViewModel::SetUpFigures(const MetaProperty& meta, const Ptr<ILocalization>& localization) {
    using Meta = const Ptr<IMetaModel>&;
    // Text and progress come from the top bar's own functions, so both places show the same
    // experience.
    experienceText = meta.Select(
        [localization](Meta model) { return TopBarPlayerViewModel::FormatPlayerExp(*model, *localization); });
    experienceValue = meta.Select([](Meta model) { return TopBarPlayerViewModel::LevelProgress(*model); });
    levelText = meta.Select([](Meta model) { return ToText(model->player().level()); });
    emitVfxExp = ObserveRises(meta, "exp", "");

    healthText =
        meta.Select([](Meta model) { return ToText(model->vehicles().GetVehicleUpgradeRef()->health); });
    // Rounded up, as the fanfare does before it computes the bonus, so both show the same bonus
    // for a vehicle. A figure of 41.2 becomes 42.
    damage = meta.Select(
        [](Meta model) { return Mathf::CeilToInt(model->vehicles().GetVehicleUpgradeRef()->uiDamage); });
    // Built on damage, which passes on every model change even when the number is the same.
    // Dropping repeats there would leave this text stale when only the booster is switched. With
    // damage 42 and damageBonus 150 the boosted figure is 63, so the text is "+21".
    bonusDamage = damage.Select([meta](int normalDamage) {
        const IMetaModel& model = *meta.Value();
        if (!model.cva().IsActiveExtraDamage()) return std::string();
        return Format("+{0:####}",
                      BonusDamage(normalDamage, Require(model.initialRef()->cvaConfig).damageBonus));
    });

    // Read once, so a configuration that arrives later does not change the level shown on this
    // screen.
    const TanksConfigRef& config = Require(meta.Value()->initialRef()->tanksConfigRef);
    pvpUnlockedAtLevel = Observables::Return(Require(config.unlockPvp).index);
}

void RegisterHomeScreen(TypeRegistry& types) {
    // The emit entries are registered as properties because they are getter methods, while the
    // rest are data members. A member added to the class has to be added here as well to be found
    // by name.
    types.Class<HomeScreenViewModel>("HomeScreenViewModel")
        .Member<&HomeScreenViewModel::experienceText>("experienceText")
        .Member<&HomeScreenViewModel::levelText>("levelText")
        .Member<&HomeScreenViewModel::experienceValue>("experienceValue")
        .Member<&HomeScreenViewModel::emitVfxExp>("emitVfxExp")
        .Member<&HomeScreenViewModel::healthText>("healthText")
        .Member<&HomeScreenViewModel::damage>("damage")
        .Member<&HomeScreenViewModel::bonusDamage>("bonusDamage")
        .Member<&HomeScreenViewModel::pvpUnlockedAtLevel>("pvpUnlockedAtLevel")
        .Member<&HomeScreenViewModel::onVehicleSelection>("onVehicleSelection")
        .Member<&HomeScreenViewModel::onPerks>("onPerks")
        .Member<&HomeScreenViewModel::showPetShop>("showPetShop")
        .Member<&HomeScreenViewModel::showGameplayModes>("showGameplayModes")
        .Member<&HomeScreenViewModel::battleArrowEnabled>("battleArrowEnabled")
        .Member<&HomeScreenViewModel::vehiclesBadge>("vehiclesBadge")
        .Member<&HomeScreenViewModel::droneBadge>("droneBadge")
        .Member<&HomeScreenViewModel::afkButton>("afkButton")
        .Member<&HomeScreenViewModel::premiumButton>("premiumButton")
        .Member<&HomeScreenViewModel::currencyBar>("currencyBar")
        .Property<&HomeScreenViewModel::emitSc>("emitSc")
        .Property<&HomeScreenViewModel::emitHc>("emitHc")
        .Property<&HomeScreenViewModel::emitScrap>("emitScrap")
        .Property<&HomeScreenViewModel::emitEnergy>("emitEnergy");
}

}  // namespace Tav::Kel
