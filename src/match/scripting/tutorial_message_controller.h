// Greets the player in an Arc or Versus mission until they have finished one of that kind.
#pragma once

#include "match/runtime/gameplay_delegates.h"
#include "match/runtime/world_property.h"
#include "shell/meta_delegates.h"
#include "simulation/world/simulation_parameters.h"

namespace Tav {
class GameAnalytics;
}

namespace Tav::Kel {

class IHUDControls;
class PlayRules;

namespace TutorialMessageLids {

inline const LocalizedStringId ArcGreetingsHeader("LID_TUTORIAL_ARC_GREETINGS_HEADER");
inline const LocalizedStringId ArcGreetingsMessage("LID_TUTORIAL_ARC_GREETINGS_MESSAGE");
inline const LocalizedStringId ArcGreetingsSubmit("LID_TUTORIAL_ARC_GREETINGS_SUBMIT");
inline const LocalizedStringId VersusGreetingsHeader("LID_TUTORIAL_VERSUS_GREETINGS_HEADER");
inline const LocalizedStringId VersusGreetingsMessage("LID_TUTORIAL_VERSUS_GREETINGS_MESSAGE");
inline const LocalizedStringId VersusGreetingsSubmit("LID_TUTORIAL_VERSUS_GREETINGS_SUBMIT");

}  // namespace TutorialMessageLids

class TutorialMessageController final : public WithCompositeDisposable {
public:
    TutorialMessageController(SimulationParameters simulationParameters, GamePlayPauseFactory pauseFactory,
                              ShowGenericDialogViewModel showGenericPopup, Ptr<GameAnalytics> gameAnalytics,
                              Ptr<IHUDControls> hud, Ptr<PlayRules> rules);

    /// Returns at once. The greeting shows when the race has begun, and stops the match behind it.
    void RunAsync(const Observable<Ptr<IReadOnlyWorld>>& world, const CancellationToken& ct);

private:
    struct Greeting {
        LocalizedStringId header;
        LocalizedStringId message;
        LocalizedStringId submit;
        std::string kind;  ///< As the analytics call it.
    };

    Task<> GreetInArc(Observable<Ptr<IReadOnlyWorld>> world, CancellationToken ct);
    Task<> Greet(Greeting greeting, Observable<Ptr<IReadOnlyWorld>> world, CancellationToken ct);

    SimulationParameters simulationParameters_;
    GamePlayPauseFactory pauseFactory_;
    ShowGenericDialogViewModel showGenericPopup_;
    Ptr<GameAnalytics> gameAnalytics_;
    Ptr<IHUDControls> hud_;
    Ptr<PlayRules> rules_;
};

}  // namespace Tav::Kel
