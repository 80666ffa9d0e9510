/*
 * Makes the graphics types known to the type registry and sets up the modules and mesh loaders
 * that an engine needs. RegisterGraphicsTypes goes through assets, renderers and then cameras and
 * lights, giving each class its base and the names of its fields. InstallGraphicsModules adds the
 * modules, the device's owner first, and then tells Resources how to make a mesh from a model
 * element or a built-in path. The quoted names are what the registry is given, and some differ
 * from the C++ ones.
 */
#include "engine/graphics/graphics_types.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_system.h"
#include "engine/graphics/light.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/models/model_loader.h"
#include "engine/graphics/shaders/shader_library.h"
#include "engine/graphics/sprites/sprite_library.h"
#include "engine/graphics/tiled_mesh_renderer.h"
#include "engine/resources/field_reader.h"
#include "engine/resources/resources.h"
#include "engine/scene/transform.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

// Base classes stand before the classes that name them, as Texture does before Texture2D and
// RenderTexture; keep that order when adding one.
void RegisterAssets(TypeRegistry& types) {
    types.Enum<FilterMode>("FilterMode", {{"Point", FilterMode::Point}, {"Bilinear", FilterMode::Bilinear}});
    types.Enum<WrapMode>("WrapMode", {{"Clamp", WrapMode::Clamp}, {"Repeat", WrapMode::Repeat}});
    types.Class<Texture, Asset>("Texture");
    types.Class<Texture2D, Texture>("Texture2D");
    types.Class<RenderTexture, Texture>("RenderTexture");
    types.Class<Sprite, Asset>("Sprite");
    // The only asset here with a registered field; the others give just their name and base.
    types.Class<SpriteAtlas, Asset>("SpriteAtlas").Member<&SpriteAtlas::folder>("folder");
    types.Class<Shader, Asset>("Shader");
    types.Class<Material, Asset>("Material");
    types.Class<Mesh, Asset>("Mesh");
}

void RegisterRenderers(TypeRegistry& types) {
    // The materials are registered as getter and setter pairs, so assigning one runs the setter,
    // while sortingOrder and color are bound to the fields themselves. The classes below name
    // Renderer as their base and do not repeat these four.
    types.Class<Renderer, Component>("Renderer")
        .Property<&Renderer::sharedMaterial, &Renderer::SetSharedMaterial>("material")
        .Property<&Renderer::sharedMaterials, &Renderer::SetSharedMaterials>("materials")
        .Member<&Renderer::sortingOrder>("sortingOrder")
        .Member<&Renderer::color>("color");
    // The field sharedMesh is registered as "mesh", here and in the skinned and tiled renderers,
    // so the three share one name for it.
    types.Class<MeshRenderer, Renderer>("MeshRenderer").Member<&MeshRenderer::sharedMesh>("mesh");
    types.Class<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer")
        .Member<&SkinnedMeshRenderer::sharedMesh>("mesh")
        .Member<&SkinnedMeshRenderer::bones>("bones");
    types.Class<TiledMeshRenderer, Renderer>("TiledMeshRenderer")
        .Member<&TiledMeshRenderer::sharedMesh>("mesh")
        .Member<&TiledMeshRenderer::tileSize>("tileSize");

    // Registered ahead of RibbonRenderer, whose textureMode has this type.
    types.Enum<LineTextureMode>("LineTextureMode",
                                {{"Stretch", LineTextureMode::Stretch}, {"Tile", LineTextureMode::Tile}});
    // Holds the widths, colors and texture settings that lines and trails have in common, so a new
    // setting for both belongs here.
    types.Class<RibbonRenderer, Renderer>("RibbonRenderer")
        .Member<&RibbonRenderer::startWidth>("startWidth")
        .Member<&RibbonRenderer::endWidth>("endWidth")
        .Member<&RibbonRenderer::widthMultiplier>("widthMultiplier")
        .Member<&RibbonRenderer::startColor>("startColor")
        .Member<&RibbonRenderer::endColor>("endColor")
        .Member<&RibbonRenderer::textureMode>("textureMode")
        .Member<&RibbonRenderer::flat>("flat");
    // A line's points are registered as data, along with the space they are given in and whether
    // the line closes.
    types.Class<LineRenderer, RibbonRenderer>("LineRenderer")
        .Member<&LineRenderer::positions>("positions")
        .Member<&LineRenderer::useWorldSpace>("useWorldSpace")
        .Member<&LineRenderer::loop>("loop");
    // Only the settings are registered. The marks that shape a trail are gathered while it runs,
    // so they have no entry here.
    types.Class<TrailRenderer, RibbonRenderer>("TrailRenderer")
        .Member<&TrailRenderer::time>("time")
        .Member<&TrailRenderer::minVertexDistance>("minVertexDistance")
        .Member<&TrailRenderer::emitting>("emitting");
}

