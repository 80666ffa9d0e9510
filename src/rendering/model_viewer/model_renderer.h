// One model, and the camera that draws it into a texture. Disposing it destroys both and frees the texture.
#pragma once

#include "engine/graphics/camera.h"
#include "rendering/model_viewer/model_ui.h"

namespace Tav {

class TypeRegistry;

/// How a model is framed. Poses are relative to the renderer's root.
class ModelRendererProperties : public Asset {
public:
    /// Of the texture, on a screen that is 1024 pixels high.
    int width = 512;
    int height = 512;
    float fovCamera = 60;
    std::string layerName = "ModelRenderer";
    Quaternion orientationCamera;
    Quaternion orientationModel;
    Color colorBgCamera = Color::clear;
    Vector3 positionCamera;
    Vector3 positionModel;
    Vector3 scaleModel = Vector3::one;
    Handle<SceneNode> subModel;
    Vector3 positionSubModel;
    Vector3 scaleSubModel = Vector3::one;
    Quaternion orientationSubModel;
    /// Given to every light of the collection, so the renderer that was built last decides.
    Quaternion orientationLight;
};

class ModelRenderer : public WithCompositeDisposable, public IModelRenderer {
public:
    /// Takes over `model`. Null settings stand for the defaults.
    ModelRenderer(Ptr<ModelRendererProperties> settings, SceneNode& model, SceneNode& parent,
                  std::vector<Handle<SceneNode>> lights, int slot);

    const Ptr<ModelRendererProperties> settings;

    Ptr<RenderTexture> GetTexture() const override { return texture_; }
    void SpawnSubModel() override;

    const Handle<SceneNode>& model() const { return model_; }
    /// The size of the box around the model's renderers and the world's origin, times the model's scale.
    Vector3 GetModelBound() const;
    /// For authoring: copies the present poses back into the settings.
    void UpdateValues();

private:
    void CreateCamera();

    std::vector<Handle<SceneNode>> lights_;
    Handle<SceneNode> root_;
    Handle<SceneNode> model_;
    Handle<SceneNode> subModel_;
    Handle<Camera> camera_;
    Ptr<RenderTexture> texture_;
    int renderLayer_;
};

/// The screen's height over the one that previews are authored for, but at least `minimum`.
float PreviewScreenScale(float minimum);

void RegisterModelRendererProperties(TypeRegistry& types);

}  // namespace Tav
