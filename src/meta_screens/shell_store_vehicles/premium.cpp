/*
 * Sells premium time in three offers, shows how long it lasts, and drives the button that opens
 * the offers. Each offer's command ends in `Buy`, which refuses while premium is left, charges the
 * price, saves the game and then raises `premiumActive`. That property also feeds the clock
 * stream, so `premiumAhead` and `timer` are recomputed right after a purchase as well as every
 * second. The dialog takes its time from the `timeContext` of the rules.
 */
#include "meta_screens/shell_store_vehicles/premium.h"

#include "rules/rules/play_rules.h"
#include "runtime/reflection/type_registry.h"
#include "shell/menu_streams.h"

namespace Tav::Kel {

// `premiumActive` reads `rules` before it is moved into `rules_`. This holds because the header
// declares `premiumActive` first, and members are initialised in the order of declaration; moving
// `rules_` above it would leave a null pointer to read.
PremiumDialogViewModel::PremiumDialogViewModel(Ptr<PlayRules> rules,
                                               const Ptr<IItemViewModelFactory>& itemFactory,
                                               ShowBuyCurrency showBuyCurrency)
    : premiumActive(rules->gameState.mode->HasPremiumLeft(rules->timeContext->utcTime())),
      rules_(std::move(rules)),
      showBuyCurrency_(std::move(showBuyCurrency)) {
    // The same `price` is shown and charged. The inner lambda copies `days` and `price`, because
    // it runs long after this helper is gone.
    const auto offer = [&](const ReactiveCommand<>& command, int days, const Amounts& price) {
        command.Subscribe(*this, [this, days, price] { Buy(days, price); });
        return AddTo(CreateItemList(itemFactory, price), *this);
    };
    // Longer offers cost less per day: 100, then 400 / 5 = 80, then 1500 / 30 = 50.
    const Amounts currency1{{"hc", 100}};
    const Amounts currency2{{"hc", 400}};
    const Amounts currency3{{"hc", 1500}};
    price1 = offer(one, 1, currency1);
    price5 = offer(five, 5, currency2);
    price30 = offer(thirty, 30, currency3);

    // `Skip(1)` drops the current value that the property emits on subscription, leaving only its
    // changes. The cast merely matches the timer's element type; the numbers are not read below.
    const Observable<int64_t> ticks =
        TimerUtility::EverySecond().Merge(premiumActive.Skip(1).Cast<int64_t>());
    premiumAhead =
        ticks
            .Select([this] { return rules_->gameState.mode->IsPremiumAhead(rules_->timeContext->utcTime()); })
            .DistinctUntilChanged();
    // A period starting in two hours shows "00.02:00:00". One of 5 days that started 3 days and 23
    // hours ago ends in 1 day and 1 hour, and shows "01.01:00:00".
    timer = ticks.Select([this] {
        const GameMode& mode = *rules_->gameState.mode;
        const DateTime now = rules_->timeContext->utcTime();
        const DateTime until = mode.IsPremiumAhead(now)
                                   ? mode.premiumPeriodStart
                                   : mode.premiumPeriodStart.AddDays(mode.premiumPeriodDays);
        return (until - now).ToString(R"(dd\.hh\:mm\:ss)");
    });
}

// One reading of the clock serves both the check and the start of the period, so the two cannot
// disagree.
void PremiumDialogViewModel::Buy(int days, const Amounts& price) {
    const DateTime now = rules_->timeContext->utcTime();
    // A period still to begin is paid for as much as a running one: replacing it would throw its days away.
    if (rules_->gameState.mode->HasPremiumLeft(now)) return;

    // The period is started inside the purchase callback. On failure the currency dialog is
    // requested, and neither the save nor the two flags below are reached.
    if (!BuySomething(*rules_, price,
                      [now, days](PlayRules& rules) { rules.gameState.mode->StartPremium(now, days); })) {
        showBuyCurrency_({});
        return;
    }
    // Saved before the flags change, so their subscribers run after the save call.
    rules_->serialization.SaveGameState(rules_->gameState);
    premiumActive.SetValue(true);
    premiumWasActivated.SetValue(true);
}

// The badge is polled because premium runs out with time alone, without any command to signal it.
GameModeButton::GameModeButton(const Ptr<PlayRules>& rules, ShowPremiumDialog showPremiumDialog)
    : isPremiumBadgeVisible(
          TimerUtility::EverySecond().Select([rules] { return rules->persistent.isPremiumActiveNow(); })) {
    showPremiumStore.Subscribe(*this, [showPremiumDialog] { showPremiumDialog({}); });
}

void RegisterPremium(TypeRegistry& types) {
    types.Class<PremiumDialogViewModel, IRootDialogViewModel>("PremiumDialogViewModel")
        .Member<&PremiumDialogViewModel::price1>("price1")
        .Member<&PremiumDialogViewModel::price5>("price5")
        .Member<&PremiumDialogViewModel::price30>("price30")
        .Member<&PremiumDialogViewModel::one>("one")
        .Member<&PremiumDialogViewModel::five>("five")
        .Member<&PremiumDialogViewModel::thirty>("thirty")
        .Member<&PremiumDialogViewModel::premiumActive>("premiumActive")
        .Member<&PremiumDialogViewModel::premiumWasActivated>("premiumWasActivated")
        .Member<&PremiumDialogViewModel::premiumAhead>("premiumAhead")
        .Member<&PremiumDialogViewModel::timer>("timer");
    types.Class<GameModeButton>("GameModeButton")
        .Member<&GameModeButton::showPremiumStore>("showPremiumStore")
        .Member<&GameModeButton::isPremiumBadgeVisible>("isPremiumBadgeVisible");
}

}  // namespace Tav::Kel
