// The component of the start scene that starts the game. A failure to start or to boot is logged, and ends
// the program with the exit code 1.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "runtime/tasks/task.h"

namespace Tav {
class Canvas;
class SpriteAtlas;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class RootScope;
class RootView;

class RootMain final : public Component {
public:
    Handle<RootView> rootView;
    Handle<Canvas> canvas;
    std::vector<Ptr<SpriteAtlas>> atlases;

    /// Null before the first frame, and after a failed start.
    const Ptr<RootScope>& rootScope() const { return rootScope_; }

private:
    void OnStart() override;
    Task<> StartUp();

    Ptr<RootScope> rootScope_;
};

void RegisterRootMain(TypeRegistry& types);

}  // namespace Tav::Kel
