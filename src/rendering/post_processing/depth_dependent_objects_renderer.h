// Draws some layers after the scene and before post-processing, with the scene's depth in the global texture
// `_CameraDepthTexture`. Those objects are hidden by nearer geometry, and can fade where they meet it.
#pragma once

#include "engine/graphics/camera.h"
#include "runtime/base/disposable.h"

namespace Tav {

class PostProcessManager;
class TypeRegistry;

/// Sits beside a `PostProcessManager` that captures depth, and disables itself otherwise.
class DepthDependentObjectsRenderer : public Component {
public:
    LayerMask layerMask;

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MatchDepthCopy(const RenderTexture& depth);
    void Render(PostProcessManager& manager);

    Handle<Camera> targetCamera_;
    Handle<PostProcessManager> manager_;
    Handle<Camera> wallCamera_;
    Ptr<RenderTexture> depthCopy_;
    Ptr<Material> copyMaterial_;
    Disposable subscription_;
};

void RegisterDepthDependentObjectsRenderer(TypeRegistry& types);

}  // namespace Tav
