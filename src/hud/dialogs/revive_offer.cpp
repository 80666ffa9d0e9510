/*
 * Lets a countdown, a purchase, a video and the closing of the dialog compete for one task result,
 * and adapts the video service to the dialog. The constructor wires the commands, and most
 * outcomes go through `Answer`, which settles the result and then closes. Closing by itself
 * declines, so that order matters. The number of premium revives is read once, at construction,
 * and both the labels and the purchase rely on that reading.
 */
#include "hud/dialogs/revive_offer.h"

#include "content/combat/vehicles.h"
#include "content/meta/config.h"
#include "engine/system/time.h"
#include "rules/meta_models/bonus_models.h"
#include "rules/meta_models/meta_model.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/format.h"
#include "runtime/reflection/facets.h"
#include "runtime/reflection/type_registry.h"
#include "widgets/selection/selection_pipelines.h"

namespace Tav::Kel {

GamePlayReviveDialogViewModel::GamePlayReviveDialogViewModel(Ptr<IGamePlayAds> gameGamePlayAds,
                                                             const InitialRef& initialRef,
                                                             Ptr<PlayRules> playRules,
                                                             IItemViewModelFactory& itemViewModelFactory,
                                                             TaskCompletionSource<bool> result)
    : result_(std::move(result)), secondsLeft_(Require(initialRef.tanksConfigRef).reviveTime) {
    // Rounded up, so 2.3 seconds left shows "3", and values below zero show "0". The value changes
    // with the frames, but the text is passed on only when it differs.
    timer = secondsLeft_.Select([](float seconds) { return ToText(std::max(Mathf::CeilToInt(seconds), 0)); })
                .DistinctUntilChanged();
    Observables::EveryUpdate().TakeUntil(watchAds).Subscribe(*this, [this] { CountDown(); });

    const DateTime now = playRules->timeContext->utcTime();
    // Without a mode there are no premium revives. A count above zero therefore also proves that
    // `mode` was there, which the purchase below relies on.
    const int premiumRevives =
        playRules->gameState.mode ? playRules->gameState.mode->RevivesAvailable(now) : 0;
    premiumReviveAvailable = Observables::Return(premiumRevives > 0);
    reviveCountLabel = Observables::Return(Format("Revive {0}/5", premiumRevives));

    const EntityRefId gems("hc");
    const Ptr<IItemViewModel> cost = itemViewModelFactory.Create(gems);
    cost->SetCount(Observables::Return(reviveCostHC));
    cost->SetTotalCount(Observables::Return(reviveCostHC));
    price = AddTo(ToDisposableSelectionCollection(std::vector{cost}, std::identity()), *this);

    // A constant, settled from the stock at construction. It does not follow later changes to the
    // inventory.
    buy = ReactiveCommand<>(
        Observables::Return(premiumRevives > 0 || playRules->inventory.CanTake(gems, reviveCostHC)));
    buy.Subscribe(*this, [=, this] {
        // Keeps a press after the dialog was answered from spending a second time.
        if (result_.task().IsCompleted()) return;
        // Premium revives go first, and gems are taken only when there were none. `now` is the
        // moment at which the revives were counted.
        if (premiumRevives > 0) {
            playRules->gameState.mode->ConsumeRevive(now);
        } else {
            playRules->inventory.Take(gems, reviveCostHC);
        }
        // Saved before the answer, so the waiting code hears of the revive after the payment has
        // been handed over for saving.
        playRules->serialization.SaveGameState(playRules->gameState);
        Answer(true);
    });

    // The flag is set before the video starts. From then on closing no longer declines, and the
    // result is left to the video's outcome.
    const auto showVideo = [this, gameGamePlayAds] {
        isVideoRunning_ = true;
        return Observables::FromTask(gameGamePlayAds->Show());
    };
    // An unwatched video declines the revive, as the countdown is not resumed. `Switch` drops the
    // outcome of an earlier video if another is started.
    watchAds.Select(showVideo).Switch().Subscribe(*this, [this](bool wasWatched) { Answer(wasWatched); });
    skip.Subscribe(*this, [this] { Answer(false); });
    close.Subscribe(*this, [this] {
        if (!isVideoRunning_) result_.TrySetResult(false);
    });
}

// With a revive time of 5, the answer comes once 6 seconds have passed.
void GamePlayReviveDialogViewModel::CountDown() {
    secondsLeft_.SetValue(secondsLeft_.Value() - Time::unscaledDeltaTime());
    // Zero is shown for a second too.
    if (secondsLeft_.Value() <= -1) Answer(false);
}

// The result must be set before `close` runs, because the close handler would otherwise settle it
// as declined.
void GamePlayReviveDialogViewModel::Answer(bool revives) {
    result_.TrySetResult(revives);
    close.Execute();
}

bool GamePlayReviveAds::IsAvailable() {
    return videoLoader_->IsAvailable() && !videoLoader_->IsCapped(placement_.ID());
}

// Reads the meta model at the moment of the call, so one must be present by then.
Task<bool> GamePlayReviveAds::Show() {
    return meta_.Value()->cva().ShowCva(placement_);
}

void RegisterReviveOffer(TypeRegistry& types) {
    using Dialog = GamePlayReviveDialogViewModel;
    types.Class<Dialog, IRootDialogViewModel>("GamePlayReviveDialogViewModel")
        .Member<&Dialog::skip>("skip")
        .Member<&Dialog::buy>("buy")
        .Member<&Dialog::watchAds>("watchAds")
        .Member<&Dialog::timer>("timer")
        .Member<&Dialog::price>("price")
        .Member<&Dialog::premiumReviveAvailable>("premiumReviveAvailable")
        .Member<&Dialog::reviveCountLabel>("reviveCountLabel");
}

}  // namespace Tav::Kel
