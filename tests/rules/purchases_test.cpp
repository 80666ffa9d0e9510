/*
 * Checks what is bought or given at the level of the rules: vehicles, pets, currency packs, shop
 * bundles, support bonuses and premium time. The usual path is to give a balance, buy, save and
 * reload, then compare quantities and analytics events, so that a price is seen to be taken once.
 * Support bonuses arrive as server messages and follow a strict order: the state is saved first
 * and the bonus confirmed after. Premium time depends on the clock, so its tests move the clock to
 * both ends of the period and beyond.
 */
#include "content/combat/pets.h"
#include "content/combat/vehicles.h"
#include "content/meta/chests.h"
#include "content/meta/store.h"
#include "foundation/json/json.h"
#include "support/rules/rules_test.h"
#include "support/runtime/file_size_limit.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

class PurchasesTest : public RulesTest {
protected:
    // Decodes with the codec of the saved games, so a test can write a server message as plain
    // JSON.
    ServerData Message(const std::string& json) const {
        return CreateSavedGameCodec(reference)->Decode<ServerData>(json);
    }
};

TEST_F(PurchasesTest, AVehicleIsPaidForOnceAndOnlyThenSelectable) {
    std::vector<std::string> offered;
    for (const VehicleRef* vehicle : rules->vehicles.GetAllForPlayers()) offered.push_back(vehicle->id.id());
    EXPECT_THAT(offered, ElementsAre("scout", "heavy", "prize", "veteran"));

    const VehicleRef* heavy = Record<VehicleRef>("heavy");
    EXPECT_FALSE(rules->vehicles.Buy(heavy));
    // Passes without an exception, but the selection stays where it was because the vehicle is not
    // owned yet.
    rules->vehicles.SetSelectedVehicleRef(heavy);
    EXPECT_EQ(rules->vehicles.GetSelectedVehicleRef()->id, "scout");

    // 100 + 300 - 150 makes 250 sc. The refused second purchase after the reload takes nothing.
    rules->inventory.Give("sc", 300);
    EXPECT_TRUE(rules->vehicles.Buy(heavy));
    rules->vehicles.SetSelectedVehicleRef(heavy);
    SaveAndReload();
    EXPECT_FALSE(rules->vehicles.Buy(heavy));
    EXPECT_EQ(Quantity("sc"), 250);
    EXPECT_THAT(rules->gameState.vehicles->purchased, ElementsAre("heavy"));
    EXPECT_EQ(rules->vehicles.GetSelectedVehicleRef(), heavy);
}

TEST_F(PurchasesTest, APetIsPaidForOnceAndOnlyThenSelectable) {
    const PetRef* owl = Record<PetRef>("owl");
    EXPECT_EQ(rules->pets.GetSelectedPetRef(), nullptr);
    EXPECT_THAT([&] { rules->pets.Select(owl); },
                ThrowsMessage<Exception>("Can't select pet that is not owned petId=owl"));

    // 10 + 10 - 8 for the owl makes 12, so the moth takes no hc. Unlike a vehicle, a pet that
    // cannot be bought or selected throws.
    rules->inventory.Give("hc", 10);
    rules->pets.Buy(owl);
    rules->pets.Buy(Record<PetRef>("moth"));
    rules->pets.Select(owl);
    SaveAndReload();
    EXPECT_THAT([&] { rules->pets.Buy(owl); }, ThrowsMessage<InvalidOperationException>("Can't buy pet owl"));
    EXPECT_EQ(Quantity("hc"), 12);
    EXPECT_EQ(rules->pets.GetSelectedPetRef(), owl);
}

TEST_F(PurchasesTest, APackCanCostTheWholeBalanceButNoMore) {
    const auto* coins = Record<StoreItemSoftCurrencyRef>("coins");
    // The price is exactly the initial 10 hc. The second try fails before it changes a balance or
    // adds an event.
    EXPECT_EQ(Spell(rules->store.BuyScPack(coins).GetAppliedItems()), "sc=500");
    SaveAndReload();
    EXPECT_THAT([&] { rules->store.BuyScPack(coins); },
                ThrowsMessage<Exception>("Can't pay price for product:coins"));
    EXPECT_EQ(Quantity("sc"), 600);
    EXPECT_THAT(analytics->events, ElementsAre("sc_pack_purchase() -[hc=10] +[sc=500]"));
}

