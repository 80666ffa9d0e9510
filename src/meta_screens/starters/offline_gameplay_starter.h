// Turns a choice in the menus into one match against bots, and its outcome into a change of the saved game.
// It shows no screen of its own.
#pragma once

#include "meta_screens/starters/startup_parameters_factory.h"

namespace Tav {
class GameAnalytics;
}

namespace Tav::Kel {

class GameplayFactoryAsync;
class IRootExceptionProcessor;
class IUIPostEffect;
class PlayRules;

/// Hears the player's result, as the rules worked it out, just before it is applied and saved: what must go
/// with that save is written ahead of it.
using BeforeSavingResult = std::function<void(const GameResultForPlayer& result)>;

class IMatchRunner : public virtual Object {
public:
    /// The result is saved, and the match disposed, when this completes. A match that fails changes nothing.
    virtual Task<Result> RunAsync(MatchRequest request, std::optional<LastGameProgressState> overrides,
                                  BeforeSavingResult beforeSaving = nullptr) = 0;
};

class OfflineGameplayStarter final : public IMatchRunner {
public:
    OfflineGameplayStarter(Ptr<IMetaModel> metaModel, Ptr<PlayRules> playRules,
                           Ptr<GameplayFactoryAsync> gameplayFactoryAsync,
                           ShowEndGameDefaultFlow showEndGameFlow, Ptr<IUIPostEffect> uiPostEffect,
                           Ptr<IRootExceptionProcessor> rootExceptionProcessor,
                           GetRoadGraphForTrackRef roadGraphFactory, Ptr<GameAnalytics> analytics,
                           Ptr<TanksData> tankData);

    Task<Result> RunAsync(MatchRequest request, std::optional<LastGameProgressState> overrides,
                          BeforeSavingResult beforeSaving = nullptr) override;

    /// One match without a revive, and then the default end-of-match flow.
    void Start(const MissionRef* missionRef, int teamSize, int teamCount, bool useBots);

private:
    Task<> RunToTheEnd(MatchRequest request);
    Ptr<GameResultForPlayer> TransformAndApplyEndGameResult(const GameplayStartupParameters& parameters,
                                                            GameplayResult& gameResult,
                                                            const BeforeSavingResult& beforeSaving) const;
    void LogMatchEnded(const MissionRef* missionRef, const GameResultForPlayer& result) const;

    Ptr<IMetaModel> metaModel_;
    Ptr<PlayRules> playRules_;
    Ptr<GameplayFactoryAsync> gameplayFactoryAsync_;
    ShowEndGameDefaultFlow showEndGameFlow_;
    Ptr<IUIPostEffect> uiPostEffect_;
    Ptr<IRootExceptionProcessor> rootExceptionProcessor_;
    Ptr<GameAnalytics> analytics_;
    StartupParametersFactory parametersFactory_;
};

/// Waits for a run of matches. A failure inside a match, which the player has been shown already, restarts
/// the meta game; any other ends in the fatal-error dialog.
Task<> Supervise(Task<> run, Ptr<IRootExceptionProcessor> exceptionProcessor);

}  // namespace Tav::Kel
