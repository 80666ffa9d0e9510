/*
 * Drives the meta models through missions, purchases, videos, tutorial steps, badges and clock
 * changes, and reads the results back as quantities, analytics events and signals. `Signals` ties
 * many of the tests together: it runs an action, counts the change signals and demands that the
 * state is already in the save file at each one. The tests move the clock themselves and decide
 * when the bank and the video player answer. What has to outlive a model is checked after
 * `RestartMeta`. A bought product stays pending until its notification is consumed and the bank
 * has taken the acknowledgement.
 */
#include "content/combat/missions.h"
#include "content/combat/pets.h"
#include "content/combat/vehicles.h"
#include "content/meta/currencies.h"
#include "content/meta/progression.h"
#include "content/meta/store.h"
#include "content/meta/tutorial.h"
#include "rules/meta_models/badges_model.h"
#include "rules/meta_models/bonus_models.h"
#include "rules/meta_models/inventory_models.h"
#include "rules/meta_models/matchmaking_models.h"
#include "rules/meta_models/missions_meta_model.h"
#include "rules/meta_models/player_model.h"
#include "rules/meta_models/store_models.h"
#include "rules/meta_models/tutorial_model.h"
#include "simulation/world/game_statistics.h"
#include "support/rules/meta_test.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Helpers on top of the started meta game. `Signals` carries its own expectations, so a test that
// only compares the count checks the saving as well.
class MetaModels : public MetaTest {
protected:
    /// Counts the change signals of `action`, and expects the game to be saved at each of them.
    int Signals(const std::function<void()>& action) {
        // The first read of a currency adds its entry to the state, which is no change to save.
        for (const CurrencyRef* currency : reference->GetAll<CurrencyRef>()) Quantity(currency->id);
        // Sets the baseline: with the file equal to the state here, a failed check later on is the
        // fault of the action alone.
        MetaContext{*rules, *meta}.Save();
        int count = 0;
        const Disposable subscription = meta->ObserveChanged().Subscribe([&] {
            ++count;
            EXPECT_TRUE(IsSaved());
        });
        action();
        // Catches a change that was neither saved nor signalled. An action may save without a
        // signal: paying the start price of a mission takes energy and still counts 0.
        EXPECT_TRUE(IsSaved());
        return count;
    }

    // Lets the matchmaking rules work out the result for the mission and the stars, then hands it
    // to the model that applies and signals it.
    void Win(const char* missionId, int stars) {
        GameResultForPlayer result = rules->playerMatchmaking.CalculateGameResultForPlayer(
            Record<MissionRef>(missionId), nullptr, "race", 0, 1, stars, {0},
            Make<GameStatisticsForPlayer>());
        // Set over whatever outcome the calculation gave, so that the race counts as finished.
        result.outcome = RaceOutcome::Finished;
        meta->matchmaking().ApplyEndGameResults(result);
    }

    // Purchases already waiting are delivered during the call, so `ConsumePurchases()->Dispose()`
    // takes what is pending and stops listening. Keep the returned subscription to hear later
    // purchases too.
    Disposable ConsumePurchases() {
        return meta->iap().idIapNotifications().Subscribe(
            [this](const IdIapNotification& purchase) { meta->iap().ConsumeIapIdNotification(purchase); });
    }
};

