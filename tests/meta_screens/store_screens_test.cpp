#include "content/meta/currencies.h"
#include "meta_screens/shell_store_vehicles/buy_dialogs.h"
#include "meta_screens/shell_store_vehicles/currency_emitter.h"
#include "meta_screens/shell_store_vehicles/cva_bonus_fanfare.h"
#include "meta_screens/shell_store_vehicles/cva_buttons.h"
#include "meta_screens/shell_store_vehicles/item_view_model.h"
#include "meta_screens/shell_store_vehicles/meta_navigator.h"
#include "meta_screens/shell_store_vehicles/premium.h"
#include "meta_screens/shell_store_vehicles/slider_view_model.h"
#include "meta_screens/shell_store_vehicles/store_manager.h"
#include "meta_screens/shell_store_vehicles/tooltips.h"
#include "meta_screens/shell_store_vehicles/top_bar.h"
#include "rules/meta_models/bonus_models.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"
#include "support/meta_screens/main_menu_test.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;

class Store : public MainMenuTest {
protected:
    static constexpr const char* SmallGems = "kel.arena.gems_small";

    template <class T>
    static T Latest(const Observable<T>& stream) {
        return stream.ToReadOnlyReactiveProperty().Value();
    }

    Ptr<ICvaButton> DamageOffer() {
        return scope->Create<CvaButtonDoubleDamageViewModel, MetaProperty, ShowCvaBonusFanfare>(
            AdsPlacementsMain(), localization, rules);
    }

    Ptr<ICvaButton> RewardOffer() {
        rules->gameState.mission->lastReward = Amounts{{"sc", 30}};
        return scope->Create<CvaButtonDoubleRewardViewModel, MetaProperty>(AdsPlacementsDoubleReward(),
                                                                           localization, rules);
    }
};

TEST_F(Store, GemsAreGrantedAndSavedBeforeTheBlockScreenGoes) {
    OpenMainMenu();
    Tap("Gems");
    Picture("gems");
    Tap("Packs/#0/Buy");
    Picture("block_screen");
    EXPECT_THROW(ClickOn("Packs/#1/Buy"), InvalidOperationException);

    int64_t savedWhenUnblocked = 0;
    const Disposable watch = root->blockScreen().Skip(1).Subscribe([&] { savedWhenUnblocked = Saved("hc"); });
    bank->Succeed(SmallGems);
    EXPECT_EQ(savedWhenUnblocked, 150);
    EXPECT_THAT(bank->requested, ElementsAre(SmallGems));
    EXPECT_EQ(DialogCount(), 1);
}

TEST_F(Store, AFailedOrImpossiblePurchaseSaysSoAndCanBeTriedAgain) {
    OpenMainMenu();
    Tap("Gems");
    Tap("Packs/#0/Buy");
    bank->Fail(SmallGems, "cancelled");
    Advance(0.4);
    Picture("purchase_failed");
    EXPECT_EQ(TextOf("GenericDialog/Title"), "NO PURCHASE");
    Tap("Buttons/#0");

    bank->available = false;
    Tap("Packs/#0/Buy");
    EXPECT_EQ(TextOf("GenericDialog/Title"), "STORE CLOSED");
    EXPECT_EQ(bank->requested.size(), 1u);
    EXPECT_EQ(Saved("hc"), 50);
}

TEST_F(Store, OnePurchaseRunsAtATimeAndAnAnswerInsideTheCallEndsIt) {
    const auto manager = scope->Resolve<StoreManager>();
    const auto yes = [] { return true; };
    EXPECT_TRUE(manager->ProcessPurchase(yes, [&] { bank->Succeed(SmallGems); }).IsCompleted());
    EXPECT_EQ(root->blockScreen().Value(), nullptr);

    int started = 0;
    manager->ProcessPurchase(yes, [&] { ++started; }).Forget();
    manager->ProcessPurchase(yes, [&] { ++started; }).Forget();
    EXPECT_EQ(started, 1);
}

TEST_F(Store, CoinPacksSellOrLeadToGems) {
    OpenMainMenu();
    Tap("Coins");
    Picture("coins");
    Tap("Packs/#0/Buy");
    EXPECT_EQ(std::pair(Saved("sc"), Saved("hc")), std::pair(int64_t{700}, int64_t{10}));
    Tap("Packs/#0/Buy");
    EXPECT_TRUE(IsShown("BuyCurrencyDialog"));
    EXPECT_EQ(Saved("sc"), 700);
}

