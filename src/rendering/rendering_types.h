// Makes every rendering component and asset readable from XML. The engine's own types must be registered too.
#pragma once

namespace Tav {

class TypeRegistry;

void RegisterRenderingTypes(TypeRegistry& types);

}  // namespace Tav
