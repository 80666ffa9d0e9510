/*
 * Covers giving and taking items, and the resources that grow with time. The describing calls work
 * out what would happen, while Give and Take change the stored amounts. Energy and idle rewards
 * are computed from the time passed since a stored moment, so the tests move the clock and then
 * read the quantity. Saving and reloading in between shows that the stored moment and amount are
 * enough to continue.
 */
#include "content/meta/currencies.h"
#include "content/meta/tutorial.h"
#include "support/rules/rules_test.h"

namespace Tav::Kel {
namespace {

using testing::ThrowsMessage;
using InventoryTest = RulesTest;

TimeSpan Seconds(int count) {
    return TimeSpan::FromSeconds(count);
}

TEST_F(InventoryTest, DescribingReportsWithoutChanging) {
    const InventoryTakeReport take = rules->inventory.DescribeTake({{"sc", 100}, {"hc", 30}});
    EXPECT_FALSE(take.IsAccepted());
    EXPECT_TRUE(take.GetInfo().at(0).result.isAccepted);
    // The player holds 10 hc, so a request for 30 is short by 20, written as a negative amount.
    EXPECT_EQ(Spell(take.GetMissingItems()), "hc=-20");

    const InventoryGiveReport give = rules->inventory.DescribeGive({{"energy", 3}, {"sc", 4}});
    EXPECT_TRUE(give.IsAccepted());
    EXPECT_EQ(give.GetInfo().at(0).requestedCount, 3);
    // Energy is already full, so none of the 3 is applied, yet the gift still counts as accepted.
    EXPECT_EQ(Spell(give.GetAppliedItems()), "energy=0,sc=4");

    // Positive amounts are given and negative ones taken. An unknown id is tolerated here because
    // its amount is zero; asking to take one of it throws, as a later test shows.
    EXPECT_TRUE(rules->inventory.CanApply({{"hc", 5}, {"sc", -100}, {"no_such_item", 0}}));
    EXPECT_FALSE(rules->inventory.CanApply({{"hc", 5}, {"sc", -101}}));
    EXPECT_FALSE(BuySomething(*rules, {{"sc", 1}, {"hc", 11}}, [](PlayRules&) { ADD_FAILURE(); }));
    EXPECT_EQ(Quantity("sc"), 100);
    EXPECT_EQ(Quantity("hc"), 10);
}

TEST_F(InventoryTest, AShortItemFailsAfterThoseBeforeIt) {
    try {
        rules->inventory.Take({{"sc", 40}, {"hc", 11}});
        FAIL();
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Can't take 'hc' with amount of '11'");
        EXPECT_EQ(Inspect(error.InnerException()).message, "InvalidInventoryOperation");
    }
    // Take works through the list in order and does not roll back: the 40 sc are gone although hc
    // failed. Callers that need all or nothing must ask first, with CanApply or DescribeTake.
    EXPECT_EQ(Quantity("sc"), 60);
    EXPECT_EQ(Quantity("hc"), 10);
}

TEST_F(InventoryTest, ItemsAreRoutedByTheirExactClass) {
    UseRecords(
        "<records refClass='ChestSlotRef'><record id='slot' limit='1'/></records>"
        "<records refClass='PersistentRef'><record id='key' limit='1' canExceedLimit='true'/></records>");
    // Both limits are 1. The slot is cut to it, while canExceedLimit lets the key keep all 3.
    EXPECT_EQ(Spell(rules->inventory.Give({{"slot", 3}, {"key", 3}}).GetAppliedItems()), "slot=1,key=3");
    EXPECT_THAT(
        [&] { rules->inventory.Give("idle_sc", 1); },
        ThrowsMessage<Exception>("Cannot find inventory operation descriptor for given type: AfkRewardRef"));
    EXPECT_THROW(rules->inventory.CanTake("no_such_item", 1), ArgumentException);
}

TEST_F(InventoryTest, EnergyRecoversInStepsAndNotWhileFull) {
    Pass(Seconds(3600));
    rules->inventory.Take("energy", 10);
    SaveAndReload();
    Pass(Seconds(1000));
    // One energy takes 300 seconds, so 1000 seconds give 3 and leave 100 running. The hour spent
    // full before the take earns nothing.
    EXPECT_EQ(Quantity("energy"), 3);

    rules->inventory.Take("energy", 1);
    SaveAndReload();
    Pass(Seconds(199));
    // The 100 seconds left over plus 199 make 299, one short of the next step.
    EXPECT_EQ(Quantity("energy"), 2);
    Pass(Seconds(1));
    EXPECT_EQ(Quantity("energy"), 3) << "The running step keeps its 100 seconds";

    rules->cva.GiveEnergy();
    EXPECT_EQ(Quantity("energy"), 8);
    Pass(TimeSpan::FromDays(3));
    EXPECT_EQ(Quantity("energy"), 10);
}

TEST_F(InventoryTest, PremiumDoublesTheSpeedAndTheCapOfEnergy) {
    rules->gameState.mode->StartPremium(Now(), 1);
    Pass(Seconds(750));
    // Premium halves the 300-second step, so 750 seconds add 5 to the initial 10.
    EXPECT_EQ(Quantity("energy"), 15);
    rules->persistent.ConvertVirtualToRealCount(Record<CurrencyRef>("energy"));
    Pass(Seconds(7200));
    EXPECT_EQ(Quantity("energy"), 20);
    EXPECT_EQ(Spell(rules->afkRewards.CalculateRewards()), "sc=20");
    SaveAndReload();

    Pass(TimeSpan::FromDays(1));
    // The count stored earlier was 15. With premium over, the cap is 10 again, so nothing is
    // added, but the surplus stays until the next gift cuts it back, which is reported as -5.
    EXPECT_EQ(Quantity("energy"), 15);
    EXPECT_EQ(Spell(rules->inventory.Give("energy", 5).GetAppliedItems()), "energy=-5");
}

// The device clock may be set back: nothing stored is lost then, and premium time is not there before it
// began, so that the cap is the single one meanwhile.
TEST_F(InventoryTest, AClockSetBackKeepsWhatWasStoredAndGivesNoPremiumBeforeItBegan) {
    Pass(Seconds(3600));
    rules->inventory.Take("energy", 5);
    rules->gameState.mode->StartPremium(Now(), 1);
    // These revives are stamped up to 66 seconds ahead of the clock, so they lie in the future at
    // every date set below.
    for (int i = 0; i < 7; ++i) rules->gameState.mode->ConsumeRevive(Now() + Seconds(60 + i));
    SaveAndReload();
    const DateTime real = Now();
    for (const DateTime back : {real - TimeSpan::FromDays(2), DateTime(1900, 1, 1)}) {
        SetClock(back);
        EXPECT_EQ(Quantity("energy"), 5);
        EXPECT_FALSE(rules->persistent.isPremiumActiveNow());
        EXPECT_EQ(rules->gameState.mode->RevivesAvailable(Now()), 0);
    }
    EXPECT_EQ(Spell(rules->inventory.Give("energy", 15).GetAppliedItems()), "energy=5")
        << "Without premium time the cap is the single one";
    SetClock(real);
    // The long span from 1900 to the real date adds nothing beyond the 10 already stored.
    EXPECT_EQ(Quantity("energy"), 10);
}

TEST_F(InventoryTest, ExtremeRecordsAndAmountsNeverWrapAround) {
    UseRecords(
        "<records refClass='CurrencyRef'><record id='energy' interval='1' "
        "countPerInterval='2000000000'/></records>");
    rules->gameState.mode->StartPremium(Now(), 1);
    Pass(Seconds(3));
    // 10 + 3 * 2'000'000'000, which no longer fits in 32 bits. The one-second step is not
    // shortened by premium.
    EXPECT_EQ(Quantity("energy"), 6'000'000'010);
    SetClock(DateTime(9000, 1, 1));
    // Thousands of years at this rate exceed 64 bits, so the count stops at the largest value
    // instead of turning negative.
    EXPECT_EQ(Quantity("energy"), INT64_MAX);
    rules->inventory.Give("sc", INT64_MAX);
    EXPECT_EQ(Quantity("sc"), INT64_MAX);
}

TEST_F(InventoryTest, AResourceThatWaitsForTheTutorialIsFullUntilThenAndStartsOverAfter) {
    UseRecords(
        "<records refClass='CurrencyRef'>"
        "<record id='keys' interval='60' countPerInterval='1' limit='4' "
        "startRecoveryType='OnTutorialFinished'/></records>");
    EXPECT_EQ(Quantity("keys"), 4);
    Pass(Seconds(600));
    const TutorialConfigRef& steps = *Record<TutorialConfigRef>("tutorial");
    for (const auto* step : steps.GetAllGameplaySteps()) rules->tutorial.FinishGameplayStep(step);
    for (const auto* step : steps.GetAllMetaSteps()) rules->tutorial.FinishMetaStep(step);
    Pass(Seconds(130));
    // Counting starts from zero when the last step is finished: 130 seconds hold two steps of 60,
    // and the 600 seconds before don't count.
    EXPECT_EQ(Quantity("keys"), 2);
}

TEST_F(InventoryTest, IdleRewardsPileUpToTheirLimitAndStartOverWhenCollected) {
    Pass(TimeSpan::FromHours(2.5));
    EXPECT_EQ(rules->afkRewards.GetSecondsPassedSinceLastConsume(), 9000);
    // Only full steps pay, so the half hour beyond two hours brings nothing.
    EXPECT_EQ(Spell(rules->afkRewards.Consume(false)), "sc=20");
    SaveAndReload();
    Pass(TimeSpan::FromHours(0.75));
    EXPECT_EQ(Spell(rules->afkRewards.CalculateRewards()), "sc=0");

    Pass(TimeSpan::FromDays(2));
    // Two days reach the limit of 80, and passing true doubles it. With the earlier 20 and the
    // initial 100, this makes the 280 below.
    EXPECT_EQ(Spell(rules->afkRewards.Consume(true)), "sc=160");
    SaveAndReload();
    EXPECT_EQ(Quantity("sc"), 280);
    EXPECT_EQ(Spell(rules->afkRewards.CalculateRewards()), "sc=0");
    EXPECT_EQ(rules->afkRewards.GetSecondsPassedSinceLastConsume(), 0);
}

}  // namespace
}  // namespace Tav::Kel
