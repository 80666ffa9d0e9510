#include "engine/graphics/camera_pass.h"

#include <algorithm>
#include <bit>
#include <tuple>

#include "engine/graphics/graphics_system.h"
#include "engine/graphics/light.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/shaders/builtin_uniforms.h"
#include "engine/graphics/shaders/shader_definition.h"
#include "engine/scene/transform.h"
#include "engine/system/guarded.h"

namespace Tav {
namespace {

/// Calls the enabled components of the node that implement `Listener`.
template <class Listener>
void Notify(SceneNode& node, void (Listener::*callback)(Camera&), Camera& camera) {
    // By index, since a listener may add components. The first one is the transform.
    for (size_t i = 1; i < node.components().size(); ++i) {
        Component* component = node.components()[i].get();
        auto* listener = dynamic_cast<Listener*>(component);
        if (listener && component->isActiveAndEnabled()) Guarded([&] { (listener->*callback)(camera); });
    }
}

/// Plain pointers serve throughout: a component that a listener destroys stays in memory, disabled, for the
/// frame.
class CameraPass {
public:
    CameraPass(Camera& camera, const CameraPassSetup& setup) : camera_(camera), setup_(setup) {}

    void Run() {
        Bind();
        Cull();
        for (const Visible& visible : visible_) {
            if (!visible.renderer->isActiveAndEnabled()) continue;
            Notify(visible.renderer->sceneNode(), &IWillRenderListener::OnWillRenderObject, camera_);
        }
        if (camera_.isDestroyed()) return;

        Bind();
        Clear();
        std::vector<Item> items = SortedItems();
        for (Item& item : items) Guarded([&] { Prepare(item); });
        std::erase_if(items, [](const Item& item) { return !item.geometry.mesh; });
        for (const Group& group : GroupItems(items)) Guarded([&] { Draw(group); });
        system_.state.rendererColor = Color::white;
        if (!setup_.replacement) RunHooks();
        if (!camera_.isDestroyed()) Notify(camera_.sceneNode(), &IPostRenderListener::OnPostRender, camera_);
    }

private:
    struct Visible {
        Renderer* renderer;
        float distance;
    };

    /// Whether an item may be drawn out of turn, past others of the same kind.
    enum class Turn : uint8_t {
        Kept,
        Nearest,  ///< Opaque, depth-tested and writing every channel: the nearest surface wins in any order.
        Any,      ///< Said by its sub-shader to look the same in any order among its kind.
    };

    struct Item {
        /// Queue, sorting order, signed distance and instance id.
        std::tuple<int, int, float, int32_t> order;
        Renderer* renderer;
        Ptr<Material> material;
        SubShader* subShader = nullptr;
        RenderGeometry geometry;  ///< Without a mesh, the item draws nothing.
        bool canInstance = false;
        Turn turn = Turn::Kept;
    };

    /// Items drawn in one call for each pass, in their order.
    struct Group {
        std::vector<const Item*> members;
    };

    void Bind() {
        Graphics::SetRenderTarget(setup_.target);
        Graphics::SetViewport(setup_.viewport);
        Graphics::SetMatrices(setup_.view, setup_.projection);
        system_.state.cubeFace = setup_.cubeFace;
        system_.state.invertCulling = invertCulling_;
        system_.state.viewer = DescribeViewer();
        system_.state.culling.emplace(
            ViewCulling{.worldToClip = setup_.projection * setup_.view, .rect = camera_.cullingRect});
    }

    Viewer DescribeViewer() const {
        Viewer viewer;
        viewer.camera = &camera_;
        const Matrix4x4 toWorld = setup_.view.inverse();
        viewer.position = toWorld.translation();
        viewer.forward = toWorld.MultiplyVector(Vector3::back).normalized();
        const bool isOrthographic = setup_.projection.GetRow(3).xyz() == Vector3::zero;
        viewer.planes = {camera_.nearClipPlane, camera_.farClipPlane, isOrthographic ? 1.0f : 0.0f, 0};
        if (const Light* sun = FindSun()) {
            viewer.toLight = -sun->transform().forward();
            viewer.lightColor = sun->color * sun->intensity;
            viewer.hasOwnLight = IsOwn(*sun);
        }
        return viewer;
    }

