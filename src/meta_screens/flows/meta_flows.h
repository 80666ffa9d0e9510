// The flows that lead from screen to screen, as registrations of the meta scope.
#pragma once

namespace Tav {
class IScopeConfiguration;
}

namespace Tav::Kel {

/// `StartMeta`: the tutorial for a player who has never finished a match, else the main menu.
void RegisterStartFlow(IScopeConfiguration& meta);

}  // namespace Tav::Kel
