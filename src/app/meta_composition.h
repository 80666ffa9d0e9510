// The meta scope: the rules over the loaded saved game, their models, the match starters, and every screen's
// factory and flow. Each is made at its first use, and ends with the next soft restart.
#pragma once

namespace Tav {
class IScopeConfiguration;
}

namespace Tav::Kel::MetaRegistrator {

/// Called once for a run of the game; the scopes get the `RootServices` as context objects.
void RegisterMeta(IScopeConfiguration& meta);

}  // namespace Tav::Kel::MetaRegistrator
