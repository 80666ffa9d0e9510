// The way from the standings of a match to whoever awaits its end.
#pragma once

#include <exception>
#include <optional>

#include "match/runtime/gameplay.h"
#include "match/runtime/world_property.h"

namespace Tav::Kel {

class IGameResultForPlayerProvider;

class IGameplayResultsHolder : public virtual Object {
public:
    virtual ReadOnlyReactiveProperty<GameResults> gameResults() const = 0;
    virtual GameplayResult GetGameplayResult() = 0;
};

/// Keeps the latest result of each participant, with its outcome filled in.
class GameplayResultsHolder final : public WithCompositeDisposable, public IGameplayResultsHolder {
public:
    GameplayResultsHolder(ReadOnlyWorldProperty world, Ptr<IGameResultForPlayerProvider> provider);

    ReadOnlyReactiveProperty<GameResults> gameResults() const override { return gameResults_; }
    GameplayResult GetGameplayResult() override;

    void PushGameResultsForPlayer(const Ptr<GameResultForPlayer>& newResult);
    void SetOutcome(GameResultForPlayer& results) const;

private:
    ReadOnlyWorldProperty world_;
    Ptr<IGameResultForPlayerProvider> provider_;
    ReactiveProperty<GameResults> gameResults_;
};

/// The slot between the end of a match and those who wait for it. A failure wins over a result.
class GameResultAwaiter final : public virtual Object {
public:
    void SetGamePlayResult(GameplayResult gamePlayResult) { gamePlayResult_ = std::move(gamePlayResult); }
    void SetException(Ptr<const Exception> exception) { exception_ = std::move(exception); }

    /// Looks once a frame, from the next frame on. Fails with a `GameplayException`.
    Task<GameplayResult> WaitForGameResult();

private:
    std::optional<GameplayResult> gamePlayResult_;
    Ptr<const Exception> exception_;
};

class IGameSuspendResumeHandler : public virtual Object {
public:
    /// The whole seconds that the application spent in the background, each time it returns.
    virtual Observable<int64_t> resume() const = 0;
};

class GameSuspendResumeHandler final : public WithCompositeDisposable, public IGameSuspendResumeHandler {
public:
    GameSuspendResumeHandler();

    Observable<int64_t> resume() const override { return resume_; }

private:
    void OnApplicationPause(bool paused);

    Subject<int64_t> resume_;
    DateTime suspendTime_;
};

}  // namespace Tav::Kel