TEST_F(PurchasesTest, APurchaseOpensOneChestAndItsCardsDoNotSpoilTheRest) {
    SetClock(DateTime::UnixEpoch().AddSeconds(1'900'000'000));
    const std::vector<RewardRecord> records = rules->iap.Give(rules->iap.GetIapRef("store.bundle"));
    // The opened chest has a record of its own, ahead of the plain items of the bundle. Its 170 sc
    // on top of the initial 100 make the 270 found after the reload.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].source->id, "chest");
    EXPECT_EQ(Spell(records[0].report.GetAppliedItems()), "sc=170,hc=5,exp=1");
    EXPECT_EQ(records[1].source->id, "bundle");
    EXPECT_EQ(Spell(records[1].report.GetAppliedItems()), "scrap=40");
    EXPECT_EQ(TakeWarnings().size(), 4u);

    SaveAndReload();
    EXPECT_EQ(Quantity("sc"), 270);
    EXPECT_EQ(rules->analyticsRules.GetTotalMoneySpent(), 498);
    EXPECT_THAT(analytics->events, ElementsAre("iap_purchase(bundle) -[] +[chest=3,scrap=40]"));
    // The lookup goes by the product id of the shop, so the id of the record finds nothing.
    EXPECT_THAT([&] { rules->iap.GetIapRef("bundle"); },
                ThrowsMessage<Exception>("missing IapRef for iap id bundle"));
}

TEST_F(PurchasesTest, SupportBonusesAreSavedAndMalformedOnesSkipped) {
    // No bonuses, null, and a list where an object belongs must all pass without an exception.
    for (const char* json :
         {R"({})", R"({"Bonuses":null})", R"({"Bonuses":[{"id":"x","cnt":"1","code":"hard"}]})"}) {
        server->messages.OnNext(Message(json));
    }
    // Entries 1, 10 and 11 are good. The others are skipped one by one: null, text, a count that
    // is a number instead of a string, a negative or unreadable count, a missing id or code, and
    // an unknown code.
    server->messages.OnNext(Message(R"({"Bonuses":{
        "1":{"id":"a","cnt":"5","code":"hard"}, "2":null, "3":"text",
        "4":{"id":"x","cnt":5,"code":"hard"}, "5":{"id":"x","cnt":"-5","code":"hard"},
        "6":{"id":"x","cnt":"many","code":"hard"}, "7":{"cnt":"5","code":"hard"}, "8":{"id":"x","cnt":"5"},
        "9":{"id":"x","cnt":"5","code":"gems"},
        "10":{"id":"b","cnt":"6","code":"soft"}, "11":{"id":"c","cnt":"7","code":"exp"}}})"));
    // Reloads without saving, so the amounts prove that the handler wrote the state itself. They
    // are 10 + 5 hc, 100 + 6 sc and 7 exp.
    Reload();
    EXPECT_THAT(server->confirmedBonuses, ElementsAre("a", "b", "c"));
    EXPECT_EQ(Quantity("hc"), 15);
    EXPECT_EQ(Quantity("sc"), 106);
    EXPECT_EQ(Quantity("exp"), 7);
}

TEST_F(PurchasesTest, ABonusThatCannotBeSavedIsNotConfirmed) {
    const ServerData message = Message(R"({"Bonuses":{"1":{"id":"a","cnt":"5","code":"hard"}}})");
    // A saved game does not fit into 4 bytes, so the save fails. Confirming the bonus anyway would
    // lose it, as the service would stop sending it.
    const Disposable fullDisk = Testing::LimitFileSize(4);
    EXPECT_THROW(server->messages.OnNext(message), IOException);
    EXPECT_THAT(server->confirmedBonuses, testing::IsEmpty());
}

// The service keeps sending a bonus until it is confirmed, and the game may end between saving it and that.
TEST_F(PurchasesTest, ABonusIsGivenOnceWhenTheGameEndsBeforeItIsConfirmed) {
    const ServerData message = Message(R"({"Bonuses":{"1":{"id":"a","cnt":"5","code":"hard"}}})");
    const int64_t before = Quantity("hc");
    // The bonus is given and saved, and only the confirmation fails.
    server->unreachable = true;
    EXPECT_THROW(server->messages.OnNext(message), IOException);
    server->unreachable = false;
    Reload();
    // The reload may confirm the saved bonus by itself; if not, the service sends it again. Either
    // way the 5 hc are added once.
    if (server->confirmedBonuses.empty()) server->messages.OnNext(message);
    EXPECT_THAT(server->confirmedBonuses, ElementsAre("a"));
    EXPECT_EQ(Quantity("hc"), before + 5);
}

TEST_F(PurchasesTest, PremiumGivesFiveOfEachUseInEveryDayFromItsStart) {
    rules->gameState.mode->StartPremium(Now(), 2);
    EXPECT_FALSE(rules->gameState.mode->IsPremiumActive(Now()));
    // Seven tries at hours 3 to 21 of the first day, two more than it allows.
    for (int hour = 0; hour < 7; ++hour) {
        Pass(TimeSpan::FromHours(3));
        rules->gameState.mode->ConsumeRevive(Now());
    }
    rules->gameState.mode->ConsumeDamageBoost(Now());
    rules->gameState.mode->ConsumeDamageBoost(Now());
    rules->boosters.GiveExtraDamage();
    SaveAndReload();

    GameMode& mode = *rules->gameState.mode;
    EXPECT_TRUE(rules->boosters.IsActiveExtraDamage());
    EXPECT_EQ(mode.RevivesAvailable(Now()), 0);
    EXPECT_EQ(mode.BoostsAvailable(Now()), 4) << "Two uses at one moment count once";
    EXPECT_EQ(mode.DoubleRewardsAvailable(Now()), 5);
    // 21 + 3 hours begins the second day, where all five are back. 21 + 27 hours is the end of the
    // two days, and that moment itself no longer counts.
    EXPECT_EQ(mode.RevivesAvailable(Now().AddHours(3)), 5);
    EXPECT_TRUE(mode.IsPremiumActive(Now().AddHours(27).AddSeconds(-1)));
    EXPECT_EQ(mode.RevivesAvailable(Now().AddHours(27)), 0);

    // Revives consumed 9 and 6 hours ago fall into this new period, yet five are left: a new start
    // forgets the earlier uses.
    mode.StartPremium(Now().AddHours(-10), 30);
    EXPECT_EQ(mode.RevivesAvailable(Now()), 5);
}

// Setting the clock before a purchase, even one long run out, brings back no premium time, and what is
// spent meanwhile is not given.
TEST_F(PurchasesTest, AClockSetBackBeforeAPurchaseGivesNoPremium) {
    const DateTime bought(2030, 1, 10, 12, 0, 0, DateTimeKind::Utc);
    SetClock(bought);
    rules->gameState.mode->StartPremium(Now(), 3);
    SetClock(bought.AddHours(1));
    rules->gameState.mode->ConsumeRevive(Now());
    SaveAndReload();

    // Taken after the reload, so that it refers to the loaded state.
    GameMode& mode = *rules->gameState.mode;
    using Spend = void (GameMode::*)(DateTime);
    using Left = int (GameMode::*)(DateTime) const;
    // Pairs each way to spend with its count of uses left, so that the loops below treat all three
    // alike.
    const std::pair<Spend, Left> kinds[] = {
        {&GameMode::ConsumeRevive, &GameMode::RevivesAvailable},
        {&GameMode::ConsumeDamageBoost, &GameMode::BoostsAvailable},
        {&GameMode::ConsumeDoubleReward, &GameMode::DoubleRewardsAvailable}};
    const GameMode before = mode;
    const DateTime fifth(2030, 1, 5, 12, 0, 0, DateTimeKind::Utc);
    // Before the period; long after it ran out; and before it once more, as a player who has tried both.
    for (const DateTime clock : {fifth, bought.AddDays(30), fifth}) {
        SetClock(clock);
        EXPECT_FALSE(mode.IsPremiumActive(Now()));
        EXPECT_FALSE(rules->persistent.isPremiumActiveNow());
        for (const auto& [spend, left] : kinds) {
            int granted = 0;
            // Each try is a second later, because uses at one moment count once, and spends only
            // when the rules say that something is left.
            for (int use = 0; use < 100; ++use) {
                if ((mode.*left)(Now().AddSeconds(use)) <= 0) continue;
                (mode.*spend)(Now().AddSeconds(use));
                ++granted;
            }
            EXPECT_EQ(granted, 0);
        }
        EXPECT_EQ(mode, before) << "Nothing is spent while there is no premium time";
    }

    // Back inside the period only the revive of the first hour is missing, so the detours have
    // cost nothing. Exactly three days after the purchase the time is over.
    SetClock(bought.AddHours(2));
    EXPECT_EQ(mode.RevivesAvailable(Now()), 4);
    EXPECT_EQ(mode.BoostsAvailable(Now()), 5);
    SetClock(bought.AddDays(3));
    EXPECT_FALSE(mode.IsPremiumActive(Now())) << "Run out";
    EXPECT_EQ(mode.RevivesAvailable(Now()), 0);
}

}  // namespace
}  // namespace Tav::Kel