TEST_F(MetaModels, ADayOfPlayIsSavedBeforeEachSignal) {
    MissionsMetaModel& missions = meta->missions();
    const auto* region = Record<RegionRef>("region");
    const auto* milestone = Record<RegionMilestoneRef>("milestone_1");

    // The price is 2 of the initial 10 energy. It is saved but not signalled.
    EXPECT_EQ(Signals([&] { missions.PayMissionStartPrice(Record<MissionRef>("mission_1")); }), 0);
    EXPECT_EQ(Quantity("energy"), 8);
    EXPECT_FALSE(missions.IsUnlockedPvpPerksForBots());
    // No stars are won yet, so the claim does nothing. The same call gives the milestone further
    // down, after the wins.
    EXPECT_EQ(Signals([&] { missions.ClaimMilestone(region, milestone); }), 0);
    EXPECT_EQ(Signals([&] { Win("mission_1", 3), Win("mission_2", 1); }), 2);
    // 3 stars from the first win and 1 from the second.
    EXPECT_EQ(missions.GetStarsStatus(MissionType::Campaign), (StarsStatus{4, 9}));
    EXPECT_EQ(missions.GetStarsStatus(MissionType::Versus), StarsStatus{});
    EXPECT_TRUE(missions.IsUnlockedPvpPerksForBots());
    // Two claims but one signal: the repeat is ignored without an exception.
    EXPECT_EQ(Signals([&] {
                  missions.ClaimMilestone(region, milestone), missions.ClaimMilestone(region, milestone);
              }),
              1);

    EXPECT_EQ(meta->player().level(), 2);
    EXPECT_EQ(meta->player().prevLevelRef()->id, "level_1");
    EXPECT_EQ(meta->player().nextLevelRef()->id, "level_3");

    const auto* heavy = Record<VehicleRef>("heavy");
    // Drops the events of the missions, so that the list below holds the two purchases alone. The
    // second try at the heavy vehicle adds none.
    analytics->events.clear();
    EXPECT_EQ(Signals([&] { meta->vehicles().Buy(heavy), meta->vehicles().Buy(heavy); }), 1);
    EXPECT_EQ(Signals([&] { meta->vehicles().SelectVehicle(heavy); }), 1);
    EXPECT_EQ(Signals([&] { meta->pets().Buy(Record<PetRef>("owl")); }), 1);
    EXPECT_THAT(analytics->events,
                ElementsAre("vehicle(heavy) -[sc=150] +[heavy=1]", "pet(owl) -[hc=8] +[owl=1]"));

    // Idle time is cut off at 8 hours. An hour is worth 10 sc, which makes 80, and `Consume(true)`
    // doubles that to 160.
    Pass(TimeSpan::FromDays(3));
    EXPECT_EQ(meta->afkRewards().clampedAfkTime(), TimeSpan::FromHours(8));
    EXPECT_EQ(Signals([&] { EXPECT_EQ(Spell(meta->afkRewards().Consume(true)), "sc=160"); }), 1);
    EXPECT_FALSE(meta->afkRewards().HasRewardsToConsume());

    // The clock set back before that collection: nothing has piled up, and no time has passed.
    Pass(-TimeSpan::FromDays(2));
    EXPECT_EQ(meta->afkRewards().clampedAfkTime(), TimeSpan::Zero());
    EXPECT_FALSE(meta->afkRewards().HasRewardsToConsume());
}

// Twenty years ahead, everything spent and collected, and back: energy and the idle rewards recover from the
// moment the clock came back, and nothing that was had ahead comes again.
TEST_F(MetaModels, AClockBackFromTheFutureRecoversFromThenAndMintsNothing) {
    const auto* energy = Record<CurrencyRef>("energy");
    const DateTime real = Now();
    SetClock(real.AddDays(20 * 365));
    Grant({{"energy", -10}});
    // 8 hours at 10 sc, this time not doubled. With the initial 100 sc that makes 180.
    EXPECT_EQ(Spell(meta->afkRewards().Consume(false)), "sc=80");
    EXPECT_EQ(Quantity("sc"), 180);

    SetClock(real);
    EXPECT_TRUE(IsSaved()) << "The moved starts are saved";
    // After the restart the checks read what the file holds, not what the old model had in memory.
    RestartMeta();
    EXPECT_EQ(Quantity("energy"), 0);
    EXPECT_FALSE(meta->afkRewards().HasRewardsToConsume());
    EXPECT_EQ(meta->afkRewards().clampedAfkTime(), TimeSpan::Zero());
    EXPECT_EQ(meta->currencies().GetTimeUntilNextRecover(energy), TimeSpan::FromSeconds(300));

    // 1000 s are three recoveries of 300 s and 100 s of the fourth, which leaves 200 s to wait.
    Pass(TimeSpan::FromSeconds(1000));
    EXPECT_EQ(Quantity("energy"), 3);
    EXPECT_EQ(meta->currencies().GetTimeUntilNextRecover(energy), TimeSpan::FromSeconds(200));
    // 1000 + 2600 s is one hour since the clock came back, hence 10 sc. `CalculateRewards` only
    // tells the amount, so the balance stays at 180.
    Pass(TimeSpan::FromSeconds(2600));
    EXPECT_EQ(Spell(meta->afkRewards().CalculateRewards()), "sc=10");
    EXPECT_EQ(meta->afkRewards().clampedAfkTime(), TimeSpan::FromHours(1));
    EXPECT_EQ(Quantity("sc"), 180);
}

