#include "playtest/fighter.h"
#include "foundation/di/container.h"
#include "runtime/reactive/observable.h"
#include "support/app/game_test.h"

namespace Tav::Kel {
namespace {

namespace Match = GamePlayContainerForFlowScriptAccess;

using FighterTest = Testing::GameTest;

// A match that fails while it starts disposes its scope before the first turn.
TEST_F(FighterTest, AMatchThatEndsBeforeItsFirstTurnIsAFailureOfThePlaytest) {
    Launch();
    Container container;
    container.Scope("gameplayScope");
    Ptr<IScope> scope = container.OpenScope("gameplayScope");
    Match::SetDIScope(scope);
    const Disposable failure =
        Observables::Timer(TimeSpan::FromSeconds(0.05)).Subscribe([&scope] { scope = nullptr; });

    EXPECT_THAT([this] { Fight(*player, 10); },
                testing::ThrowsMessage<PlaytestFailure>(testing::HasSubstr("before it could be fought")));
}

}  // namespace
}  // namespace Tav::Kel
