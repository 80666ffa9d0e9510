// Everything that this layer and the ones of the outside services make known to reflection.
#pragma once

namespace Tav {

class TypeRegistry;

void RegisterServicesTypes(TypeRegistry& types);

}  // namespace Tav
