/*
 * Renders the surroundings of its node into a cubemap and hands that to the material of the
 * renderer beside it. OnEnable sets up a helper camera, with a star cube if a material is given,
 * and takes the first capture; OnDisable takes the set-up down again. Capture and ShowCube share
 * the cube texture, which is kept until its size changes or the component is disabled.
 */
#include "rendering/scene_effects/generate_starfield.h"

#include <bit>

#include "engine/scene/transform.h"
#include "rendering/helper_nodes.h"
#include "rendering/post_processing/render_texture_manager.h"
#include "rendering/texture_sizes.h"

namespace Tav {

int GenerateStarfield::HighOrderBit(uint32_t n) {
    // The | 1 makes an empty mask give 0 instead of -1; 0b10100 gives 4.
    return static_cast<int>(std::bit_width(n | 1)) - 1;
}

void GenerateStarfield::OnEnable() {
    // One bit per face in the usual order +X, -X, +Y, -Y, +Z, -Z, so the cleared bit 3 is -Y.
    constexpr int kAllFacesButTheBottom = 0b110111;
    renderer_ = GetComponent<Renderer>();
    camera_ = &CreateHelperCamera(name() + " __Starfield__", *this);
    camera_->clearFlags = CameraClearFlags::SolidColor;
    if (starfield) {
        stars_ = &MeshRenderer::CreateCube(&camera_->sceneNode());
        stars_->sceneNode().hidden = true;
        // The camera gets the same mask in Capture, so a layer taken from its highest set bit is
        // one the camera sees. An empty mask gives layer 0, which it does not see.
        stars_->sceneNode().SetLayer(HighOrderBit(cullingMask));
        stars_->SetSharedMaterial(starfield);
    }
    Capture(kAllFacesButTheBottom);
}

void GenerateStarfield::OnDisable() {
    DestroyHelper(camera_);
    // This empties cube_, so ShowCube then clears the texture in the material. It has to run
    // before renderer_ is reset, since it does nothing without a renderer.
    RenderTextureManager::DestroyRenderTexture(cube_);
    ShowCube();
    renderer_ = nullptr;
}

void GenerateStarfield::ShowCube() {
    if (const Ptr<Material> material = renderer_ ? renderer_->sharedMaterial() : nullptr)
        material->SetTexture(cubemapProperty, cube_);
}

void GenerateStarfield::Capture(int faceMask) {
    Camera& camera = *camera_;
    const int size = static_cast<int>(cubemapSize);
    // A cube of the right size is rendered into again. A new one must be shown to the material,
    // which would otherwise keep the old texture.
    if (!cube_ || cube_->width() != size) {
        cube_ = RenderTextureManager::CreateRenderTexture(
            name() + " __Starfield__", {.width = size, .height = size, .depthBits = 16, .isCube = true});
        ShowCube();
    }
    // The limits are written back to the members, near first because far depends on it: 0 and 0
    // become 0.01 and 0.01. The star cube's scale below uses the corrected value, here 0.022.
    nearClipPlane = std::max(nearClipPlane, 0.01f);
    farClipPlane = std::max(farClipPlane, nearClipPlane);

    camera.cullingMask = cullingMask;
    camera.nearClipPlane = nearClipPlane;
    camera.farClipPlane = farClipPlane;
    camera.backgroundColor = backgroundColor;
    camera.transform().SetPosition(transform().position());
    // Its faces lie just beyond the near plane.
    if (stars_) stars_->transform().SetLocalScale(Vector3::one * (nearClipPlane * 2.2f));
    camera.RenderToCubemap(cube_, faceMask);
}

void RegisterGenerateStarfield(TypeRegistry& types) {
    using Element = GenerateStarfield::SkyElement;
    // The enum and the element class go in before the component whose members have these types.
    RegisterTextureSizes<GenerateStarfield::FaceSize>(types, "FaceSize");
    types.Class<Element>("SkyElement")
        .Member<&Element::probability>("probability")
        .Member<&Element::size>("size")
        .Member<&Element::sizeVariation>("sizeVariation")
        .Member<&Element::distance>("distance")
        .Member<&Element::distanceVariation>("distanceVariation")
        .Member<&Element::angle>("angle")
        .Member<&Element::angleVariation>("angleVariation")
        .Member<&Element::material>("material");
    // The strings are the names used in the data, so a member can be renamed in C++ without
    // touching them.
    types.Class<GenerateStarfield, Component>("GenerateStarfield")
        .Member<&GenerateStarfield::cubemapSize>("cubemapSize")
        .Member<&GenerateStarfield::cubemapProperty>("cubemapProperty")
        .Member<&GenerateStarfield::cullingMask>("cullingMask")
        .Member<&GenerateStarfield::nearClipPlane>("nearClipPlane")
        .Member<&GenerateStarfield::farClipPlane>("farClipPlane")
        .Member<&GenerateStarfield::backgroundColor>("backgroundColor")
        .Member<&GenerateStarfield::starfield>("starfield")
        .Member<&GenerateStarfield::skyElements>("skyElements");
}

}  // namespace Tav
