// Makes the simulation's vectors known to reflection, each as an object of its components.
#pragma once

namespace Tav {

class TypeRegistry;

void RegisterEngineLessTypes(TypeRegistry& types);

}  // namespace Tav
