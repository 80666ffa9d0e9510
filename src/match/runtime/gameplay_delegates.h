// The operations that a match scope hands out, and what the match asks of the views and the HUD above it.
#pragma once

#include "foundation/di/delegate.h"
#include "runtime/base/disposable.h"
#include "runtime/math/vector.h"
#include "runtime/tasks/task.h"

namespace Tav::Kel {

class IHUDPresenter;
class IRootDialogViewModel;

/// The rewarded video that pays for a revive.
class IGamePlayAds : public virtual Object {
public:
    virtual bool IsAvailable() = 0;
    /// True when the video was watched.
    virtual Task<bool> Show() = 0;
};

// Provided by the match.

/// Ends the match in the next frame, with its failure if it has one and else with the results known so far.
struct ExitFromGame : Delegate<void()> {
    using Delegate::Delegate;
};

struct ShowFatalError : Delegate<void(Ptr<const Exception>)> {
    using Delegate::Delegate;
};

/// Stops the clock of a mission after `delay` seconds, until the result is disposed. Stops may overlap.
struct GamePlayPauseFactory : Delegate<Disposable(float delay)> {
    using Delegate::Delegate;
};

/// Shows the pause menu until it closes; does nothing while it is open.
struct GamePlayPauseViewModelFactory : Delegate<Task<>(bool isReplay, CancellationToken)> {
    using Delegate::Delegate;
};

/// True when the player chose to revive.
struct ShowGamePlayReviveDialog : Delegate<Task<bool>(CancellationToken)> {
    using Delegate::Delegate;
};

/// A point of the scene on the canvas, measured from the canvas's centre.
struct WorldToUIPoint : Delegate<Vector3(Vector3 position)> {
    using Delegate::Delegate;
};

struct EnableCheatForGamePlay : Delegate<void()> {
    using Delegate::Delegate;
};

// Provided by the layers above. The play flow calls the first six once each, in this order, which is thereby
// the order in which those who watch the world hear of a step.

struct StartMatchCamera : Delegate<void()> {
    using Delegate::Delegate;
};

/// Units, pets and effects.
struct StartUnitViews : Delegate<void()> {
    using Delegate::Delegate;
};

/// Supply drops and stars.
struct StartPickupViews : Delegate<void()> {
    using Delegate::Delegate;
};

/// Starts whatever calls `ExitFromGame` once the match is over.
struct StartEndGameController : Delegate<void()> {
    using Delegate::Delegate;
};

struct StartPostProcessing : Delegate<void()> {
    using Delegate::Delegate;
};

/// Shows the HUD until the result is disposed. `hud` receives its face to the mission script.
struct ShowGamePlayMenu : Delegate<Disposable(Ptr<IHUDPresenter>& hud)> {
    using Delegate::Delegate;
};

/// The caller shows the dialog and disposes it.
struct PauseDialogFactory : Delegate<Ptr<IRootDialogViewModel>(bool isReplay)> {
    using Delegate::Delegate;
};

/// Likewise. The dialog gives its answer to `revived`.
struct ReviveDialogFactory : Delegate<Ptr<IRootDialogViewModel>(TaskCompletionSource<bool> revived)> {
    using Delegate::Delegate;
};

}  // namespace Tav::Kel