    bool IsOwn(const Light& light) const {
        return light.cullingMask == camera_.cullingMask &&
               std::has_single_bit(static_cast<uint32_t>(light.cullingMask));
    }

    const Light* FindSun() const {
        const Light* first = nullptr;
        for (const Light* light : system_.lights) {
            if (light->type != LightType::Directional || (light->cullingMask & camera_.cullingMask) == 0)
                continue;
            if (IsOwn(*light)) return light;
            if (!first) first = light;
        }
        return first;
    }

    void Cull() {
        const ViewCulling& culling = *system_.state.culling;
        for (Renderer* renderer : system_.renderers()) {
            if (!camera_.cullingMask.Contains(renderer->sceneNode().layer())) continue;
            const Bounds bounds = renderer->bounds();
            if (!culling.Sees(bounds)) continue;
            const float distance = -setup_.view.MultiplyPoint3x4(bounds.center).z;
            // NaN would break the ordering that sorting relies on.
            visible_.push_back({renderer, std::isnan(distance) ? 0 : distance});
        }
    }

    void Clear() {
        const CameraClearFlags flags = camera_.clearFlags;
        if (flags == CameraClearFlags::Nothing) return;
        Graphics::Clear(true, flags != CameraClearFlags::Depth, camera_.backgroundColor);
        if (flags != CameraClearFlags::Skybox || setup_.replacement) return;
        const Skybox* sky = camera_.GetComponent<Skybox>();
        if (sky && sky->enabled() && sky->material) DrawSky(*sky->material);
    }

    void DrawSky(Material& material) {
        const Graphics::StateScope scope;
        const Viewer& viewer = system_.state.viewer;
        const bool isOrthographic = viewer.planes.z != 0;
        // The camera's own field of view, with planes that suit a cube of size 2.
        const Matrix4x4 lens = Matrix4x4::Perspective(camera_.fieldOfView, camera_.aspect(), 0.01f, 4);
        Matrix4x4 projection = isOrthographic ? lens : setup_.projection;
        projection.SetRow(2, lens.GetRow(2));
        Graphics::SetMatrices(setup_.view, projection);
        for (int pass = 0; pass < material.passCount(); ++pass) {
            material.SetPass(pass);
            Graphics::DrawMeshNow(*system_.cube, Matrix4x4::TRS(viewer.position, {}, Vector3::one * 2));
        }
    }

    std::vector<Item> SortedItems() const {
        std::vector<Item> items;
        items.reserve(visible_.size());
        for (const auto& [renderer, distance] : visible_) {
            if (!renderer->isActiveAndEnabled()) continue;
            const auto add = [&](const Ptr<Material>& material) {
                if (!material || !material->shader) return;
                const int queue = material->renderQueue();
                const float rank = queue <= RenderQueue::LastOpaque ? distance : -distance;
                items.push_back(
                    {{queue, renderer->sortingOrder, rank, renderer->instanceId()}, renderer, material});
            };
            if (renderer->sharedMaterials().empty()) add(renderer->defaultMaterial());
            std::ranges::for_each(renderer->sharedMaterials(), add);
        }
        std::ranges::stable_sort(items, {}, &Item::order);
        return items;
    }

    SubShader* SubShaderFor(const Shader& own) const {
        if (!setup_.replacement) return &own.definition().subShaders.front();
        std::vector<SubShader>& candidates = setup_.replacement->definition().subShaders;
        if (setup_.replacementTag.empty()) return &candidates.front();
        const std::string_view value = own.GetTag(setup_.replacementTag);
        const auto found = std::ranges::find_if(candidates, [&](const SubShader& candidate) {
            return !value.empty() && candidate.GetTag(setup_.replacementTag) == value;
        });
        return found == candidates.end() ? nullptr : &*found;
    }

    void Prepare(Item& item) {
        item.subShader = SubShaderFor(*item.material->shader);
        if (!item.subShader) return;
        item.geometry = item.renderer->PrepareGeometry(camera_);
        item.canInstance = std::ranges::all_of(item.subShader->passes, &ShaderPass::CanInstance);
        item.turn = item.canInstance ? TurnOf(item) : Turn::Kept;
    }