// Until a frame has brought the start back to the clock, no countdown runs that would end with nothing.
TEST_F(MetaModels, NoCountdownRunsWhileTheClockReadsBeforeTheStart) {
    const auto* energy = Record<CurrencyRef>("energy");
    SetPersistentState(rules->gameState.persistent, "energy", {5, Now().AddSeconds(100)});
    EXPECT_EQ(meta->currencies().GetTimeUntilNextRecover(energy), TimeSpan::Zero());
    EXPECT_EQ(meta->currencies().GetTimeUntilFullRecovery(energy), TimeSpan::Zero());
    EXPECT_EQ(Quantity("energy"), 5);

    // The old start is still 99 s ahead, so a full 300 s shows that it was moved to the clock and
    // not waited for. The 5 units missing up to the cap of 10 take 5 × 300 s.
    Pass(TimeSpan::FromSeconds(1));
    EXPECT_EQ(meta->currencies().GetTimeUntilNextRecover(energy), TimeSpan::FromSeconds(300));
    EXPECT_EQ(meta->currencies().GetTimeUntilFullRecovery(energy), TimeSpan::FromSeconds(300 * 5));
    EXPECT_TRUE(IsSaved());
}

// The 2 energy left do not cover the price, and a failed payment must leave them whole instead of
// taking what is there.
TEST_F(MetaModels, AStartPriceThatCannotBePaidTakesNothing) {
    Grant({{"energy", -8}});
    EXPECT_THROW(meta->missions().PayRegionStartPrice(Record<RegionRef>("region")),
                 InvalidOperationException);
    EXPECT_EQ(Quantity("energy"), 2);
}

TEST_F(MetaModels, AResultWithoutRewardsIsOnlySignalled) {
    // A place and a rating change but no rewards: subscribers still hear of it once, and the match
    // count stays at 0.
    GameResultForPlayer result{.place = 1, .mmrDelta = 30};
    EXPECT_EQ(Signals([&] { meta->matchmaking().ApplyEndGameResults(result); }), 1);
    EXPECT_EQ(meta->matchmaking().totalMatchCount(), 0);

    const std::vector<Amounts> rewards = meta->matchmaking().CreateFakeRewards(2);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(Spell(rewards[0]) + " " + Spell(rewards[1]), "scrap=4 scrap=2");
}

TEST_F(MetaModels, RecoveryTimesFollowTheCapAndPremiumTime) {
    const auto* energy = Record<CurrencyRef>("energy");
    const auto seconds = [&](const CurrencyRef* currency) {
        return std::pair(meta->currencies().GetTimeUntilNextRecover(currency).TotalSeconds(),
                         meta->currencies().GetTimeUntilFullRecovery(currency).TotalSeconds());
    };
    // Full energy and a currency that does not recover both answer zero.
    EXPECT_EQ(seconds(energy), std::pair(0.0, 0.0));
    EXPECT_EQ(seconds(Record<CurrencyRef>("sc")), std::pair(0.0, 0.0));

    // 7 of 10 energy and 100 s into the next unit: 200 s for that one and 2 × 300 s for the others
    // make 800 s.
    Grant({{"energy", -3}});
    Pass(TimeSpan::FromSeconds(100));
    EXPECT_EQ(seconds(energy), std::pair(200.0, 800.0));

    // Starts a second back, because premium time does not yet count at the very moment of its
    // start. It halves the interval to 150 s and lifts the cap to 20: the 100 s already run leave
    // 50 s for the eighth unit, and 12 more follow.
    rules->gameState.mode->StartPremium(Now() - TimeSpan::FromSeconds(1), 1);
    EXPECT_EQ(seconds(energy), std::pair(50.0, 50.0 + 12 * 150));
}

