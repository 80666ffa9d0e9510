// The half of the meta scope that the menus are made of: their services, view-model factories and flows.
#pragma once

namespace Tav {
class IScopeConfiguration;
}

namespace Tav::Kel {

void RegisterMenus(IScopeConfiguration& meta);

}  // namespace Tav::Kel
