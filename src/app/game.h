// The whole game on an engine of its own. One lives at a time, and a process may start and stop any number.
#pragma once

#include "engine/engine.h"
#include "engine/scene/handle.h"

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

class RootMain;
class RootScope;

/// Makes the types of every layer known to reflection.
void RegisterGameTypes(TypeRegistry& types);

/// The project's `assets/`, and the folder of what the build derives from them.
std::filesystem::path SourceAssetsFolder();
std::filesystem::path DerivedAssetsFolder();

class Game {
public:
    /// Loads the start scene; the first frame boots. The game's own assets are searched after those that
    /// `options` names. Throws when the engine cannot start or an asset library is malformed.
    explicit Game(EngineOptions options);
    ~Game();

    Engine& engine() { return engine_; }
    /// Throws before the first frame, and after a failed start.
    RootScope& root() const;

private:
    Engine engine_;
    Handle<RootMain> main_;
};

}  // namespace Tav::Kel