TEST_F(Store, EnergyIsRefilledForGemsOrForAVideo) {
    Grant({{"energy", -30}, {"hc", -1}});
    OpenMainMenu();
    Tap("Energy");
    Picture("energy");
    Tap("Refill/Buy");
    EXPECT_EQ(std::pair(Saved("energy"), Saved("hc")), std::pair(int64_t{10}, int64_t{24}));
    Advance(1);
    EXPECT_EQ(TextOf("Energy/Value"), "10/30");

    Tap("Energy");
    Tap("Refill/Buy");
    Tap("BuyCurrencyDialog/Close");
    Tap("Watch");
    videos->Finish(SingleVideoStatus::Skipped, 1);
    EXPECT_EQ(DialogCount(), 0);
    EXPECT_EQ(Saved("energy"), 10);

    Step();
    Tap("Energy");
    Tap("Watch");
    videos->Finish();
    EXPECT_EQ(Saved("energy"), 20);
}

TEST_F(Store, EachEnergyRefillHasAnOfferOfItsOwn) {
    const auto factory = scope->Resolve<BuyEnergyViewModelFactory>();
    const Ptr<BuyEnergyViewModel> first = factory();
    const Ptr<BuyEnergyViewModel> second = factory();
    ASSERT_NE(first->cvaButton, second->cvaButton);
    first->Dispose();
    EXPECT_TRUE(Cast<CvaButtonEnergyViewModel>(first->cvaButton)->IsDisposed());
    EXPECT_FALSE(Cast<CvaButtonEnergyViewModel>(second->cvaButton)->IsDisposed());
    second->Dispose();
}

TEST_F(Store, ARefillThatWouldAddNothingCostsNothing) {
    const_cast<CurrencyRef*>(Record<CurrencyRef>("energy"))->canExceedLimit = false;
    OpenMainMenu();
    Tap("Energy");
    EXPECT_TRUE(IsShown("Refill/Full"));
    Tap("Refill/Buy");
    EXPECT_EQ(Saved("hc"), 50);
    EXPECT_EQ(DialogCount(), 1);
}

TEST_F(Store, PremiumIsSoldOnceAndShowsOnTheHomeScreen) {
    Grant({{"hc", 349}});
    OpenMainMenu();
    Tap("Premium");
    Picture("premium");
    Tap("FiveDays/Buy");
    Tap("BuyCurrencyDialog/Close");
    Tap("OneDay/Buy");
    EXPECT_EQ(Saved("hc"), 299);
    Pass(TimeSpan::FromSeconds(1));
    Picture("premium_active");
    EXPECT_EQ(TextOf("TimeLeft"), "00.23:59:59");
    EXPECT_FALSE(IsShown("Offers"));
    EXPECT_TRUE(IsShown("Premium/Active"));
    EXPECT_EQ(TextOf("Energy/Value"), "30/60");

    Pass(TimeSpan::FromDays(1));
    EXPECT_FALSE(IsShown("Premium/Active"));
}

