// Makes the lists, tweens, layouts and graphics of this layer known to templates.
#pragma once

namespace Tav {

class TypeRegistry;

void RegisterWidgetTypes(TypeRegistry& types);

}  // namespace Tav
