// The real HUD over a shown match, wired as the game wires it. Binding it to a canvas is left to the caller.
#pragma once

#include "hud/hud_view_model.h"
#include "support/match_views/shown_match.h"

namespace Tav::Kel {

class ShownHud {
public:
    /// Makes the types that its assets need known; call it before the engine starts.
    static void RegisterTypes();

    ShownHud(ShownMatch& shown, const Ptr<ILocalization>& localization, const MissionRef* mission = nullptr);

    Ptr<IGameplayController> controller;
    Ptr<HUDModel> model;
    Ptr<HUDViewModel> viewModel;
    Ptr<HUDPresenter> presenter;
    int pauseCount = 0;

private:
    CompositeDisposable owned_;
};

}  // namespace Tav::Kel