// Five days are bought at each step where the dialog offers them; a step where it does not tries to buy
// anyway. After each step the player plays an hour, and after the last for weeks, with the clock left as it
// is, and takes every free use that is there. Moving the clock ahead passes over premium days as waiting
// would; nothing else may lose a day that was paid for, and no day is had, or used, twice.
TEST_F(Store, PremiumBoughtWithTheClockOffIsNeverThrownAwayNorHadTwice) {
    enum class Shown { Offers, Running, Ahead };
    struct Step {
        int clockDays;  ///< How far the clock is set ahead of the true time; behind when below 0.
        Shown shown;
        const char* timer = "";  ///< The time to the start of a period still ahead, else to its end.
        int playedHours = 1;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int daysHad;
    };
    const Case cases[] = {
        {"ahead, then right", {{2, Shown::Offers}, {0, Shown::Ahead, "01.23:00:00"}}, 5},
        {"right, then back", {{0, Shown::Offers}, {-2, Shown::Ahead, "01.23:00:00"}}, 5},
        // The clock set right passes over the period's second day.
        {"back, then ahead", {{-2, Shown::Offers}, {0, Shown::Running, "02.23:00:00"}}, 4},
        // Ahead past the end of the first period, whose days after its first are passed over.
        {"twice ahead, then right",
         {{2, Shown::Offers}, {9, Shown::Offers}, {0, Shown::Ahead, "08.23:00:00"}},
         6},
        {"while a period runs", {{0, Shown::Offers}, {0, Shown::Running, "04.23:00:00"}}, 5},
        {"after a period ran out", {{0, Shown::Offers, "", 5 * 24}, {0, Shown::Offers}}, 10},
        {"ahead, then right until the period has been had",
         {{2, Shown::Offers}, {0, Shown::Ahead, "01.23:00:00", 7 * 24}, {0, Shown::Offers}},
         10},
    };
    constexpr int64_t Gems = 2000;
    OpenMainMenu();
    for (const auto& [name, steps, daysHad] : cases) {
        SCOPED_TRACE(name);
        GameMode& mode = *rules->gameState.mode;
        mode = {};
        Grant({{"hc", Gems - Saved("hc")}});
        std::set<DateTime> days;
        std::map<std::string, int> uses;
        const auto play = [&](DateTime clock) {
            if (mode.IsPremiumActive(clock)) days.insert(mode.currentDayStart(clock));
            using Spend = void (GameMode::*)(DateTime);
            using Left = int (GameMode::*)(DateTime) const;
            for (const auto& [kind, spend, left] :
                 std::initializer_list<std::tuple<const char*, Spend, Left>>{
                     {"revives", &GameMode::ConsumeRevive, &GameMode::RevivesAvailable},
                     {"boosts", &GameMode::ConsumeDamageBoost, &GameMode::BoostsAvailable},
                     {"double rewards", &GameMode::ConsumeDoubleReward, &GameMode::DoubleRewardsAvailable}}) {
                for (int second = 0; second < 10; ++second) {
                    const DateTime now = clock.AddSeconds(second);
                    const int before = (mode.*left)(now);
                    (mode.*spend)(now);
                    uses[kind] += before > 0 && (mode.*left)(now) < before;
                }
            }
        };

        int bought = 0;
        int clockDays = 0;
        DateTime clock;
        for (const Step& step : steps) {
            Pass(TimeSpan::FromDays(step.clockDays - clockDays));
            clockDays = step.clockDays;
            clock = rules->timeContext->utcTime();
            EXPECT_EQ(IsShown("Premium/Active"), step.shown == Shown::Running)
                << "at " << clockDays << " days";
            Tap("Premium");
            EXPECT_EQ(IsShown("Offers"), step.shown == Shown::Offers) << "at " << clockDays << " days";
            EXPECT_EQ(IsShown("Running/Ahead"), step.shown == Shown::Ahead);
            EXPECT_EQ(IsShown("Running/Caption"), step.shown == Shown::Running);
            if (step.shown == Shown::Offers) {
                Tap("FiveDays/Buy");
                ++bought;
            } else {
                EXPECT_EQ(TextOf("TimeLeft"), step.timer);
            }
            // Nor does a purchase that is not offered, or one in the moment of the last, change anything.
            const GameMode before = mode;
            const auto dialog =
                scope->Create<PremiumDialogViewModel, PlayRules, IItemViewModelFactory, ShowBuyCurrency>();
            dialog->five.Execute();
            dialog->Dispose();
            EXPECT_TRUE(mode == before);
            EXPECT_EQ(Saved("hc"), Gems - 400 * bought);
            Tap("PremiumDialog/Close");
            for (int hour = 1; hour <= step.playedHours; ++hour) play(clock.AddHours(hour));
            Pass(TimeSpan::FromHours(step.playedHours));
        }
        for (int hour = 1; hour <= 40 * 24; ++hour) play(clock.AddHours(steps.back().playedHours + hour));

        EXPECT_EQ(static_cast<int>(days.size()), daysHad) << "of " << 5 * bought << " paid for";
        for (const auto& [kind, count] : uses) EXPECT_EQ(count, 5 * daysHad) << kind;
        Pass(TimeSpan::FromDays(-clockDays));
    }
}

