// Makes the types of this layer known to the save file, the preferences, the templates and the view bindings.
#pragma once

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

void RegisterRulesTypes(TypeRegistry& types);

}  // namespace Tav::Kel
