// The flows that show results and announcements, as registrations of the meta scope.
#pragma once

namespace Tav {
class IScopeConfiguration;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

/// `ShowGameResultPve`, `ShowGameResult`, `ShowEndGameDefaultFlow`, `ShowContentUnlocked`,
/// `HandleSupplyUnlock` and `UnlockNewTrialModeControllerFactory`. A result screen that closes without a
/// choice answers `ExitToMenu`.
void RegisterResultFlows(IScopeConfiguration& meta);

/// The view models and views of these screens.
void RegisterResultTypes(TypeRegistry& types);

}  // namespace Tav::Kel
