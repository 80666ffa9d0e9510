// How the graphics part joins an engine.
#pragma once

namespace Tav {

class Engine;
class TypeRegistry;

void RegisterGraphicsTypes(TypeRegistry& types);
/// Opens the device and registers the loaders of shaders, materials, pictures and models.
void InstallGraphicsModules(Engine& engine);

}  // namespace Tav
