// Makes the HUD's view models bindable, and its views known to the template loader.
#pragma once

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

void RegisterHudTypes(TypeRegistry& types);

}  // namespace Tav::Kel
