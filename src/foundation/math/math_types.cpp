/*
 * Registers the vector and quaternion types with reflection, pairing each component with a name.
 */
#include "foundation/math/math_types.h"

#include "foundation/math/uquaternion.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

void RegisterEngineLessTypes(TypeRegistry& types) {
    // The registered names have an EngineLess part that the C++ namespace of these types lacks, so
    // neither can be derived from the other.
    types.Class<UVector2>("Tav.EngineLess.UVector2").Member<&UVector2::x>("x").Member<&UVector2::y>("y");
    types.Class<UVector3>("Tav.EngineLess.UVector3")
        .Member<&UVector3::x>("x")
        .Member<&UVector3::y>("y")
        .Member<&UVector3::z>("z");
    types.Class<UQuaternion>("Tav.EngineLess.UQuaternion")
        .Member<&UQuaternion::x>("x")
        .Member<&UQuaternion::y>("y")
        .Member<&UQuaternion::z>("z")
        .Member<&UQuaternion::w>("w");
}

}  // namespace Tav
