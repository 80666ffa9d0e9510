// The game's own page in an application store.
#pragma once

namespace Tav {

/// Hands the page to the desktop. Where the settings name none, a dialog says so.
void OpenStorePage();

}  // namespace Tav
