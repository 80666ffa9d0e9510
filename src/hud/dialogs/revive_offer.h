// Offers the dead player a way back into the match: a premium revive, gems, or a video. The first answer
// holds, and closing the dialog declines.
#pragma once

#include "binding/lists/selection_collection.h"
#include "match/runtime/gameplay_delegates.h"
#include "services/wrappers/video.h"
#include "shell/item_view_model_contracts.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav::Kel {

class IMetaModel;
class PlayRules;
struct InitialRef;

class GamePlayReviveDialogViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    static constexpr int64_t reviveCostHC = 25;

    GamePlayReviveDialogViewModel(Ptr<IGamePlayAds> gameGamePlayAds, const InitialRef& initialRef,
                                  Ptr<PlayRules> playRules, IItemViewModelFactory& itemViewModelFactory,
                                  TaskCompletionSource<bool> result);

    ReactiveCommand<> skip;
    ReactiveCommand<> buy;          ///< Cannot execute without a premium revive or the gems.
    ReactiveCommand<> watchAds;     ///< Stops the countdown for good.
    Observable<std::string> timer;  ///< Real time: the match clock is stopped meanwhile.
    DisposableSelectionCollectionModel<Ptr<IItemViewModel>> price;
    Observable<bool> premiumReviveAvailable;
    Observable<std::string> reviveCountLabel;

private:
    void CountDown();
    void Answer(bool revives);

    TaskCompletionSource<bool> result_;
    ReactiveProperty<float> secondsLeft_;
    bool isVideoRunning_ = false;
};

class GamePlayReviveAds final : public IGamePlayAds {
public:
    GamePlayReviveAds(ReadOnlyReactiveProperty<Ptr<IMetaModel>> meta, Ptr<IVideoLoader> videoLoader)
        : meta_(std::move(meta)), videoLoader_(std::move(videoLoader)) {}

    bool IsAvailable() override;
    Task<bool> Show() override;

private:
    ReadOnlyReactiveProperty<Ptr<IMetaModel>> meta_;
    Ptr<IVideoLoader> videoLoader_;
    AdsPlacementsRevive placement_;
};

/// A video that is always there, and watched at once.
class GamePlayReviveAdsMock final : public IGamePlayAds {
public:
    bool IsAvailable() override { return true; }
    Task<bool> Show() override { co_return true; }
};

void RegisterReviveOffer(TypeRegistry& types);

}  // namespace Tav::Kel
