// What an engine consists of: the one place that names every part of it.
#pragma once

namespace Tav {

class Engine;
class TypeRegistry;

/// Registers the components, assets and enumerations of every part. Starting an engine does it.
void RegisterEngineTypes(TypeRegistry& types);

/// Makes the modules that must exist from the start, as those that register asset loaders do. The window,
/// the scenes and the resources exist already.
void InstallEngineModules(Engine& engine);

}  // namespace Tav
