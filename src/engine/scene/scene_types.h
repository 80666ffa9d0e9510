// The registered types of the scene, the resources, the colliders and the system.
#pragma once

namespace Tav {

class TypeRegistry;

void RegisterSceneTypes(TypeRegistry& types);

}  // namespace Tav
