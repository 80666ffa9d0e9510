// Makes the view models and views of this directory known to the templates.
#pragma once

namespace Tav {
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

void RegisterShellStoreVehiclesTypes(TypeRegistry& types);

}  // namespace Tav::Kel
