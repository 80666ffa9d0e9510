// Lets scene components, which no scope builds, reach the match that is open.
#pragma once

#include "match/runtime/world_property.h"

namespace Tav {
class IScope;
class ISoundManager;
}  // namespace Tav

namespace Tav::Kel::GamePlayContainerForFlowScriptAccess {

/// Null between matches.
Ptr<IScope> DIScope();
void SetDIScope(const Ptr<IScope>& scope);
bool IsReady();

/// Both throw unless `IsReady`.
ReadOnlyWorldProperty World();
Ptr<ISoundManager> SoundManager();

}  // namespace Tav::Kel::GamePlayContainerForFlowScriptAccess
