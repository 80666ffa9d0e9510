// The wait before a rating match, and the list of past matches. No screen of the game opens either.
#pragma once

#include "binding/lists/selection_container.h"
#include "reference/entity_ref_id.h"
#include "rules/meta_models/meta_model.h"
#include "runtime/base/ordered_map.h"
#include "runtime/math/color.h"
#include "shell/meta_delegates.h"

namespace Tav {
class GameAnalytics;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class IMatchRunner;
class IRootExceptionProcessor;
class PlayRules;

/// Counts down and shows tips. It looks up the track that would be played, but starts no match.
class MatchmakingOfflineViewModel final : public WithCompositeDisposable {
public:
    /// The starter, the main menu and the dialogs are kept for a match that this screen would start.
    MatchmakingOfflineViewModel(const MetaProperty& metaModel, Ptr<IMatchRunner> gameplayStarter,
                                ShowMainMenu showMainMenu, ShowGenericDialogViewModel showGenericDialog,
                                Ptr<GameAnalytics> gameAnalytics,
                                Ptr<IRootExceptionProcessor> rootExceptionProcessor,
                                Ptr<IReference> reference, Ptr<PlayRules> rules);

    Observable<bool> debug = Observables::Return(false);
    ReactiveProperty<std::string> textHeader{"STARTING MATCH"};
    Observable<std::string> textDebugStatus = Observables::Return(std::string());
    Observable<std::string> textPlayersInRoom = Observables::Return(std::string());
    Observable<bool> cancellationAvailable = Observables::Return(false);
    ReactiveCommand<> onCancelPressed;
    std::string imageCup;
    Color glowColor;
    LocalizedStringId arenaName;
    Observable<int> playersConnected = Observables::Return(0);
    Observable<bool> isGameStarting = Observables::Return(false);
    ReactiveProperty<std::string> countDown;  ///< Empty in the last second.
    Subject<> doWaiting;                      ///< Once, after three seconds.
    ReactiveProperty<LocalizedStringId> textTip;

    /// No tip comes again until all have been shown.
    void OnNextTipClick() { RollTip(); }

private:
    void OnConstructed() override { Run().Forget(); }
    Task<> Run();
    void StartCountdown();
    void RollTip();

    Ptr<IMetaModel> meta_;
    Ptr<IMatchRunner> gameplayStarter_;
    ShowMainMenu showMainMenu_;
    ShowGenericDialogViewModel showGenericDialog_;
    Ptr<GameAnalytics> gameAnalytics_;
    Ptr<IRootExceptionProcessor> rootExceptionProcessor_;
    Ptr<IReference> reference_;
    Ptr<PlayRules> rules_;
    OrderedSet<EntityRefId> shownTips_;
};

class PlayerRaceHistoryRecordViewModel final : public WithCompositeDisposable {
public:
    explicit PlayerRaceHistoryRecordViewModel(std::string raceId) : raceId(std::move(raceId)) {}

    ReactiveProperty<bool> isLast;
    std::string raceId;

    Ptr<Object> content() const { return std::const_pointer_cast<Object>(shared_from_this()); }
};

struct PlayerRaceHistoryRecordViewModelFactory
    : Delegate<Ptr<PlayerRaceHistoryRecordViewModel>(std::string raceId)> {
    using Delegate::Delegate;
};

/// Selecting it fetches the results that are still missing.
class PlayerRaceHistoryViewModel final : public WithCompositeDisposable, public ISelectable {
public:
    PlayerRaceHistoryViewModel(const MetaProperty& meta,
                               const PlayerRaceHistoryRecordViewModelFactory& recordFactory,
                               const std::string& raceIdToScrollTo);

    LocalizedStringId name = "LID_PLAYER_RACE_HISTORY";
    /// Newest first, without those whose result is overdue.
    DisposableSelectionCollectionModel<Ptr<PlayerRaceHistoryRecordViewModel>> records;
    Observable<bool> hasRecords;
    Observable<bool> isLoading;
    Observable<int> scrollIndex;  ///< A frame after each load.
};

void RegisterRatingScreens(TypeRegistry& types);

}  // namespace Tav::Kel
