/*
 * Drives Bank against the local store, from the product list through the purchase dialog to the
 * outcome. The fixture writes both the bank's own signals and the events on the bus into one list,
 * so tests can check their order; Heard lets two frames pass and empties that list. StartGame acts
 * as a kill and restart: engine, bank and subscriptions are made anew, while the list and what the
 * store has kept carry over.
 */
#include "engine/system/time.h"
#include "runtime/base/guid.h"
#include "sdk/sdk.h"
#include "services/wrappers/bank.h"
#include "services/wrappers/event_subscriptions.h"
#include "support/content/load_reference.h"
#include "support/engine/engine_test.h"
#include "support/sdk/stand_in_helpers.h"

namespace Tav {
namespace {

using Testing::ClickStandInButton;
using testing::ElementsAre;
using testing::IsEmpty;

class StoreTest : public Testing::EngineTest, public IEventSubscriber<IAPEvent> {
protected:
    void SetUp() override { StartGame(); }

    /// Whatever ran before is gone, as after a kill.
    void StartGame() {
        // The old subscriptions and bank go first, so that nothing of the previous run writes to
        // the list.
        subscriptions_.Clear();
        bank = nullptr;
        Start();
        StockLocalStore(*Kel::LoadReference(
            R"(<records refClass="IapRef"><record id="iap" productId="gems" defaultPrice="0.99"/></records>)"));
        const auto bus = Make<EventAggregator>();
        bank = Make<Bank>(bus);
        subscriptions_.Add(SubscribeToEvents<IAPEvent>(bus, this));
        bank->successfulBuys().Subscribe(subscriptions_, [this](const BankProduct& product) {
            heard_.push_back("bought " + product.id);
            // Acknowledging ends the purchase; without it, the store offers it again on Restore.
            // The key is new each time because a repeated key takes no second purchase.
            if (grants) bank->Acknowledge(product.id, Guid::NewGuid().ToString());
        });
        bank->failedBuys().Subscribe(subscriptions_, [this](const FailedBuy& failure) {
            heard_.push_back("not bought: " + failure.second);
        });
        const Task<> load = bank->LoadProducts({"gems", "unlisted"});
        // The list arrives with the next frame, so each test starts with its products loaded.
        EXPECT_FALSE(load.IsCompleted());
        Step();
        EXPECT_TRUE(load.IsCompleted());
    }

    void Handle(IAPEvent event) override {
        // Indexed by the value of the action, so the order has to follow the enum.
        constexpr std::array kActions = {"Initiated", "Purchased", "Failed"};
        heard_.push_back(fmt::format("{} {} {}", At(kActions, static_cast<int>(event.action)),
                                     event.price.ToDouble(), event.currencyCode));
    }

    std::vector<std::string> Heard() {
        Step(2);
        return std::exchange(heard_, {});
    }

    Ptr<Bank> bank;
    bool grants = true;

private:
    std::vector<std::string> heard_;
    CompositeDisposable subscriptions_;
};

TEST_F(StoreTest, EachPurchaseHasOneOutcomeEvenWhileTheGameIsFrozen) {
    Time::SetTimeScale(0);
    EXPECT_EQ(bank->GetProduct("gems").formattedPrice, "$0.99");
    EXPECT_THROW(bank->Buy("unlisted"), InvalidOperationException);

    bank->Buy("gems");
    EXPECT_TRUE(Sdk().IsDialogOpen());
    ClickStandInButton(*this, "CancelPurchase");
    EXPECT_FALSE(Sdk().IsDialogOpen());
    // A cancelled purchase is told by the bank's signal alone; no Failed event goes out on the
    // bus.
    EXPECT_THAT(Heard(), ElementsAre("Initiated 0.99 USD", "not bought: Cancelled"));

    bank->Buy("gems");
    // The second purchase is refused because the first dialog is open, and the first goes on
    // undisturbed. For each outcome the bank's signal comes before the event.
    bank->Buy("gems");
    ClickStandInButton(*this, "ConfirmPurchase");
    EXPECT_THAT(Heard(), ElementsAre("Initiated 0.99 USD", "Initiated 0.99 USD",
                                     "not bought: Another purchase is open", "Failed 0.99 USD", "bought gems",
                                     "Purchased 0.99 USD"));
}

TEST_F(StoreTest, APurchaseConfirmedJustBeforeAKillIsDeliveredAtTheNextStartAndOnlyThen) {
    bank->Buy("gems");
    ClickStandInButton(*this, "ConfirmPurchase");
    StartGame();
    // The restart alone delivers nothing. Restore does, and asking twice still gives one delivery,
    // which is acknowledged and therefore absent after the next restart.
    EXPECT_THAT(Heard(), ElementsAre("Initiated 0.99 USD"));
    bank->Restore();
    bank->Restore();
    EXPECT_THAT(Heard(), ElementsAre("bought gems", "Purchased 0.99 USD"));

    StartGame();
    bank->Restore();
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(StoreTest, PurchasesThatNobodyGrantedAreKeptEachForItselfAndARepeatedAcknowledgementTakesNone) {
    grants = false;
    for (int i = 0; i < 2; ++i) {
        bank->Buy("gems");
        ClickStandInButton(*this, "ConfirmPurchase");
    }
    Heard();
    // One of the two purchases is taken under this key. The same key after the restart takes
    // nothing, so Restore still finds the other.
    bank->Acknowledge("gems", "first grant");
    StartGame();
    bank->Acknowledge("gems", "first grant");
    bank->Restore();
    EXPECT_THAT(Heard(), ElementsAre("bought gems", "Purchased 0.99 USD"));
}

TEST_F(StoreTest, AnErrorAnswerChangesNothingAndTheNextListEndsEveryWait) {
    Sdk().settings->isStoreAvailable = false;
    const Task<> refused = bank->LoadProducts({"gems"});
    Step(2);
    // An error answer does not end the wait and keeps the old list. The next proper list completes
    // both waiting tasks and replaces it, which is why gems is gone then.
    EXPECT_EQ(refused.status(), TaskStatus::Running);
    EXPECT_TRUE(bank->isLoadingProducts().Value());
    EXPECT_TRUE(bank->IsProductAvailable("gems"));

    Sdk().settings->isStoreAvailable = true;
    Sdk().settings->storePrices.erase("gems");
    const Task<> answered = bank->LoadProducts({"gems"});
    Step();
    EXPECT_EQ(refused.status(), TaskStatus::Completed);
    EXPECT_EQ(answered.status(), TaskStatus::Completed);
    EXPECT_FALSE(bank->isLoadingProducts().Value());
    EXPECT_FALSE(bank->IsProductAvailable("gems"));
}

TEST_F(StoreTest, APendingPurchaseIsNoOutcome) {
    // Pending gives neither a signal nor an event. The failure after it carries its price in
    // millionths: 1'500'000 is 1.5.
    bank->OnPurchasePending({"gems", {}, "Pending"});
    bank->OnPurchaseFailed({"gems", {"gems", "", 1'500'000, ""}, "Declined"});
    EXPECT_THAT(Heard(), ElementsAre("not bought: Declined", "Failed 1.5 USD"));
}

}  // namespace
}  // namespace Tav
