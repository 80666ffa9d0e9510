// Builds one match at a time, each in a fresh scope, so that no object of a match survives into the next.
#pragma once

#include <functional>

#include "foundation/di/container.h"
#include "match/runtime/gameplay.h"
#include "match/runtime/gameplay_services.h"

namespace Tav::Kel {

class INetContext;

/// Makes the handle of a match, which disposes `disposalList`.
struct GameplayFactory : Delegate<Ptr<Gameplay>(Disposable disposalList)> {
    using Delegate::Delegate;
};

class GameplayFactoryAsync final : public IDisposable {
public:
    /// `registerGameplay` fills the match scope's registrations, once. The game passes
    /// `GameplayRegistrator::RegisterGameplay` of app/match_composition.h.
    GameplayFactoryAsync(GameplayServices services,
                         const std::function<void(IScopeConfiguration&)>& registerGameplay);

    /// Loads the scenes and opens the scope; the match does not run yet. Fails from the moment another load
    /// starts until that load fails or its match is disposed.
    Task<Ptr<Gameplay>> LoadGameplay(GameplayStartupParameters parameters,
                                     Ptr<INetContext> netContext = nullptr);

    /// Disposes the current match, if there is one.
    void Dispose() override;

private:
    GameplayServices services_;
    Container container_;
    bool isLoading_ = false;
    Ptr<Gameplay> currentGameplay_;
};

}  // namespace Tav::Kel
