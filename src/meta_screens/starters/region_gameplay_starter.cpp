#include "meta_screens/starters/region_gameplay_starter.h"

#include "content/combat/effects.h"
#include "content/combat/missions.h"
#include "content/meta/progression.h"
#include "engine/system/preferences.h"
#include "meta_screens/missions_progression/battle_selection.h"
#include "meta_screens/starters/match_staging.h"
#include "meta_screens/starters/offline_gameplay_starter.h"
#include "rules/meta_models/bonus_models.h"
#include "rules/meta_models/matchmaking_models.h"
#include "sdk/store_page.h"
#include "shell/screens/generic_dialog.h"

namespace Tav::Kel {

namespace {

/// For the device, not for one player.
constexpr const char* RatingAskedKey = "rate me";

std::vector<const MissionRef*> MissionsLeftIn(const LastGameProgressState& run) {
    const std::vector<const MissionRef*>& all = Require(run.region).missions;
    return {run.mission ? std::ranges::find(all, run.mission) : all.begin(), all.end()};
}

bool IsTemporary(const SupplyRef* supply) {
    const EffectRef* effect = SupplyEffect(supply);
    return dynamic_cast<const InvulnerabilityEffectRef*>(effect) ||
           dynamic_cast<const HealEffectRef*>(effect);
}

LastGameProgressState LastGameProgressStateFactory(const RegionRef* regionRef, const MissionRef* mission,
                                                   const GameResultForPlayer& result, int regionBestBefore) {
    const GameStatisticsForPlayer& statistics = Require(result.statistics);
    LastGameProgressState state{.region = regionRef,
                                .mission = mission,
                                .perks = statistics.pickedUpSupplyList,
                                .actions = statistics.actions,
                                .health = statistics.health,
                                .reviveUsed = statistics.reviveUsed,
                                .regionBestBefore = regionBestBefore};
    std::erase_if(state.perks, &IsTemporary);
    return state;
}

/// None once the stage is lost or given up.
std::optional<LastGameProgressState> ProgressAfter(const RegionRef* region, const MissionRef* mission,
                                                   const GameResultForPlayer& own, int regionBestBefore) {
    if (own.place != 1 || own.outcome == RaceOutcome::Abandoned) return std::nullopt;
    return LastGameProgressStateFactory(region, mission, own, regionBestBefore);
}

/// What the run keeps after the stage, to be resumed from: none also once its last stage is won.
std::optional<LastGameProgressState> KeptAfter(const std::optional<LastGameProgressState>& progress,
                                               bool isLast) {
    return isLast ? std::nullopt : progress;
}

}  // namespace

RegionGameplayStarter::RegionGameplayStarter(Ptr<IMatchRunner> gamePlayStarter, Ptr<IMetaModel> metaModel,
                                             Ptr<MatchStaging> staging, ShowGameResultPve showGameplayResults,
                                             Ptr<IRootExceptionProcessor> rootExceptionProcessor,
                                             Ptr<ILastGameProgression> gameProgressionHolder,
                                             ShowGenericDialogViewModel showGenericDialog)
    : gamePlayStarter_(std::move(gamePlayStarter)),
      metaModel_(std::move(metaModel)),
      staging_(std::move(staging)),
      showGameplayResults_(std::move(showGameplayResults)),
      rootExceptionProcessor_(std::move(rootExceptionProcessor)),
      gameProgressionHolder_(std::move(gameProgressionHolder)),
      showGenericDialog_(std::move(showGenericDialog)) {}

void RegionGameplayStarter::Restore(LastGameProgressState progress) {
    progress.restored = true;
    Internal_Start(progress);
}

void RegionGameplayStarter::Internal_Start(const LastGameProgressState& parameters) {
    Supervise(Run(parameters), rootExceptionProcessor_).Forget();
}

Task<> RegionGameplayStarter::Run(LastGameProgressState run) {
    const RegionRef* region = run.region;
    if (!HasStageLeft(run)) {
        gameProgressionHolder_->SetProgress(std::nullopt);
        staging_->ShowReturnScreen(ReturnScreenAfterMission::MainMenu);
        co_return;
    }
    const std::vector<const MissionRef*> missions = MissionsLeftIn(run);
    // Read from the saved game before this run's first win is in it, and kept with the run: a resumed run
    // compares with the best from before it began, not with one that holds its own wins.
    const int bestBefore = run.regionBestBefore.value_or(BestStageInRegion(*region, metaModel_->missions()));

    staging_->EnterMatches();
    Result last;
    const MissionRef* lastMission = nullptr;
    bool isLosing = false;
    for (const MissionRef* mission : missions) {
        lastMission = mission;
        staging_->ShowLoading();
        const bool reviveAllowed = Require(mission).missionType == MissionType::Campaign;
        const bool isLast = mission == missions.back();
        // What the run becomes is noted before the stage's result is saved, and taken as soon as it is,
        // before anything waits: a game closed in between must neither play and pay this stage again nor
        // offer a lost or finished run once more. The booster lasts the whole run, and is spent in the save
        // of the result that ends it. The stage that a resumed run had won saves nothing, so the run moves at
        // once; unless that ends the run with the booster on, whose end is then the one save noted for.
        const auto noteAhead = [holder = gameProgressionHolder_, staging = staging_, meta = metaModel_,
                                region, mission, bestBefore, isLast](const GameResultForPlayer& own) {
            const std::optional<LastGameProgressState> next =
                KeptAfter(ProgressAfter(region, mission, own, bestBefore), isLast);
            if (MatchmakingModel::Saves(own)) {
                holder->SetProgressOnceSaved(next);
            } else if (!next && meta->cva().IsActiveExtraDamage()) {
                holder->SetProgressOnceSaved(next, /*byTheBoostersEnd=*/true);
            } else {
                holder->SetProgress(next);
            }
            if (!next) staging->ConsumeBooster(own);
        };
        last = co_await gamePlayStarter_->RunAsync(MatchRequest::ForMission(*mission, reviveAllowed), run,
                                                   noteAhead);
        const std::optional<LastGameProgressState> next =
            ProgressAfter(region, mission, Require(last.gameResultForPlayer), bestBefore);
        gameProgressionHolder_->SetProgress(KeptAfter(next, isLast));
        isLosing = !next;
        if (next) {
            run = *next;
        }

        staging_->ShowLoading();
        co_await Tasks::Delay(TimeSpan::FromSeconds(1));
        if (isLosing) {
            break;
        }
    }

    if (!isLosing) {
        co_await AskForRatingOnce();
    }
    staging_->LeaveMatches();

    if (last.gameResultForPlayer->outcome != RaceOutcome::Abandoned) {
        last.regionBestBefore = bestBefore;
        const GamePlayResultRequest request =
            co_await showGameplayResults_(region, lastMission, last, false, {});
        if (request == GamePlayResultRequest::RetryMission) {
            Start(region);
            co_return;
        }
    }
    staging_->ShowReturnScreen(isLosing ? lastMission->returnScreenLose : lastMission->returnScreenWin);
}

Task<> RegionGameplayStarter::AskForRatingOnce() {
    if (Preferences::HasKey(RatingAskedKey)) {
        return Tasks::Completed();
    }
    Preferences::SetInt(RatingAskedKey, 1);

    const CancellationTokenSource prompt;
    const auto configure = [prompt](GenericDialogViewModel& dialog) {
        dialog.SetHeader(LocalizedStringId("LID_RATE_IN_STORE"));
        dialog.SetBody(LocalizedStringId("LID_RATE_IN_STORE_TEXT"));
        dialog.EnableDefaultCloseButton({}, true);
        dialog.AddButtonText()
            .SetText(LocalizedStringId("LID_BUTTON_GO_TO_STORE"))
            .SetAction([prompt, close = dialog.close] {
                OpenStorePage();
                close.Execute();
                prompt.Cancel();
            });
    };
    return showGenericDialog_(configure, prompt.token());
}

}  // namespace Tav::Kel
