/*
 * Keeps a weak reference to one scope and resolves the world and the sound manager from it anew on
 * each call.
 */
#include "match/scripting/flow_script_access.h"

#include "foundation/di/scope.h"
#include "services/sound/sound_manager.h"

namespace Tav::Kel::GamePlayContainerForFlowScriptAccess {

namespace {

// Weak, so that it does not prolong the scope's life; once the scope dies, this reads as null by
// itself.
WeakPtr<IScope> openScope;

}  // namespace

Ptr<IScope> DIScope() {
    return openScope.lock();
}

void SetDIScope(const Ptr<IScope>& scope) {
    openScope = scope;
}

bool IsReady() {
    return !openScope.expired();
}

ReadOnlyWorldProperty World() {
    return Require(DIScope().get()).Resolve<ReadOnlyWorldProperty>();
}

Ptr<ISoundManager> SoundManager() {
    return Require(DIScope().get()).Resolve<ISoundManager>();
}

}  // namespace Tav::Kel::GamePlayContainerForFlowScriptAccess
