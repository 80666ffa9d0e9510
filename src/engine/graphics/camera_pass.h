// One rendering of the scene by a camera: cull, tell the listeners, clear, draw by queue, tell the listeners.
// Each call has its own lists, so a listener may render cameras in turn. What one renderer or listener throws
// is logged and spoils nothing else.
#pragma once

#include "engine/graphics/camera.h"

namespace Tav {

struct CameraPassSetup {
    RenderTarget target;
    int cubeFace = 0;
    RectInt viewport;
    Matrix4x4 view;
    Matrix4x4 projection;
    bool isMirrored = false;
    Ptr<Shader> replacement;
    std::string replacementTag;
};

/// Throws if the camera is rendering already.
void RenderCamera(Camera& camera, const CameraPassSetup& view);

}  // namespace Tav
