// Makes the views, the bind components and the list and tooltip contracts known to templates.
#pragma once

namespace Tav {

class TypeRegistry;

void RegisterBindingTypes(TypeRegistry& types);

}  // namespace Tav
