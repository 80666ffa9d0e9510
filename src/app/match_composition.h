// The match scope: the match's own objects, joined with its views and its HUD. Each is made at its first use,
// and they are disposed in the order in which they are registered.
#pragma once

namespace Tav {
class IScopeConfiguration;
}

namespace Tav::Kel {

namespace GameplayRegistrator {

/// Called once for a match factory; the scopes get the `GameplayServices` as context objects.
void RegisterGameplay(IScopeConfiguration& gameplayScope);

}  // namespace GameplayRegistrator

namespace GameplayRegistrator_Tanks {

/// The HUD's model and the factories of its view models. Part of `RegisterGameplay`.
void Register(IScopeConfiguration& gameplayScope);

}  // namespace GameplayRegistrator_Tanks

}  // namespace Tav::Kel