void RegisterViewing(TypeRegistry& types) {
    // Each name is paired with its value explicitly, so the order of the list has no bearing on
    // the result. A new enumerator needs its own entry to be known by name.
    types.Enum<CameraClearFlags>("CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox},
                                                      {"SolidColor", CameraClearFlags::SolidColor},
                                                      {"Depth", CameraClearFlags::Depth},
                                                      {"Nothing", CameraClearFlags::Nothing}});
    types.Class<Camera, Component>("Camera")
        .Member<&Camera::isMain>("isMain")
        .Member<&Camera::orthographic>("orthographic")
        .Member<&Camera::fieldOfView>("fieldOfView")
        .Member<&Camera::orthographicSize>("orthographicSize")
        .Member<&Camera::nearClipPlane>("nearClipPlane")
        .Member<&Camera::farClipPlane>("farClipPlane")
        .Member<&Camera::depth>("depth")
        .Member<&Camera::cullingMask>("cullingMask")
        .Member<&Camera::clearFlags>("clearFlags")
        .Member<&Camera::backgroundColor>("backgroundColor")
        .Member<&Camera::rect>("rect");
    types.Class<Skybox, Component>("Skybox").Member<&Skybox::material>("material");
    types.Class<FlareLayer, Component>("FlareLayer");

    // Stands before Light, whose type field uses these names.
    types.Enum<LightType>(
        "LightType",
        {{"Spot", LightType::Spot}, {"Directional", LightType::Directional}, {"Point", LightType::Point}});
    types.Class<Light, Component>("Light")
        .Member<&Light::type>("type")
        .Member<&Light::color>("color")
        .Member<&Light::intensity>("intensity")
        .Member<&Light::cullingMask>("cullingMask");
}

}  // namespace

// The three groups together are the whole registration; a new type belongs in the one that fits
// it, after its base.
void RegisterGraphicsTypes(TypeRegistry& types) {
    RegisterAssets(types);
    RegisterRenderers(types);
    RegisterViewing(types);
}

void InstallGraphicsModules(Engine& engine) {
    // Comes first because its constructor opens the device, before the shader and sprite libraries
    // are added.
    engine.Module<GraphicsSystem>();
    engine.Module<ShaderLibrary>();
    engine.Module<SpriteLibrary>();
    // Each call builds a new Mesh from the element; nothing is shared or remembered at this point.
    Resources::RegisterElementLoader<Mesh>(
        "Model", [](const AssetElement& model) { return Make<Mesh>(BuildModel(model)); });
    // Answers for exactly "Cube" and "Quad", case included, and returns null for any other path.
    // The stated return type lets a mesh and null both come back as a Ptr<Asset>.
    Resources::RegisterPathLoader<Mesh>([](const std::string& path) -> Ptr<Asset> {
        if (path == "Cube") return Mesh::cube();
        return path == "Quad" ? Mesh::quad() : nullptr;
    });
}

}  // namespace Tav
