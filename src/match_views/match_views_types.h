// Makes the components and settings of the match views readable from assets.
#pragma once

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

void RegisterMatchViewsTypes(TypeRegistry& types);

}  // namespace Tav::Kel