TEST_F(MetaModels, ANicknameSurvivesASubscriberThatThrows) {
    EXPECT_EQ(Signals([&] {
                  EXPECT_EQ(meta->player().ChangeNicknameTask("x").Result(), NicknameChangeError::TooShort);
              }),
              0);
    {
        // The name is saved before the signal goes out, so the exception reaches the caller while
        // the change is already in the file. The block ends this subscription before the restart.
        const Disposable broken =
            meta->ObserveChanged().Subscribe([] { throw InvalidOperationException("broken"); });
        EXPECT_THROW(meta->player().ChangeNicknameTask("Ada").Result(), InvalidOperationException);
    }
    RestartMeta();
    EXPECT_EQ(meta->player().nickname(), "Ada");
    EXPECT_TRUE(meta->tutorial().HasChangedNickname());
}

TEST_F(MetaModels, AMatchResultIsOverdueOnlyAfterTheTimeout) {
    rules->playerMatchmaking.AddMatchRecord("race", std::nullopt, Now());
    // The limit itself still belongs to the waiting time: at 60 s the result is awaited, at 61 s
    // it is overdue.
    Pass(TimeSpan::FromSeconds(60));
    EXPECT_FALSE(meta->player().AwaitMatchResultTimeHasExpired("race"));
    Pass(TimeSpan::FromSeconds(1));
    EXPECT_TRUE(meta->player().AwaitMatchResultTimeHasExpired("race"));
    EXPECT_EQ(Signals([&] { meta->player().UpdateMatchRecords(); }), 1);
}

TEST_F(MetaModels, TutorialEventsFinishAStepOnce) {
    TutorialModel& tutorial = meta->tutorial();
    EXPECT_EQ(Signals([&] { tutorial.OnScooterSelected(Record<VehicleRef>("scout")); }), 0);
    // The event handler ignores a step that is already done, whereas `FinishMetaStep` called
    // directly throws. One event on the wire confirms that the step was reported once.
    EXPECT_EQ(Signals([&] { tutorial.OnCardUsed(), tutorial.OnCardUsed(); }), 1);
    EXPECT_THROW(tutorial.FinishMetaStep(tutorial.configRef->useCardStepRef), Exception);
    ASSERT_THAT(wire->names, ElementsAre("tutorial"));
    EXPECT_EQ(wire->fields[0].at("tutorial_id"), "use_card");
}

TEST_F(MetaModels, StoreLayoutsSplitByKindAndSell) {
    bank->formattedPrice = "399 ₽";
    RestartMeta();
    const std::vector<StoreLayoutMetaModel> layouts = meta->store().GetAllActiveLayouts();
    ASSERT_EQ(layouts.size(), 2u);
    const auto bundle = Cast<StoreItemHcMetaModel>(layouts[0].items.at(0));
    // The ruble sign is replaced by the letter Р in the text of the price.
    EXPECT_EQ(bundle->GetPrice(), "399 Р");
    bundle->Buy();
    // With the product gone from the bank's list there is no price, and the second `Buy` sends no
    // request: the list below holds just the first.
    bank->listed.SetValue({});
    EXPECT_EQ(bundle->GetPrice(), std::nullopt);
    bundle->Buy();
    EXPECT_THAT(bank->requested, ElementsAre("store.bundle"));

    const Ptr<IStoreItemMetaModel> coins = layouts[1].items.at(0);
    // The pack costs all 10 hc, so the second purchase cannot be paid and passes without a signal.
    // 100 + 500 sc make 600.
    EXPECT_EQ(Signals([&] { coins->Buy(), coins->Buy(); }), 1);
    EXPECT_EQ(Quantity("sc"), 600);
}

