// The camera of the menus' background scene: it stands at one of a few preset places, and the cameras below
// this node are post-processed from a preparation until its clean-up.
#pragma once

#include <vector>

#include "engine/scene/transform.h"
#include "runtime/base/disposable.h"

namespace Tav {
class Camera;
}

namespace Tav::Kel {

class UICameraPrepositionView final : public Component {
public:
    Handle<Camera> mainCamera;
    std::vector<Handle<Transform>> views;  ///< At least one.

    void PrepareCameraViewRandomPosition();
    void Cleanup();

private:
    Ptr<CompositeDisposable> undo_;
};

}  // namespace Tav::Kel
