/*
 * Plays one match and books its outcome. RunAsync builds the start parameters, loads the match,
 * waits until it has been played, passes the player's record through the rules and only then
 * applies it to the meta model. Start takes the same path for a caller that does not wait:
 * RunToTheEnd adds the end-of-match flow, and Supervise sends failures to the exception processor.
 * The order in RunAsync matters, since an exception from loading or playing leaves before a result
 * is applied, and the screenshot has to come before the match is disposed.
 */
#include "meta_screens/starters/offline_gameplay_starter.h"

#include "content/combat/missions.h"
#include "engine/graphics/graphics.h"
#include "engine/resources/resources.h"
#include "match/runtime/gameplay_factory.h"
#include "rules/meta_models/matchmaking_models.h"
#include "rules/meta_models/meta_model.h"
#include "rules/rules/play_rules.h"
#include "services/analytics/game_analytics.h"
#include "shell/errors/exception_processor.h"
#include "shell/screens/root_view_model.h"

namespace Tav::Kel {

// Both parameters are held by value, since a caller that forgets the task, as Start does, leaves
// it to this coroutine to keep the run and the processor alive.
Task<> Supervise(Task<> run, Ptr<IRootExceptionProcessor> exceptionProcessor) {
    try {
        co_await run;
    } catch (const GameplayException&) {
        exceptionProcessor->ProcessException(std::current_exception(), false);
    } catch (...) {
        exceptionProcessor->ProcessException(std::current_exception(), true);
    }
}

// parametersFactory_ gets the member metaModel_, as the parameter has been moved from by then.
// This relies on metaModel_ being declared ahead of it in the class.
OfflineGameplayStarter::OfflineGameplayStarter(Ptr<IMetaModel> metaModel, Ptr<PlayRules> playRules,
                                               Ptr<GameplayFactoryAsync> gameplayFactoryAsync,
                                               ShowEndGameDefaultFlow showEndGameFlow,
                                               Ptr<IUIPostEffect> uiPostEffect,
                                               Ptr<IRootExceptionProcessor> rootExceptionProcessor,
                                               GetRoadGraphForTrackRef roadGraphFactory,
                                               Ptr<GameAnalytics> analytics, Ptr<TanksData> tankData)
    : metaModel_(std::move(metaModel)),
      playRules_(std::move(playRules)),
      gameplayFactoryAsync_(std::move(gameplayFactoryAsync)),
      showEndGameFlow_(std::move(showEndGameFlow)),
      uiPostEffect_(std::move(uiPostEffect)),
      rootExceptionProcessor_(std::move(rootExceptionProcessor)),
      analytics_(std::move(analytics)),
      parametersFactory_(metaModel_, std::move(roadGraphFactory), std::move(tankData)) {}

Task<Result> OfflineGameplayStarter::RunAsync(MatchRequest request,
                                              std::optional<LastGameProgressState> overrides,
                                              BeforeSavingResult beforeSaving) {
    Result result;
    result.gameplayParams = parametersFactory_.GamePlayStartupParametersFactory(request);
    // Carrying over edits participant 0, so it has to follow the factory, which creates that
    // entry.
    if (overrides) {
        StartupParametersFactory::CarryOver(*overrides, result.gameplayParams);
    }

    uiPostEffect_->DisableUIPostEffect();
    const Ptr<Gameplay> gameplay = co_await gameplayFactoryAsync_->LoadGameplay(result.gameplayParams);
    const Disposable disposal = MakeDisposable([gameplay] { gameplay->Dispose(); });
    co_await Resources::UnloadUnusedAsync();
    analytics_->LogMatchStarted(*playRules_, request.missionRef);
    result.gameResult = co_await gameplay->Play();

    // This also replaces the player's record inside result.gameResult, so the end-of-match flow
    // gets the figures that were applied, not the raw ones from the match.
    result.gameResultForPlayer =
        TransformAndApplyEndGameResult(result.gameplayParams, result.gameResult, beforeSaving);
    uiPostEffect_->EnableUIPostEffect();
    LogMatchEnded(request.missionRef, *result.gameResultForPlayer);
    result.texture = Graphics::CaptureScreenshot();
    gameplay->Dispose();
    co_return result;
}

void OfflineGameplayStarter::Start(const MissionRef* missionRef, int teamSize, int teamCount, bool useBots) {
    const MatchRequest request{missionRef, Require(missionRef).trackRef, teamSize, teamCount, useBots, false};
    Supervise(RunToTheEnd(request), rootExceptionProcessor_).Forget();
}

// The request is copied into the coroutine, because the local one in Start is gone once the first
// wait returns control.
Task<> OfflineGameplayStarter::RunToTheEnd(MatchRequest request) {
    const Result result = co_await RunAsync(request, std::nullopt);
    showEndGameFlow_(result.gameplayParams, result.gameResult);
}

Ptr<GameResultForPlayer> OfflineGameplayStarter::TransformAndApplyEndGameResult(
    const GameplayStartupParameters& parameters, GameplayResult& gameResult,
    const BeforeSavingResult& beforeSaving) const {
    const SimulationParameters& simulation = parameters.simulationParameters;
    std::vector<int64_t> allMMR;
    for (const SimulationPlayerParameters& participant : simulation.players) {
        allMMR.push_back(participant.MMR);
    }
    const auto own = std::ranges::find_if(
        gameResult.resultRecords,
        [](const Ptr<GameResultForPlayer>& record) { return record && record->playerWorldIndex == 0; });
    if (own == gameResult.resultRecords.end()) {
        throw InvalidOperationException("The match ended without a result for the player");
    }

    // This refers into the record that *own holds, so it must not be used once *own has been
    // replaced below.
    const GameResultForPlayer& played = **own;
    const auto applied = Make<GameResultForPlayer>(playRules_->playerMatchmaking.CalculateGameResultForPlayer(
        simulation.missionRef, simulation.trackRef, "???", 0, played.place, played.stars, allMMR,
        played.statistics));
    applied->outcome = played.outcome;
    if (simulation.restored) {
        // A resumed region run opens with the stage that it had won, and been paid for, before it was cut
        // off.
        applied->rewardsRecieved = {};
    }
    *own = applied;
    // The hook gets the final record, with the rewards of a resumed stage already emptied.
    if (beforeSaving) beforeSaving(*applied);
    metaModel_->matchmaking().ApplyEndGameResults(*applied);
    return applied;
}

void OfflineGameplayStarter::LogMatchEnded(const MissionRef* missionRef,
                                           const GameResultForPlayer& result) const {
    using enum GameAnalyticsEndGameStatus;
    // Giving up outweighs the place: an abandoned match with place 1 is logged as Leave. Otherwise
    // place 1 gives Win and place 2 gives Lost.
    const auto status = result.outcome == RaceOutcome::Abandoned ? Leave : result.place == 1 ? Win : Lost;
    analytics_->LogMatchEnded(*playRules_, status, missionRef, result.stars);
}

}  // namespace Tav::Kel