TEST_F(MetaModels, APurchasePublishesItsRewardsOneASecondWithChestsLast) {
    std::vector<std::string> sources;
    const Disposable rewards = meta->ObservePurchaseReceived().Subscribe(
        [&](const RewardEvent& event) { sources.push_back(event.source->id.id()); });
    const Disposable consumer = ConsumePurchases();
    // Both listeners consume the same purchase, which must still be granted once: one signal and
    // 40 scrap.
    const Disposable secondConsumer = ConsumePurchases();

    EXPECT_EQ(Signals([&] { bank->Succeed("store.bundle"); }), 1);
    EXPECT_EQ(Quantity("scrap"), 40);
    EXPECT_THAT(bank->unacknowledged, IsEmpty());
    // The bundle comes out after the first second and the chest after the next, although the rules
    // record the chest first. The extra 0.1 s keeps the checks off the boundary.
    Advance(1.1);
    EXPECT_THAT(sources, ElementsAre("bundle"));
    Advance(1);
    EXPECT_THAT(sources, ElementsAre("bundle", "chest"));
}

TEST_F(MetaModels, RewardsBeingPublishedAreAllPublishedAfterTheModelIsDisposed) {
    std::vector<std::string> sources;
    const Disposable rewards = meta->ObservePurchaseReceived().Subscribe(
        [&](const RewardEvent& event) { sources.push_back(event.source->id.id()); });
    bank->Succeed("store.bundle");
    // Grants the purchase and starts the publishing. The model stops before the first second has
    // run, with both rewards still to come.
    ConsumePurchases()->Dispose();
    StopMeta();
    Advance(2.1);
    EXPECT_THAT(sources, ElementsAre("bundle", "chest"));
}

TEST_F(MetaModels, APurchaseThatNobodyHeardIsGrantedAfterARestart) {
    bank->Succeed("store.bundle");
    bank->Succeed("store.unknown");
    RestartMeta();
    EXPECT_EQ(Quantity("scrap"), 0);

    // The second round, after another restart, checks that a consumed purchase is not handed out
    // again: 40 scrap, not 80. The unknown product cannot be granted, so it stays unacknowledged.
    ConsumePurchases()->Dispose();
    RestartMeta();
    ConsumePurchases()->Dispose();
    EXPECT_EQ(Quantity("scrap"), 40);
    EXPECT_THAT(bank->unacknowledged, ElementsAre("store.unknown"));
}

TEST_F(MetaModels, APurchaseThatWasSavedButNeverAcknowledgedIsNotGrantedAgain) {
    bank->Succeed("store.bundle");
    // The grant is saved first and acknowledged after, and the failure falls between the two. When
    // the purchase comes again after the restart, it is only acknowledged.
    bank->takesAcknowledgements = false;
    EXPECT_THROW(meta->iap().ConsumeIapIdNotification({"store.bundle"}), IOException);
    bank->takesAcknowledgements = true;

    RestartMeta();
    ConsumePurchases()->Dispose();
    EXPECT_EQ(Quantity("scrap"), 40);
    EXPECT_THAT(bank->unacknowledged, IsEmpty());
}

TEST_F(MetaModels, APurchaseWhoseGrantNeverReachedTheSaveFileIsGrantedAgain) {
    const GameState before = rules->gameState;
    bank->Succeed("store.bundle");
    bank->takesAcknowledgements = false;
    EXPECT_THROW(meta->iap().ConsumeIapIdNotification({"store.bundle"}), IOException);
    bank->takesAcknowledgements = true;
    // Puts the old state back into the file, as if the game had ended before the grant was
    // written. The memory of a given purchase must be lost together with the grant, or the player
    // would go without it.
    rules->serialization.SaveGameState(before);

    RestartMeta();
    EXPECT_EQ(Quantity("scrap"), 0);
    ConsumePurchases()->Dispose();
    EXPECT_EQ(Quantity("scrap"), 40);
}

