/*
 * Drives a simulated wait for a match and a history of past races. The wait screen fills in the
 * arena, starts its timers and picks a tip in the constructor, and then runs a delayed track
 * lookup on its own, with failures sent to the exception processor. The history derives its
 * records from the meta model, so a changed model yields a new list of race ids. Its last-row
 * marks, loading flag and scroll position follow from that list and that model.
 */
#include "meta_screens/missions_progression/rating_screens.h"

#include "content/combat/missions.h"
#include "content/meta/matchmaking.h"
#include "content/meta/progression.h"
#include "engine/system/time.h"
#include "match/runtime/gameplay.h"
#include "reference/reference.h"
#include "rendering/model_viewer/color_ext.h"
#include "rules/meta_models/matchmaking_models.h"
#include "rules/meta_models/player_model.h"
#include "rules/rules/play_rules.h"
#include "rules/rules/random_helper.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "services/analytics/game_analytics.h"
#include "shell/errors/exception_processor.h"
#include "widgets/selection/selection_pipelines.h"

namespace Tav::Kel {
namespace {

// Used twice: as the delay before `doWaiting` fires, and as an addition to the countdown's total.
constexpr float ExtraWaitSeconds = 3;
constexpr double LookupDelaySeconds = 1.5;

// Reads the records from the model it is given and returns ids alone. The stable sort keeps
// records with equal creation times in their original order.
std::vector<std::string> RaceIdsNewestFirst(const Ptr<IMetaModel>& meta) {
    const PlayerModel& player = meta->player();
    std::vector<PlayerMatchRecord> matches = player.GetMatchRecords().ToList();
    std::ranges::stable_sort(matches, std::greater<>(), &PlayerMatchRecord::creationTime);
    std::vector<std::string> ids;
    for (const PlayerMatchRecord& match : matches) {
        // Leaves out a race whose time to wait for a result has run out.
        if (!player.AwaitMatchResultTimeHasExpired(match.raceId)) ids.push_back(match.raceId);
    }
    return ids;
}

}  // namespace

MatchmakingOfflineViewModel::MatchmakingOfflineViewModel(
    const MetaProperty& metaModel, Ptr<IMatchRunner> gameplayStarter, ShowMainMenu showMainMenu,
    ShowGenericDialogViewModel showGenericDialog, Ptr<GameAnalytics> gameAnalytics,
    Ptr<IRootExceptionProcessor> rootExceptionProcessor, Ptr<IReference> reference, Ptr<PlayRules> rules)
    : meta_(metaModel.Value()),
      gameplayStarter_(std::move(gameplayStarter)),
      showMainMenu_(std::move(showMainMenu)),
      showGenericDialog_(std::move(showGenericDialog)),
      gameAnalytics_(std::move(gameAnalytics)),
      rootExceptionProcessor_(std::move(rootExceptionProcessor)),
      reference_(std::move(reference)),
      rules_(std::move(rules)) {
    // The arena must exist before the screen is built, since its icon, colour and name are copied
    // here once and do not follow later changes of the model.
    const ArenaRef& arena = Require(meta_->arena().GetCurrentArenaRef());
    imageCup = arena.icon;
    glowColor = ColorExt::FromString(arena.color);
    arenaName = arena.locName;
    Observables::Timer(TimeSpan::FromSeconds(ExtraWaitSeconds)).Subscribe(*this, [this] {
        doWaiting.OnNext();
    });
    // Both calls read `reference_`, and the countdown also reads `meta_`, so they must come after
    // the members are set.
    StartCountdown();
    RollTip();
}

// Nothing awaits this task, so every failure has to be caught here. A `GameplayException` is
// passed on with `false` and anything else with `true`; the order of the handlers matters, as the
// general one would take both.
Task<> MatchmakingOfflineViewModel::Run() {
    try {
        gameAnalytics_->LogMatchmakingStart(*rules_);
        co_await Tasks::Delay(TimeSpan::FromSeconds(LookupDelaySeconds));
        // The record found is not used; the line matters only for the exception that a failed
        // calculation or lookup raises.
        reference_->Get<TrackRef>(meta_->matchmaking().CheatCalculateTrackRef());
    } catch (const GameplayException&) {
        rootExceptionProcessor_->ProcessException(std::current_exception(), false);
    } catch (...) {
        rootExceptionProcessor_->ProcessException(std::current_exception(), true);
    }
}

void MatchmakingOfflineViewModel::StartCountdown() {
    std::vector<const MMBotDelayRef*> delays = reference_->GetAll<MMBotDelayRef>();
    std::ranges::stable_sort(delays, {}, &MMBotDelayRef::matchmakngRating);
    const int64_t rating = meta_->matchmaking().matchmakingScore();
    // Takes the lowest threshold strictly above the player's score: with thresholds of 100, 200
    // and 300, a score of 200 selects 300. The reference data must hold a row above any score a
    // player can reach.
    const MMBotDelayRef* delay = QueryWrapper::Wrap(delays).First(
        [rating](const MMBotDelayRef* each) { return each->matchmakngRating > rating; });

    const float total = static_cast<float>(delay->fakeTime) + ExtraWaitSeconds;
    // `elapsed` lives in the callback and grows by the frame time, which is why the lambda is
    // mutable. A `fakeTime` of 10 counts down from 13, and the text goes blank once less than one
    // second is left.
    Observables::EveryUpdate().Subscribe(*this, [this, total, elapsed = 0.0f]() mutable {
        elapsed += Time::deltaTime();
        countDown.SetValue(total - elapsed < 1 ? "" : Format("{0:0}", total - elapsed));
    });
}

void MatchmakingOfflineViewModel::RollTip() {
    const auto& tips = reference_->GetAll<MatchmakingTipsRef>();
    std::vector<const MatchmakingTipsRef*> candidates = tips;
    std::erase_if(candidates, [this](const MatchmakingTipsRef* tip) { return shownTips_.contains(tip->id); });
    // When every tip has been seen, a new round starts with the full list. With three tips the
    // fourth roll clears the set, so it may repeat the tip that was just on show.
    if (candidates.empty()) {
        shownTips_.clear();
        candidates = tips;
    }
    // The roll goes by each tip's weight. It needs at least one tip in the reference data, since
    // `Require` gets the result directly.
    const auto& tip =
        Require(DropRollExt::RollItem(candidates, Time::frameCount(), &MatchmakingTipsRef::weight));
    shownTips_.insert(tip.id);
    textTip.SetValue(tip.locName);
}

PlayerRaceHistoryViewModel::PlayerRaceHistoryViewModel(
    const MetaProperty& meta, const PlayerRaceHistoryRecordViewModelFactory& recordFactory,
    const std::string& raceIdToScrollTo) {
    // The model is read when the selection happens, not when the screen is built, so the update
    // goes to the current one.
    isSelected.Subscribe(*this, [meta](bool selected) {
        if (selected) meta.Value()->player().UpdateMatchRecords();
    });
    records = AddTo(ToDisposableSelectionCollection(meta.Select(&RaceIdsNewestFirst), recordFactory), *this);

    const Observable<int> counts = records.ObserveCountChanged(true);
    // Marks all rows again on each change of count, because a row that was last may no longer be.
    // Of three records only index 2 gets true.
    counts.Subscribe(*this, [this](int count) {
        for (int i = 0; i < count; ++i) records[i]->isLast.SetValue(i == count - 1);
    });
    hasRecords = counts.Select([](int count) { return count > 0; });
    isLoading =
        meta.Select([](const Ptr<IMetaModel>& model) { return model->player().isUpdatingMatchRecords; });

    // Searched once, at construction; later changes to the records do not move it. An id that is
    // not in the list gives -1, which the clamp below turns into 0, the newest record.
    const int position =
        FindIndex(records, [&](const auto& record) { return record->raceId == raceIdToScrollTo; });
    // `DistinctUntilChanged` keeps a model change that leaves the flag false from scrolling the
    // list again. Only a turn to false passes the filter.
    scrollIndex =
        isLoading.DistinctUntilChanged().Where(std::logical_not<>()).DelayFrame(1).Select([position] {
            return std::max(position, 0);
        });
}

// `OnNextTipClick` is registered as a method, so that it can be called by name like the fields are
// read.
void RegisterRatingScreens(TypeRegistry& types) {
    types.Class<MatchmakingOfflineViewModel>("MatchmakingOfflineViewModel")
        .Method<&MatchmakingOfflineViewModel::OnNextTipClick>("OnNextTipClick")
        .Member<&MatchmakingOfflineViewModel::debug>("debug")
        .Member<&MatchmakingOfflineViewModel::textHeader>("textHeader")
        .Member<&MatchmakingOfflineViewModel::textDebugStatus>("textDebugStatus")
        .Member<&MatchmakingOfflineViewModel::textPlayersInRoom>("textPlayersInRoom")
        .Member<&MatchmakingOfflineViewModel::cancellationAvailable>("cancellationAvailable")
        .Member<&MatchmakingOfflineViewModel::onCancelPressed>("onCancelPressed")
        .Member<&MatchmakingOfflineViewModel::imageCup>("imageCup")
        .Member<&MatchmakingOfflineViewModel::glowColor>("glowColor")
        .Member<&MatchmakingOfflineViewModel::arenaName>("arenaName")
        .Member<&MatchmakingOfflineViewModel::playersConnected>("playersConnected")
        .Member<&MatchmakingOfflineViewModel::isGameStarting>("isGameStarting")
        .Member<&MatchmakingOfflineViewModel::countDown>("countDown")
        .Member<&MatchmakingOfflineViewModel::doWaiting>("doWaiting")
        .Member<&MatchmakingOfflineViewModel::textTip>("textTip");
    // `content` is registered as a property because it is computed by a getter, which returns the
    // record itself.
    types.Class<PlayerRaceHistoryRecordViewModel>("PlayerRaceHistoryRecordViewModel")
        .Property<&PlayerRaceHistoryRecordViewModel::content>("content")
        .Member<&PlayerRaceHistoryRecordViewModel::isLast>("isLast")
        .Member<&PlayerRaceHistoryRecordViewModel::raceId>("raceId");
    types.Class<PlayerRaceHistoryViewModel, ISelectable>("PlayerRaceHistoryViewModel")
        .Member<&PlayerRaceHistoryViewModel::name>("name")
        .Member<&PlayerRaceHistoryViewModel::records>("records")
        .Member<&PlayerRaceHistoryViewModel::hasRecords>("hasRecords")
        .Member<&PlayerRaceHistoryViewModel::isLoading>("isLoading")
        .Member<&PlayerRaceHistoryViewModel::scrollIndex>("scrollIndex");
}

}  // namespace Tav::Kel
