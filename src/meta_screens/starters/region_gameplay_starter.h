// Plays the missions of a region one after another, carrying health, cards, the revive and lasting perks
// over. The run is saved as soon as each win is applied, and dropped as soon as it is lost or given up or its
// last stage is won; it stays saved when a failure or the end of the program interrupts it. Each start
// returns at its first wait, and no failure reaches the caller.
#pragma once

#include "meta_screens/starters/match_outcome.h"
#include "shell/meta_delegates.h"

namespace Tav::Kel {

class IMatchRunner;
class IMetaModel;
class IRootExceptionProcessor;
class MatchStaging;

class RegionGameplayStarter final : public virtual Object {
public:
    RegionGameplayStarter(Ptr<IMatchRunner> gamePlayStarter, Ptr<IMetaModel> metaModel,
                          Ptr<MatchStaging> staging, ShowGameResultPve showGameplayResults,
                          Ptr<IRootExceptionProcessor> rootExceptionProcessor,
                          Ptr<ILastGameProgression> gameProgressionHolder,
                          ShowGenericDialogViewModel showGenericDialog);

    void Start(const RegionRef* regionRef) { Internal_Start({.region = regionRef}); }
    /// Begins with the last mission that the run won. If the region no longer has it, or has no mission after
    /// it, drops the run and shows the main menu.
    void Restore(LastGameProgressState progress);

private:
    void Internal_Start(const LastGameProgressState& parameters);
    Task<> Run(LastGameProgressState run);
    Task<> AskForRatingOnce();

    Ptr<IMatchRunner> gamePlayStarter_;
    Ptr<IMetaModel> metaModel_;
    Ptr<MatchStaging> staging_;
    ShowGameResultPve showGameplayResults_;
    Ptr<IRootExceptionProcessor> rootExceptionProcessor_;
    Ptr<ILastGameProgression> gameProgressionHolder_;
    ShowGenericDialogViewModel showGenericDialog_;
};

}  // namespace Tav::Kel