    /// Copies of one mesh that one pass draws with the same material: one instanced draw can show them all.
    static bool CanShareDraw(const Item& a, const Item& b) {
        return a.geometry.mesh == b.geometry.mesh && a.material == b.material && a.subShader == b.subShader &&
               std::get<0>(a.order) == std::get<0>(b.order) && std::get<1>(a.order) == std::get<1>(b.order) &&
               a.geometry.localToWorld.mirrors() == b.geometry.localToWorld.mirrors() && a.canInstance;
    }

    /// A pass that leaves a channel alone, such as one that only hides what comes later, keeps its turn: what
    /// was drawn before it stays seen. Either kind that moves may pass only its own kind: a surface that
    /// ignores depth covers the nearest one only if it comes later.
    static Turn TurnOf(const Item& item) {
        if (item.subShader->GetTag("DrawOrder") == "Any") return Turn::Any;
        if (std::get<0>(item.order) > RenderQueue::LastOpaque) return Turn::Kept;
        const bool resolvesByDepth = std::ranges::all_of(item.subShader->passes, [](const ShaderPass& pass) {
            const RenderState& state = pass.state;
            return state.depthWrite && state.blend == BlendState() &&
                   state.colorMask == RenderState::AllChannels &&
                   (state.depthTest == DepthTest::Less || state.depthTest == DepthTest::LessEqual);
        });
        return resolvesByDepth ? Turn::Nearest : Turn::Kept;
    }

    /// An item joins the group just before it, or, if it may leave its turn, an earlier one that it reaches
    /// past groups of its own kind only. Where items are drawn pass by pass in turn, only single passes are
    /// joined.
    static std::vector<Group> GroupItems(const std::vector<Item>& items) {
        std::vector<Group> groups;
        for (const Item& item : items) {
            Group* joined = nullptr;
            const auto canJoin = [&](const Group& group) {
                const Item& first = *group.members.front();
                return CanShareDraw(first, item) &&
                       (first.subShader->passes.size() == 1 || item.turn != Turn::Kept);
            };
            if (!groups.empty() && canJoin(groups.back())) joined = &groups.back();
            for (auto group = groups.rbegin(); !joined && item.turn != Turn::Kept && group != groups.rend();
                 ++group) {
                if (group->members.front()->turn != item.turn) break;
                if (canJoin(*group)) joined = &*group;
            }
            (joined ? *joined : groups.emplace_back()).members.push_back(&item);
        }
        return groups;
    }

    const Shader& ShaderOf(const Item& item) const {
        return setup_.replacement ? *setup_.replacement : *item.material->shader;
    }

    void DrawPass(const Item& item, ShaderPass& pass) {
        system_.state.rendererColor = item.renderer->color;
        system_.Draw({*item.geometry.mesh}, item.geometry.localToWorld, *item.material, ShaderOf(item), pass);
    }

    void Draw(const Group& group) {
        const Item& first = *group.members.front();
        if (group.members.size() == 1) {
            for (ShaderPass& pass : first.subShader->passes) DrawPass(first, pass);
            return;
        }
        instances_.clear();
        for (const Item* member : group.members)
            instances_.push_back(MakeInstance(member->geometry.localToWorld, member->renderer->color));
        const bool mirrors = first.geometry.localToWorld.mirrors();
        for (ShaderPass& pass : first.subShader->passes) {
            if (system_.DrawInstanced(*first.geometry.mesh, mirrors, instances_, *first.material,
                                      ShaderOf(first), pass))
                continue;
            for (const Item* member : group.members) DrawPass(*member, pass);
        }
    }

    void RunHooks() {
        for (const auto& weakHook : std::vector(system_.cameraHooks)) {
            const auto hook = weakHook.lock();
            if (!hook) continue;
            const Graphics::StateScope scope;
            Guarded([&] { (*hook)(camera_); });
        }
    }

    GraphicsSystem& system_ = GraphicsSystem::Get();
    Camera& camera_;
    const CameraPassSetup& setup_;
    const bool invertCulling_ = system_.state.invertCulling != setup_.isMirrored;
    std::vector<Visible> visible_;
    std::vector<InstanceData> instances_;
};

}  // namespace

void RenderCamera(Camera& camera, const CameraPassSetup& setup) {
    const Graphics::StateScope scope;
    for (const DrawState& outer : GraphicsSystem::Get().savedStates) {
        if (outer.viewer.camera == &camera)
            throw InvalidOperationException("A camera cannot render inside itself");
    }
    CameraPass(camera, setup).Run();
}

}  // namespace Tav
