// What happens to a node, as streams, and subscriptions that end with it. None of the streams replays, and
// all of them complete when the node is destroyed.
#pragma once

#include "engine/scene/component.h"
#include "runtime/base/disposable.h"
#include "runtime/reactive/observable.h"

namespace Tav {

/// The node became active in the hierarchy; its components are enabled already.
Observable<Unit> WhenEnabled(SceneNode& node);
/// The node stopped being active in the hierarchy, also on its way to destruction.
Observable<Unit> WhenDisabled(SceneNode& node);
/// Fires for a node that was never active too. Handles to the node still work.
Observable<Unit> WhenDestroyed(SceneNode& node);

/// Disposes `disposable` when the node is destroyed, or at once if it has been.
void AddTo(Disposable disposable, SceneNode& node);
/// Disposes `disposable` when the component is destroyed, alone or with its node.
void AddTo(Disposable disposable, Component& component);

}  // namespace Tav