TEST_F(Store, AWatchedDamageVideoEndsInTheFanfare) {
    OpenMainMenu();
    const Ptr<ICvaButton> offer = DamageOffer();
    EXPECT_EQ(Latest(offer->cvaButtonText), "+100% DAMAGE");
    offer->cvaActivate.Execute();
    videos->Finish();
    EXPECT_EQ(Latest(offer->cvaStatus), 2);
    EXPECT_FALSE(offer->cvaActivate.Execute());

    Advance(1);
    Picture("bonus_fanfare");
    EXPECT_EQ(TextOf("CvaBonusFanfare/Damage/Value"), "42<color=green> (+42)");
    Tap("Skip");
    EXPECT_EQ(DialogCount(), 0);
}

TEST(BonusDamage, IsTheRoundedUpBoostedDamageLessTheDamage) {
    for (int damage = 1; damage <= 5000; ++damage) {
        ASSERT_EQ(BonusDamage(damage, 200), damage) << damage;
    }
    struct Case {
        int damage;
        float damageBonus;
        int bonus;
    };
    for (const auto& [damage, damageBonus, bonus] :
         std::initializer_list<Case>{{10, 110, 1},
                                     {3, 150, 2},
                                     {7, 100, 0},
                                     {4, 112.5f, 1},
                                     {8, 112.5f, 1},
                                     {9, 112.5f, 2},
                                     {0, 200, 0},
                                     {1000, 33.3f, -667},
                                     {-7, 200, -7},
                                     {7, 0, -7},
                                     {2'000'000'000, 200, 147'483'647}}) {
        EXPECT_EQ(BonusDamage(damage, damageBonus), bonus) << damage << " at " << damageBonus;
    }
}

TEST_F(Store, PremiumSpendsOneBoostForEachUseOfTheBooster) {
    StartPremium();
    DamageOffer()->Dispose();
    DamageOffer()->Dispose();
    const GameState saved = rules->serialization.LoadGameState();
    EXPECT_TRUE(saved.boosters->extraDamage);
    EXPECT_EQ(saved.mode->dailyDamageBoosts.size(), 1u);
}

TEST_F(Store, ARewardIsDoubledOnlyOnce) {
    for (const bool isPremium : {false, true}) {
        const int64_t before = Saved("sc");
        if (isPremium) StartPremium();
        const Ptr<ICvaButton> offer = RewardOffer();
        Show(offer);
        if (!isPremium) {
            ClickOn("Watch");
            videos->Finish();
        }
        EXPECT_EQ(TextOf("Granted"), "DOUBLED!");
        EXPECT_FALSE(offer->cvaActivate.Execute());
        EXPECT_EQ(Saved("sc"), before + 30);
        Unbind();
    }
}

TEST_F(Store, AnOfferWithoutAVideoIsDisabled) {
    const auto offer = scope->Create<CvaButtonDoubleAfkRewardViewModel, MetaProperty>(
        AdsPlacementsDoubleAfkReward(), localization, rules);
    videos->available = false;
    meta->NotifyChanged();
    EXPECT_EQ(Latest(offer->cvaStatus), 0);
    EXPECT_EQ(Latest(offer->cvaButtonText), "NO VIDEOS");
    EXPECT_FALSE(offer->cvaActivate.Execute());
    StartPremium();
    EXPECT_EQ(Latest(offer->cvaStatus), 2);
}

TEST_F(Store, ItemsShowTheirOwnCountsUnlessGivenOthers) {
    const auto factory = scope->Resolve<IItemViewModelFactory>();
    Grant({{"energy", -5}});
    const auto item = Cast<ItemViewModel>(factory->Create("energy"));
    EXPECT_TRUE(Latest(item->displayCountRange));
    item->SetDisplayCountRange(false);
    EXPECT_FALSE(Latest(item->displayCountRange));
    item->SetCount(Observables::Return<int64_t>(7));
    Grant({{"energy", -5}});
    EXPECT_EQ(item->count.Value(), 7);
    EXPECT_EQ(Latest(item->defaultCount()), 20);

    EXPECT_THAT(
        [&] { factory->Create("id_afkreward_sc"); },
        ThrowsMessage<ArgumentException>(HasSubstr("AfkRewardRef 'id_afkreward_sc' must be skipped")));
    EXPECT_THAT([&] { factory->Create("id_pet_buzz"); },
                ThrowsMessage<ArgumentException>(HasSubstr("not registered for type: 'PetRef'")));
}

TEST_F(Store, ACounterStepsToItsTargetAndWaitsWhileDisabled) {
    const ReactiveProperty<int> source(100);
    const Subject<> enable;
    const Subject<> disable;
    std::vector<int> shown;
    const Disposable counter =
        CurrencyEmmiter(source, enable, disable, 4, TimeSpan::FromSeconds(0.1)).Subscribe([&](int value) {
            shown.push_back(value);
        });
    disable.OnNext();
    source.SetValue(90);
    Advance(1);
    EXPECT_THAT(shown, ElementsAre(100));
    enable.OnNext();
    Advance(1);
    EXPECT_THAT(shown, ElementsAre(100, 100, 98, 95, 93, 90));
}

TEST_F(Store, TheTopBarHoldsARewardBackUntilItsParticlesArrive) {
    const auto bar =
        scope->Create<TopBarCurrencyViewModel, MetaProperty, IMetaNavigator, ITooltipManager, ILocalization>(
            *meta);
    const auto coins = bar->CurrencySoft.ToReadOnlyReactiveProperty();
    meta->NotifyPurchaseReceived(rules->inventory.Give("sc", 100), nullptr);
    Advance(2);
    EXPECT_THAT(coins.Value(), StartsWith("200<"));
    bar->enableAnimationSc.OnNext();
    Advance(2);
    EXPECT_THAT(coins.Value(), StartsWith("300<"));

    bar->showHcTooltip.Execute();
    EXPECT_EQ(Cast<ItemViewModel>(Latest<Ptr<ITooltipViewModel>>(bar->hcTooltip))->count.Value(), 50);
    Grant({{"exp", 1'000'000}});
    EXPECT_EQ(TopBarPlayerViewModel::FormatPlayerExp(*meta, *localization), "MAX");
    EXPECT_EQ(TopBarPlayerViewModel::LevelProgress(*meta), 1);
}

/// Templates reach the choosers' members by name.
class Choosers : public testing::Test {
protected:
    Choosers() { RegisterChoosers(TypeRegistry::Global()); }
};

TEST_F(Choosers, ASliderStopsOrCyclesAtItsEnds) {
    const Ptr<SliderViewModel> slider = SliderViewModel::FromValues(3, 0, 4, 2, nullptr, false);
    EXPECT_FALSE(slider->next.Execute());
    const MemberInfo* setValue = TypeOf<SliderViewModel>().FindMember("SetValue");
    ASSERT_NE(setValue, nullptr);
    setValue->Invoke(TypedPtrTo(*slider), std::array{Value::From(7)});
    EXPECT_EQ(slider->value.Value(), 4);
    ISliderViewModel& stepper = *slider;
    stepper.SetValue(2);
    EXPECT_TRUE(stepper.next.Execute());
    EXPECT_EQ(stepper.value.Value(), 4);
    stepper.minValue.SetValue(4);
    EXPECT_EQ(stepper.valueStr.FirstAsync().Result(), "");

    Observable<char> letter;
    const auto cycling = SliderViewModel::FromArray<char>({'a', 'b', 'c'}, letter, nullptr, 'x', true);
    EXPECT_EQ(letter.FirstAsync().Result(), 'c');
    cycling->next.Execute();
    EXPECT_EQ(letter.FirstAsync().Result(), 'a');
}

TEST_F(Choosers, OneDeckButtonOfARowIsSelected) {
    const ReactiveCommand<DeckButtonViewModel*> select;
    const auto first = Make<DeckButtonViewModel>(0, select);
    const auto second = Make<DeckButtonViewModel>(1, select);
    EXPECT_TRUE(first->selected.FirstAsync().Result());
    second->OnClick();
    EXPECT_FALSE(first->_selected.Value());
    EXPECT_TRUE(second->_selected.Value());
    EXPECT_TRUE(second->selected.FirstAsync().Result());
    const MemberInfo* getIdx = TypeOf<DeckButtonViewModel>().FindMember("GetIdx");
    ASSERT_NE(getIdx, nullptr);
    EXPECT_EQ(getIdx->Invoke(TypedPtrTo(*second), {}).Get<int>(), 1);
}

}  // namespace
}  // namespace Tav::Kel
