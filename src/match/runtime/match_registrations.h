// The match scope's registrations that need neither views nor HUD. A scope disposes in the order of
// registration, so they come in three groups, between which the application puts its own. With the second
// half of gameplay_delegates.h and an `IHUDControls` added, they make a whole match.
#pragma once

namespace Tav {
class IScopeConfiguration;
}

namespace Tav::Kel::MatchRegistrations {

/// The handle, the play flow and its exit, the clock and the command sink.
void RegisterPlay(IScopeConfiguration& scope);
/// The simulation, its loop, the world properties and the results.
void RegisterWorld(IScopeConfiguration& scope);
/// The fatal error, pausing, reviving and the tutorial.
void RegisterInterruptions(IScopeConfiguration& scope);

}  // namespace Tav::Kel::MatchRegistrations
