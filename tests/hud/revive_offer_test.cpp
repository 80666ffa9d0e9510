#include "hud/dialogs/revive_offer.h"

#include "content/combat/vehicles.h"
#include "content/meta/config.h"
#include "rules/rules/play_rules.h"
#include "support/rules/rules_test.h"

namespace Tav::Kel {
namespace {

class HeldVideo final : public IGamePlayAds {
public:
    bool IsAvailable() override { return true; }
    // The task stays open until the test completes `watched`, so a video can run for as long as a
    // test needs.
    Task<bool> Show() override { return watched.task(); }

    TaskCompletionSource<bool> watched;
};

class PlainItems final : public IItemViewModelFactory {
public:
    bool ShouldSkip(const EntityRefId&) override { return false; }
    Ptr<IItemViewModel> Create(const EntityRefId&) override { return Make<Item>(); }

private:
    struct Item final : WithCompositeDisposable, IItemViewModel {
        Observable<int64_t> defaultCount() const override { return count; }
        Observable<int64_t> defaultTotalCount() const override { return totalCount; }
        // The setters ignore what they are given, as no test here looks at the item views.
        void SetCount(Observable<int64_t>) override {}
        void SetTotalCount(Observable<int64_t>) override {}
        void SetDisplayCountRange(std::optional<bool>) override {}
    };
};

class ReviveOfferTest : public RulesTest {
protected:
    void TearDown() override {
        // The dialog was built on the rules, so it goes before the base class takes them down.
        dialog.reset();
        RulesTest::TearDown();
    }

    void Offer(int64_t gems) {
        // Takes the whole balance first, so the gems are exact whatever the player starts with or
        // has left from an earlier offer.
        rules->inventory.Take(EntityRefId("hc"), Quantity("hc"));
        if (gems > 0) rules->inventory.Give(EntityRefId("hc"), gems);
        config.reviveTime = 3;
        initial.tanksConfigRef = &config;
        // A fresh source, so a second offer in the same test does not start out answered.
        answer = {};
        PlainItems items;
        dialog = Make<GamePlayReviveDialogViewModel>(video, initial, rules, items, answer);
    }

    std::optional<bool> Answer() const {
        // The result is read only once the task has completed. Until then the answer is empty,
        // which differs from a refusal.
        return answer.task().IsCompleted() ? std::optional(answer.task().Result()) : std::nullopt;
    }

    TanksConfigRef config;
    InitialRef initial;
    Ptr<HeldVideo> video = Make<HeldVideo>();
    TaskCompletionSource<bool> answer;
    Ptr<GamePlayReviveDialogViewModel> dialog;
};

TEST_F(ReviveOfferTest, GemsAreTakenOnceAndSaved) {
    Offer(60);
    dialog->buy.Execute();
    // A second press must not charge again: 60 - 25 leaves 35, two payments would leave 10.
    dialog->buy.Execute();
    EXPECT_EQ(Answer(), true);
    dialog.reset();
    // Reading the balance after a reload proves that the payment was saved and not just held in
    // memory.
    Reload();
    EXPECT_EQ(Quantity("hc"), 35);
}

TEST_F(ReviveOfferTest, WithoutTheGemsTheVideoStillRevivesHoweverLongItRuns) {
    // One gem short of the price of 25, so buying has no effect and the offer stays open.
    Offer(24);
    dialog->buy.Execute();
    dialog->watchAds.Execute();
    // Once the video has started, neither closing nor the countdown may decline for the player.
    dialog->close.Execute();
    Advance(10);
    EXPECT_EQ(Answer(), std::nullopt);

    video->watched.TrySetResult(true);
    Step();
    EXPECT_EQ(Answer(), true);
    EXPECT_EQ(Quantity("hc"), 24);
}

TEST_F(ReviveOfferTest, ClosingOrWaitingDeclines) {
    Offer(60);
    dialog->close.Execute();
    EXPECT_EQ(Answer(), false);

    Offer(60);
    // The limit is 3, but the offer stays open for its last second as well and ends at about 4.
    Advance(3.9);
    EXPECT_EQ(Answer(), std::nullopt);
    Advance(0.2);
    EXPECT_EQ(Answer(), false);
}

}  // namespace
}  // namespace Tav::Kel
