/*
 * Sets up a small stage that renders one model into a texture. The constructor builds a root node,
 * a render texture and a camera, then places the model and turns the lights as the settings say;
 * SpawnSubModel can add a second object afterwards. UpdateValues goes the other way and copies the
 * current state of the stage back into the settings. The settings object is shared with whoever
 * passed it in, so those writes are visible there.
 */
#include "rendering/model_viewer/model_renderer.h"

#include "engine/graphics/renderer.h"
#include "engine/scene/transform.h"
#include "engine/system/engine_log.h"
#include "engine/system/screen.h"
#include "runtime/reflection/type_registry.h"
#include "services/resources/game_texture.h"

namespace Tav {
namespace {

// Far more than the far plane of 25, so a camera does not reach the stage in the next slot as long
// as objects stay near their own root.
constexpr float kSlotSpacing = 200;
constexpr float kFarClipPlane = 25;

void Place(SceneNode& node, Vector3 position, Quaternion rotation, Vector3 scale, int layer) {
    node.transform().SetLocalPosition(position);
    node.transform().SetLocalRotation(rotation);
    node.transform().SetLocalScale(scale);
    // The camera draws a single layer, so the whole subtree must be on it. Inactive children are
    // included, or they would be missing from the picture when activated later.
    for (Transform* each : node.GetComponentsInChildren<Transform>(/*includeInactive=*/true))
        each->sceneNode().SetLayer(layer);
}

}  // namespace

float PreviewScreenScale(float minimum) {
    // A screen 2048 high gives 2; one 768 high gives 0.75, which a minimum of 0.8 raises to 0.8.
    return std::max(static_cast<float>(Screen::height()) / 1024, minimum);
}

Ptr<IGameTexture> GetGameTexture(const IModelRenderer& renderer) {
    return Make<IGameTexture>(renderer.GetTexture());
}

// The initialiser of renderLayer_ reads settings, so settings must be declared before it in the
// class. Null settings are replaced by a default object.
ModelRenderer::ModelRenderer(Ptr<ModelRendererProperties> given, SceneNode& model, SceneNode& parent,
                             std::vector<Handle<SceneNode>> lights, int slot)
    : settings(given ? std::move(given) : Make<ModelRendererProperties>()),
      lights_(std::move(lights)),
      root_(&SceneNode::Create("root", &parent)),
      model_(&model),
      renderLayer_(Layers::NameToLayer(settings->layerName)) {
    // The action captures a copy of the handle instead of this, and checks it because the node may
    // be gone by then.
    Add([root = root_] {
        if (!root) return;
        // The slot may be taken again before the frame ends.
        root->SetActive(false);
        Destroy(root);
    });
    model.SetParent(root_);

    const float scale = PreviewScreenScale(0.8f);
    const auto scaled = [&](int pixels) { return static_cast<int>(scale * static_cast<float>(pixels)); };
    // Sizes are cut to whole pixels: 512 at a scale of 0.8 is 409.6 and becomes 409. The texture
    // must exist before CreateCamera, which takes it as its target.
    texture_ = Make<RenderTexture>(scaled(settings->width), scaled(settings->height), 16);
    Add([texture = texture_] { texture->Release(); });

    CreateCamera();
    Place(model, settings->positionModel, settings->orientationModel, settings->scaleModel, renderLayer_);
    for (const Handle<SceneNode>& light : lights_) {
        light->SetActive(true);
        // The lights are not put under the root, so their rotation is set in world space and the
        // move to the slot leaves their positions alone.
        light->transform().SetRotation(settings->orientationLight);
    }
    // The camera and the model were placed relative to the root, so this one move carries both
    // along. Slot 3 lies at x = 600.
    root_->transform().SetPosition({static_cast<float>(slot) * kSlotSpacing, 0, 0});
}

void ModelRenderer::CreateCamera() {
    // The default is written into the settings themselves, so their owner sees 60 as well.
    if (settings->fovCamera <= 0) settings->fovCamera = 60;
    camera_ = &SceneNode::Create("Camera", root_).AddComponent<Camera>();
    camera_->farClipPlane = kFarClipPlane;
    camera_->target = texture_;
    camera_->clearFlags = CameraClearFlags::SolidColor;
    camera_->backgroundColor = settings->colorBgCamera;
    camera_->cullingMask = LayerMask::Of(renderLayer_);
    camera_->fieldOfView = settings->fovCamera;
    Place(camera_->sceneNode(), settings->positionCamera, settings->orientationCamera, Vector3::one,
          renderLayer_);
}

void ModelRenderer::SpawnSubModel() {
    if (!settings->subModel) return;
    EngineLog::Info("NEW submodel " + settings->subModel->name());
    // The copy hangs on the root beside the model, so the model's own scale and rotation do not
    // affect it.
    subModel_ = &Instantiate(*settings->subModel, &*root_);
    Place(*subModel_, settings->positionSubModel, settings->orientationSubModel, settings->scaleSubModel,
          renderLayer_);
}

Vector3 ModelRenderer::GetModelBound() const {
    Bounds bounds;
    for (const Renderer* renderer : model_->GetComponentsInChildren<Renderer>())
        bounds.Encapsulate(renderer->bounds());
    const Vector3 scale = model_->transform().worldScale();
    // The largest axis scales all three sides: a size of (1, 2, 1) under a scale of (1, 1, 3)
    // gives (3, 6, 3).
    return bounds.size() * std::max({scale.x, scale.y, scale.z});
}

void ModelRenderer::UpdateValues() {
    settings->fovCamera = camera_->fieldOfView;
    settings->orientationCamera = camera_->transform().localRotation();
    settings->positionCamera = camera_->transform().localPosition();
    settings->colorBgCamera = camera_->backgroundColor;
    settings->orientationModel = model_->transform().localRotation();
    settings->positionModel = model_->transform().localPosition();
    settings->scaleModel = model_->transform().localScale();
    // One light is enough, since the constructor gave them the same rotation. It is read in world
    // space, as it was set.
    if (!lights_.empty()) settings->orientationLight = lights_.front()->transform().rotation();
    // Only sub-model values may follow this return; anything for the model or camera belongs above
    // it.
    if (!subModel_) return;
    settings->orientationSubModel = subModel_->transform().localRotation();
    settings->positionSubModel = subModel_->transform().localPosition();
    settings->scaleSubModel = subModel_->transform().localScale();
}

void RegisterModelRendererProperties(TypeRegistry& types) {
    using Properties = ModelRendererProperties;
    // The registered names are separate texts, so renaming a member in C++ does not change the
    // name it is registered under.
    types.Class<Properties, Asset>("ModelRendererProperties")
        .Member<&Properties::width>("width")
        .Member<&Properties::height>("height")
        .Member<&Properties::fovCamera>("fovCamera")
        .Member<&Properties::layerName>("layerName")
        .Member<&Properties::orientationCamera>("orientationCamera")
        .Member<&Properties::orientationModel>("orientationModel")
        .Member<&Properties::colorBgCamera>("colorBgCamera")
        .Member<&Properties::positionCamera>("positionCamera")
        .Member<&Properties::positionModel>("positionModel")
        .Member<&Properties::scaleModel>("scaleModel")
        .Member<&Properties::subModel>("subModel")
        .Member<&Properties::positionSubModel>("positionSubModel")
        .Member<&Properties::scaleSubModel>("scaleSubModel")
        .Member<&Properties::orientationSubModel>("orientationSubModel")
        .Member<&Properties::orientationLight>("orientationLight");
}

}  // namespace Tav