TEST_F(MetaModels, AVideoCountsWhenItEndsWellOrRanLongEnough) {
    // Without a good ending a video counts at 30 s but not at 29.5 s. One that ends with Ok counts
    // even after 2 s.
    const struct {
        SingleVideoStatus status;
        double seconds;
        bool watched;
    } cases[] = {{SingleVideoStatus::Skipped, 29.5, false},
                 {SingleVideoStatus::Error, 30, true},
                 {SingleVideoStatus::Ok, 2, true}};
    for (const auto& [status, seconds, watched] : cases) {
        // Uses up the extra damage of the case before, so that each case starts without it.
        meta->cva().ConsumeExtraDamage();
        const Task<bool> show = meta->cva().ShowCvaForDoubleDamage(AdsPlacementsMain());
        EXPECT_EQ(Signals([&] { videos->Finish(status, seconds); }), watched ? 1 : 0);
        EXPECT_EQ(show.Result(), watched);
        EXPECT_EQ(meta->cva().IsActiveExtraDamage(), watched);
        EXPECT_EQ(videos->liveVideos, 0);
    }
    EXPECT_THAT(wire->names, ElementsAre("eco_source"));

    videos->available = false;
    EXPECT_EQ(meta->cva().GetStatus(AdsPlacementsMain()), CvaStatus::Unavailable);
    // The videos are still unavailable here, so the answer shows that the daily limit takes
    // precedence.
    videos->capped = true;
    EXPECT_EQ(meta->cva().GetStatus(AdsPlacementsMain()), CvaStatus::DailyLimitReached);
}

TEST_F(MetaModels, AVideoThatOutlivesTheModelDoesNotSaveOverTheNewGame) {
    const Task<bool> show = meta->cva().ShowCvaForDoubleDamage(AdsPlacementsMain());
    RestartMeta();
    // Makes the new game differ from the one the old model knew. A late save by the old model
    // would then leave a file that no longer matches the state.
    Grant({{"sc", 1}});
    Step();
    videos->Finish();
    EXPECT_FALSE(show.Result());
    EXPECT_TRUE(IsSaved());
}

TEST_F(MetaModels, BadgesCountWhatIsNewAndRememberWhatWasSeen) {
    const auto total = [&] {
        const BadgesModel& badges = meta->badges();
        return badges.vehiclesBadge->GetCounter().FirstAsync().Result() +
               badges.dronesBadge->GetCounter().FirstAsync().Result();
    };
    // Stays subscribed, unlike `total`, which asks afresh on each call, so the changes below must
    // reach it by themselves.
    const auto live = meta->badges().vehiclesBadge->GetCounter().ToReadOnlyReactiveProperty();
    EXPECT_EQ(live.Value(), BadgeCounter::zero);
    // 100 + 50 sc is exactly the price of the heavy vehicle, which raises the red count.
    Grant({{"sc", 50}});
    EXPECT_EQ(live.Value().red, 1);
    EXPECT_GE(total().green, 1);

    meta->badges().vehiclesBadge->ShowVehicles();
    meta->badges().dronesBadge->ShowAll();
    EXPECT_EQ(live.Value(), BadgeCounter::zero);
    RestartMeta();
    EXPECT_EQ(total(), BadgeCounter::zero);

    supportDesk->hasAnswer.SetValue(true);
    EXPECT_EQ(meta->badges().supportBadge->GetCounter().FirstAsync().Result().red, 1);
}

TEST_F(MetaModels, TheShopBadgeCountsStoredFlagsUntilTheyAreShown) {
    // Two of the three flags are set, hence the count of 2. It appears with the first change
    // signal, not at the start.
    prefs->SetString("lastOneTimeOffer", R"({"a":true,"b":false,"c":true})");
    RestartMeta();
    EXPECT_EQ(meta->badges().currentAppBadgesCount.Value(), 0);
    meta->NotifyChanged();
    EXPECT_EQ(meta->badges().currentAppBadgesCount.Value(), 2);
    meta->badges().shopBadge->ShowOneTimeOffer();
    EXPECT_EQ(meta->badges().currentAppBadgesCount.Value(), 0);
    EXPECT_EQ(prefs->GetString("lastOneTimeOffer").find("true"), std::string::npos);
}

}  // namespace
}  // namespace Tav::Kel
