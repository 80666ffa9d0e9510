/*
 * Renders a shadow map from a helper camera and publishes it, with its matrix, colour and bias, as
 * global shader values that receivers read. Setters store a value and, where the maps depend on
 * it, ask for a rebuild, which the next late update carries out as `TearDown` followed by
 * `Create`. In a frame a tracker places the camera, the statics map is redrawn if it is dirty, the
 * main map is drawn, and soft shadows are blurred from it. `applied_` remembers what was last put
 * into effect, so that setting the same value again costs nothing. Global keywords tell the
 * shaders which kind of map to expect, or that there is none.
 */
#include "rendering/shadows/shadow_light.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/graphics/graphics.h"
#include "engine/system/engine_log.h"
#include "rendering/helper_nodes.h"
#include "rendering/post_processing/render_texture_manager.h"
#include "rendering/shadows/shadow_trackers.h"
#include "rendering/texture_sizes.h"
#include "runtime/base/disposable.h"

namespace Tav {
namespace {

using Keyword = ShadowLight::ShadowMapTechniqueKeyword;

const PropertyId kShadowMap = "_GlobalShadowMap";
const PropertyId kStaticsShadowMap = "_GlobalStaticsShadowMap";
const PropertyId kShadowMatrix = "_GlobalShadowMatrix";
const PropertyId kStaticsShadowMatrix = "_GlobalStaticsShadowMatrix";
const PropertyId kColorAndStrength = "_GlobalShadowColorAndStrength";
const PropertyId kBiasAndFudge = "_GlobalShadowDepthBiasAndSizeFudge";

// Indexed by their enumerations.
constexpr std::string_view kProjectionKeywords[] = {"SHADOW_MAP_GENERAL_PROJECTION",
                                                    "SHADOW_MAP_ORTHO_PROJECTION"};
constexpr std::string_view kTechniqueKeywords[] = {
    "SHADOW_MAP_OFF", "SHADOW_MAP_TECHNIQUE_PLAIN", "SHADOW_MAP_TECHNIQUE_PLAIN_WITH_STATICS",
    "SHADOW_MAP_TECHNIQUE_ENCODED_DEPTH", "SHADOW_MAP_TECHNIQUE_TRUE_DEPTH"};

/// From clip space to the 0..1 of texture coordinates and depth.
constexpr Matrix4x4 kBiasMatrix{{{0.5f, 0, 0, 0.5f}, {0, 0.5f, 0, 0.5f}, {0, 0, 0.5f, 0.5f}, {0, 0, 0, 1}}};

// Turns the others off as well, so one keyword of the group is on at a time.
template <class Enum>
void SelectKeyword(std::span<const std::string_view> keywords, Enum selected) {
    for (size_t i = 0; i < keywords.size(); ++i)
        Shader::globals().SetKeyword(keywords[i], i == static_cast<size_t>(selected));
}

/// Stores the value, and tells whether it is new.
template <class T>
bool Changes(std::optional<T>& applied, T value) {
    // An empty `applied` differs from any value, so the first call reports a change.
    return std::exchange(applied, value) != value;
}

/// All of a map but its border.
Rect InnerRect(const RenderTexture& map) {
    // The border is counted in texels, so a map of half the size gives up twice the share.
    const float border = ShadowLight::BORDER / static_cast<float>(map.width());
    return {border, border, 1 - 2 * border, 1 - 2 * border};
}

// Clears the whole map, its border included, which the camera does not reach because it draws into
// `InnerRect`.
void ClearMap(const Ptr<RenderTexture>& map) {
    const Graphics::StateScope scope;
    Graphics::SetRenderTarget(map);
    Graphics::Clear(true, true, ShadowLight::CLEAR_COLOR);
}

/// The corners of the part of a view between two heights, or none if the view misses that slab: corners
/// of the view that lie in it, and where its edges cross the slab's faces.
std::vector<Vector3> ViewBetweenHeights(const Camera& view, float lowest, float highest) {
    // The inverse takes the corners of the clip cube back to the world. The bits of the index
    // choose the sides: corner 5 is 1 + 4, so x and z are 1 and y is -1.
    const Matrix4x4 clipToWorld = (view.projectionMatrix() * view.worldToCameraMatrix()).inverse();
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        corners[i] =
            clipToWorld.MultiplyPoint({i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f});
    }
    std::vector<Vector3> points;
    for (const Vector3& corner : corners) {
        if (corner.y >= lowest && corner.y <= highest) points.push_back(corner);
    }
    for (int i = 0; i < 8; ++i) {
        for (const int axis : {1, 2, 4}) {
            // Starting only where the axis bit is clear visits the 12 edges once.
            if (i & axis) continue;
            const Vector3 a = corners[i];
            const Vector3 b = corners[i | axis];
            for (const float height : {lowest, highest}) {
                // A product of zero or more means that the edge does not pass through this height;
                // an end lying right on it was already taken as a corner. Infinite heights give an
                // infinite product, so an unbounded slab yields just the eight corners.
                if ((a.y - height) * (b.y - height) >= 0 || a.y == b.y) continue;
                // From 10 down to -10, height 0 lies at (0 - 10) / (-10 - 10) = 0.5.
                points.push_back(Vector3::Lerp(a, b, (height - a.y) / (b.y - a.y)));
            }
        }
    }
    return points;
}

}  // namespace

// Remembers the light so that `OnDestroy` can take the tracker off it again.
bool ShadowTracker::InitShadowCamera(ShadowLight& shadowLight, Camera& /*shadowCamera*/) {
    shadowLight_ = &shadowLight;
    return true;
}

void ShadowTracker::OnDestroy() {
    // The pointer is cleared before the light's setters run. Losing its main tracker disables the
    // light; losing the statics' tracker makes it rebuild.
    ShadowLight* light = std::exchange(shadowLight_, nullptr);
    if (!light) return;
    if (light->shadowTracker() == this) {
        light->SetShadowTracker(nullptr);
    } else if (light->staticsShadowTracker() == this) {
        light->SetStaticsShadowTracker(nullptr);
    }
}

bool ShadowLight::DepthTexturesSupported() {
    return Graphics::SupportsRenderTextureFormat(TextureFormat::Depth);
}

// The depth technique allows hard shadows only. If the technique is switched while shadows are
// soft, `Validate` passes through here during the rebuild and corrects them before `CreateBlur` is
// considered.
void ShadowLight::SetShadows(Shadows shadows) {
    if (technique_ == ShadowMapTechnique::Depth && shadows != Shadows::Hard) {
        EngineLog::Warning(Describe("soft shadows not supported (yet) for this technique."));
        shadows = Shadows::Hard;
        shouldRecreate_ = true;
    }
    shadows_ = shadows;
    shouldRecreate_ |= Changes(applied_.shadows, shadows);
}

void ShadowLight::SetShadowMapTechnique(ShadowMapTechnique technique) {
    technique_ = technique;
    shouldRecreate_ |= Changes(applied_.technique, technique);
}

// Needs no new maps, only the tracker's set-up and the keyword. Without a tracker `applied_` is
// left as it was, so the change is not lost.
void ShadowLight::SetShadowMapProjection(ShadowMapProjection projection) {
    projection_ = projection;
    if (tracker_ && Changes(applied_.projection, projection)) ApplyProjection();
}

void ShadowLight::SetShadowMapSize(ShadowMapSize size) {
    size_ = size;
    shouldRecreate_ |= Changes(applied_.size, size);
}

void ShadowLight::SetShadowColor(Color color) {
    color_ = color;
    SetShadowStrength(strength_);
}

void ShadowLight::SetShadowStrength(float strength) {
    strength_ = strength;
    // The colour is halved and the alpha is what remains of the light: a strength of 0.7 sends
    // 0.3.
    Shader::globals().SetColor(kColorAndStrength, (color_ * 0.5f).WithAlpha(1 - strength));
}

void ShadowLight::SetShadowDepthBias(float bias) {
    depthBias_ = bias;
    // Bias and fudge share one vector, so the current fudge is sent along.
    Shader::globals().SetVector(kBiasAndFudge, {bias, sizeFudge_, 0, 0});
}

void ShadowLight::SetCullingMask(LayerMask mask) {
    cullingMask_ = mask;
    // Before the camera exists the mask is just stored; `CreateCamera` copies it.
    if (camera_) camera_->cullingMask = mask;
}

void ShadowLight::SetShadowTracker(ShadowTracker* tracker) {
    // A new tracker has to be given the camera before it is asked to place it.
    shouldRecreate_ |= tracker_ != tracker;
    tracker_ = tracker;
    // A light cannot place its camera without a tracker, so it switches itself off.
    if (!tracker) SetEnabled(false);
}

// Without depth textures the mask is stored but has no effect. Maps are rebuilt only when statics
// start or stop being used; going from one non-empty mask to another just redraws the statics map.
void ShadowLight::SetStaticsCullingMask(LayerMask mask) {
    staticsMask_ = mask;
    if (!DepthTexturesSupported() || !Changes(applied_.staticsMask, mask)) return;
    shouldRecreate_ |= hasStaticsMap_ != (mask != 0);
    hasStaticsMap_ = mask != 0;
    isStaticsMapDirty_ = true;
}

// Null is allowed: the statics then share the main tracker's placement.
void ShadowLight::SetStaticsShadowTracker(ShadowTracker* tracker) {
    staticsTracker_ = tracker;
    shouldRecreate_ |= std::exchange(applied_.staticsTracker, staticsTracker_) != staticsTracker_;
}

// Sends the stored values through their setters again. Reflection writes the fields directly, so
// this is where such values are corrected and put into effect.
void ShadowLight::Validate() {
    SetShadows(shadows_);
    SetShadowMapTechnique(technique_);
    SetShadowMapProjection(projection_);
    SetShadowMapSize(size_);
    SetShadowColor(color_);
    SetShadowDepthBias(depthBias_);
    SetCullingMask(cullingMask_);
    SetStaticsCullingMask(staticsMask_);
    SetStaticsShadowTracker(staticsTracker_);
    SetShadowTracker(tracker_);
}

void ShadowLight::OnEnable() {
    if (!tracker_) SetShadowTracker(GetComponent<ShadowTracker>());
    // Makes the next late update call `Create`.
    isMapInitialised_ = false;
}

// A pause releases the maps and stops the late update from making them again; after resuming, it
// finds no map and creates one. A disabled light ignores the pause.
void ShadowLight::OnApplicationPause(bool paused) {
    if (paused && !enabled()) return;
    if (paused) TearDown();
    hasStarted_ = !paused;
}

std::string ShadowLight::Describe(std::string_view problem) const {
    return fmt::format("ShadowLight[{}]: {}", name(), problem);
}

void ShadowLight::Fail(std::string_view problem) {
    SetEnabled(false);
    EngineLog::Error(Describe(problem));
}

// Also runs before there is a camera, and then just selects the keyword. With a camera, `tracker_`
// must be set.
bool ShadowLight::ApplyProjection() {
    if (camera_ && !tracker_->InitShadowCamera(*this, *camera_)) {
        Fail("failed to initialise " + tracker_->ToString() + ".");
        return false;
    }
    SelectKeyword(kProjectionKeywords, projection_);
    return true;
}

void ShadowLight::Create() {
    // The camera comes first because the tracker is initialised with it.
    CreateCamera();
    if (!ApplyProjection()) return;
    Validate();
    // On a first run the setters report changes, which this very rebuild already covers. Left set,
    // the flag would tear the new maps down in the next frame.
    shouldRecreate_ = false;
    // Blur and statics come before the main map because they can fail and fall back:
    // `CreateMainMap` picks its keyword by whether a statics map is left.
    if (shadows_ != Shadows::Hard) CreateBlur();
    if (hasStaticsMap_) CreateStaticsMap();
    CreateMainMap();
    // Set to off before the failure is reported, so receivers do not go on expecting a map.
    if (!shadowMap()) keyword_ = Keyword::Off;
    SelectKeyword(kTechniqueKeywords, keyword_);
    if (!map_) return Fail("Failed to create shadowmap.");

    Shader::globals().SetTexture(kShadowMap, shadowMap());
    camera_->SetReplacementShader(mapShader_, "ShadowMap");
    camera_->target = map_;
    // Keeps drawing out of the border, which holds the clear colour.
    camera_->rect = InnerRect(*map_);
    isTrackerValid_ = false;
    isMapInitialised_ = true;
    isStaticsMapDirty_ = true;
}

void ShadowLight::CreateCamera() {
    camera_ = &CreateHelperCamera(fmt::format("{}[{}] ShadowLight Camera", name(), instanceId()), *this);
    camera_->orthographic = true;
    // The map is square, whatever the shape of the screen.
    camera_->customAspect = 1;
    camera_->cullingMask = cullingMask_;
    // `ClearMap` does the clearing, as the camera's rectangle leaves the border out.
    camera_->clearFlags = CameraClearFlags::Nothing;
    camera_->backgroundColor = CLEAR_COLOR;
}

Ptr<RenderTexture> ShadowLight::CreateTexture(std::string_view role, int size, TextureFormat format,
                                              int depthBits) const {
    // The depth path counts on this fallback: `CreateMainMap` then chooses the shader that encodes
    // depth in colours. The filter below goes by the depth bits, so such encoded depths are not
    // blended either.
    if (!Graphics::SupportsRenderTextureFormat(format)) format = TextureFormat::RGBA8;
    const Ptr<RenderTexture> texture = RenderTextureManager::CreateRenderTexture(
        fmt::format("[{}] Shadowmap{}", instanceId(), role), {size, size, format, depthBits});
    // Depths must not be blended with their neighbours.
    texture->filterMode = depthBits > 0 ? FilterMode::Point : FilterMode::Bilinear;
    return texture->IsCreated() ? texture : nullptr;
}

// Makes two maps of half the size, one for the horizontal and one for the vertical pass. The map's
// size cancels out of `step`, leaving 2 * BLUR_SPREAD / NOMINAL_SHADOW_MAP_SIZE, so the blur
// covers the same share of the map at any size. `ShadowSpread` relies on that value and must
// follow a change here.
void ShadowLight::CreateBlur() {
    const int size = static_cast<int>(size_);
    const int half = size / 2;
    const float step =
        BLUR_SPREAD * static_cast<float>(size) / NOMINAL_SHADOW_MAP_SIZE / static_cast<float>(half);
    for (const int axis : {0, 1}) {
        const char letter = "HV"[axis];
        blurred_[axis] = CreateTexture(fmt::format("Blur{}", letter), half, TextureFormat::R8, 0);
        if (!blurred_[axis]) {
            // If the vertical map fails, the horizontal one already exists and has to go.
            RenderTextureManager::DestroyRenderTexture(blurred_[0]);
            // Both are set, so that the fallback itself does not count as a change and ask for
            // another rebuild.
            applied_.shadows = shadows_ = Shadows::Hard;
            EngineLog::Warning(Describe(fmt::format(
                "Failed to create {} shadowmap for soft shadows; falling back to hard shadows.", letter)));
            return;
        }
        // `Blur` draws inside the border only, so the border has to be cleared here.
        ClearMap(blurred_[axis]);
        blurMaterials_[axis] = Material::Create("QRX/Shadow/Separable Gaussian Blur");
        Vector4 offsets;
        // The first material reads along x alone, the second along y alone.
        offsets[axis] = step;
        blurMaterials_[axis]->SetVector("offsets", offsets);
    }
}

// Statics need the plain technique. With another one, or if the tracker or the texture fails, no
// map is made, and the mask is cleared in both places so that the fallback does not ask for a
// rebuild.
void ShadowLight::CreateStaticsMap() {
    if (staticsTracker_ && !staticsTracker_->InitShadowCamera(*this, *camera_)) {
        EngineLog::Warning(Describe("failed to initialise " + staticsTracker_->ToString() + "."));
    } else if (technique_ == ShadowMapTechnique::Plain) {
        staticsMap_ = CreateTexture("StaticsDepth", static_cast<int>(size_), TextureFormat::Depth, DEPTH);
    }
    Shader::globals().SetTexture(kStaticsShadowMap, staticsMap_);
    if (staticsMap_) return;
    hasStaticsMap_ = false;
    applied_.staticsMask = staticsMask_ = LayerMask();
    EngineLog::Warning(Describe("Failed to create statics shadowmap; disabling statics."));
}

void ShadowLight::CreateMainMap() {
    const int size = static_cast<int>(size_);
    if (technique_ == ShadowMapTechnique::Plain) {
        map_ = CreateTexture("", size, TextureFormat::R8, 0);
        keyword_ = hasStaticsMap_ ? Keyword::PlainWithStatics : Keyword::Plain;
        mapShader_ = Shader::Require("Hidden/QRX-ShadowMap (Plain)");
        return;
    }
    // The same test decides in `CreateTexture` whether the map gets a real depth format, so shader
    // and texture agree.
    const bool isTrueDepth = DepthTexturesSupported();
    map_ = CreateTexture("", size, TextureFormat::Depth, DEPTH);
    keyword_ = isTrueDepth ? Keyword::TrueDepth : Keyword::EncodedDepth;
    mapShader_ = Shader::Require(isTrueDepth ? "Hidden/QRX-ShadowMap (True Depth)"
                                             : "Hidden/QRX-ShadowMap (Encoded Depth)");
}

// Leaves the settings alone, so the next late update can build everything again. The published map
// is compared before the textures are destroyed.
void ShadowLight::TearDown() {
    isMapInitialised_ = false;
    isTrackerValid_ = false;
    // While one scene replaces another, the new one's light may have taken the globals over already.
    const Ptr<Texture>* published = Shader::globals().FindTexture(kShadowMap);
    if (!published || *published == map_ || *published == blurred_[1]) {
        SelectKeyword(kTechniqueKeywords, Keyword::Off);
        Shader::globals().SetTexture(kShadowMap, nullptr);
        Shader::globals().SetTexture(kStaticsShadowMap, nullptr);
    }
    DestroyHelper(camera_);
    blurMaterials_ = {};
    for (Ptr<RenderTexture>* texture : {&map_, &staticsMap_, &blurred_[0], &blurred_[1]}) {
        RenderTextureManager::DestroyRenderTexture(*texture);
    }
}

void ShadowLight::OnLateUpdate() {
    if (!hasStarted_) return;
    if (!tracker_) return SetEnabled(false);
    // Several changes since the last update end in a single rebuild.
    if (std::exchange(shouldRecreate_, false)) TearDown();
    const bool isNew = !isMapInitialised_;
    if (isNew) Create();
    if (!isMapInitialised_) return Fail("failed to (re)create shadowmap.");

    // The statics' tracker moves the same camera as the main one, so its turn comes first and
    // `UpdateTracker` places the camera for the main map afterwards.
    if (hasStaticsMap_ && staticsTracker_ && std::exchange(isStaticsMapDirty_, false) &&
        staticsTracker_->UpdateShadowCamera()) {
        RenderStatics();
    }

    const bool isValid = UpdateTracker();
    // Keywords change only when the placement becomes valid or invalid, or when the map is new.
    // Without a valid placement the receivers are told that there is no map, and the frame ends
    // here.
    if (std::exchange(isTrackerValid_, isValid) != isValid || isNew) {
        SelectKeyword(kTechniqueKeywords, isValid ? keyword_ : Keyword::Off);
        if (!isValid) ClearMap(map_);
    }
    if (!isValid) return;

    // Without a tracker of their own the statics share this placement, so they can only be drawn now.
    if (hasStaticsMap_ && std::exchange(isStaticsMapDirty_, false)) RenderStatics();
    Shader::globals().SetMatrix(kShadowMatrix, ShadowMatrix());
    if (!Engine::Current().drawingEnabled) return;
    ClearMap(map_);
    camera_->cullingRect = ReceiversOnMap();
    {
        // The statics are drawn by this camera too, and must never be culled so.
        const Disposable unculled = MakeDisposable([this] { camera_->cullingRect.reset(); });
        camera_->Render();
    }
    if (shadows_ != Shadows::Hard) Blur();
}

// An orthographic map needs no viewer. A view-dependent one does, and without any camera the
// placement counts as invalid.
bool ShadowLight::UpdateTracker() {
    if (projection_ == ShadowMapProjection::Orthographic) return tracker_->UpdateShadowCamera();
    Camera* view = viewCamera_ ? viewCamera_.get() : Camera::main();
    return view && tracker_->UpdateShadowCamera(*view);
}

// The part of the map, in clip units, where shadows can be seen, so that casters outside it can be
// skipped. No value means that nothing is skipped, which is the answer whenever the bounds cannot
// be trusted to hold.
std::optional<Rect> ShadowLight::ReceiversOnMap() const {
    const auto* box = dynamic_cast<const BoxShadowTracker*>(tracker_.get());
    const Camera* view = viewCamera_ ? viewCamera_.get() : Camera::main();
    // A perspective map is not an affine image of the world, so a box's corners would not bound its image.
    if (projection_ != ShadowMapProjection::Orthographic || !box || !view) return std::nullopt;
    // Only what casts nothing reads the plain map, and that lies within the box; with depth, every caster
    // receives too, at any height.
    const bool isPlain = technique_ == ShadowMapTechnique::Plain;
    const std::vector<Vector3> seen =
        ViewBetweenHeights(*view, isPlain ? box->worldBox().min.y : -Mathf::Infinity,
                           isPlain ? box->worldBox().max.y : Mathf::Infinity);
    if (seen.empty()) return std::nullopt;

    const Matrix4x4 worldToMap = camera_->projectionMatrix() * camera_->worldToCameraMatrix();
    // Starts inside out, so the first point sets both limits.
    Vector2 low = Vector2::one * Mathf::Infinity;
    Vector2 high = -low;
    for (const Vector3& point : seen) {
        const Vector2 onMap = worldToMap.MultiplyPoint(point).xy();
        low = Vector2::Min(low, onMap);
        high = Vector2::Max(high, onMap);
    }
    // A view without size has no inverse.
    if (!std::isfinite(low.x + low.y + high.x + high.y)) return std::nullopt;
    // Filtering carries a shadow beyond the texels its caster covers, so casters just outside the
    // view still count.
    const Vector2 spread = Vector2::one * ShadowSpread();
    return Rect::MinMax(low - spread, high + spread);
}

// How far a caster's image can reach once filtered. At size 1024 a texel is 2 / 1024; hard shadows
// with a fudge of 1 or less get 2 + 2 = 4 texels, about 0.0078. Soft ones get 11 texels and two
// offsets, softer ones 19 texels and four.
float ShadowLight::ShadowSpread() const {
    // In clip units, which span the map twice over. Each reach is taken whole, on both axes, to spare.
    const float texel = 2 / static_cast<float>(size_);
    const float blurredTexel = 2 * texel;  // the blurred maps are half the size
    // Two texels, for the map's border and for rounding.
    const float spare = 2 * texel;
    if (shadows_ == Shadows::Hard) {
        // The receivers' four reads lie up to the fudge apart, each filtered over a texel.
        return spare + (1 + std::max(sizeFudge_, 1.0f)) * texel;
    }
    // A blur step writes a texel of the half-size map from two filtered reads of its source, `CreateBlur`'s
    // offset to either side; the receivers then read the last map filtered.
    const float offset = 2 * (2 * BLUR_SPREAD / NOMINAL_SHADOW_MAP_SIZE);
    // Must match the number of passes in `Blur`.
    const int steps = shadows_ == Shadows::Softer ? 4 : 2;
    float spread = spare + blurredTexel;
    for (int step = 0; step < steps; ++step)
        spread += blurredTexel + offset + (step == 0 ? texel : blurredTexel);
    return spread;
}

// Read from right to left: world to camera, camera to clip space, then -1..1 to 0..1.
Matrix4x4 ShadowLight::ShadowMatrix() const {
    return kBiasMatrix * Graphics::GetGpuProjectionMatrix(camera_->projectionMatrix(), true) *
           camera_->worldToCameraMatrix();
}

// Draws from wherever the camera stands, so the caller must have placed it. The matrix is stored
// along with the drawing, since the main map may move on while the statics map stays as it is.
void ShadowLight::RenderStatics() {
    Shader::globals().SetMatrix(kStaticsShadowMatrix, ShadowMatrix());
    CameraSettings& settings = *camera_;
    // The camera is borrowed: it clears for itself here, as `ClearMap` is not used on this map,
    // and gets its settings for the main map back afterwards.
    const CameraSettings forMainMap = settings;
    settings.clearFlags = CameraClearFlags::SolidColor;
    settings.target = staticsMap_;
    settings.cullingMask = staticsMask_;
    camera_->RenderWithShader(mapShader_, "ShadowMapWithStatics");
    settings = forMainMap;
}

void ShadowLight::Blur() {
    const Graphics::StateScope scope;
    Graphics::LoadOrtho();
    Ptr<RenderTexture> source = map_;
    // The two maps take turns: main map to horizontal, horizontal to vertical, and for softer
    // shadows the same again starting from the vertical one. The even number of passes makes the
    // result end in `blurred_[1]`.
    for (int step = 0; step < (shadows_ == Shadows::Softer ? 4 : 2); ++step) {
        const Ptr<RenderTexture>& target = blurred_[step % 2];
        Material& material = *blurMaterials_[step % 2];
        Graphics::SetRenderTarget(target);
        material.SetMainTexture(source);
        material.SetPass(0);
        // The rectangles differ in the first pass, because the border takes up twice the share of
        // a map half the size.
        Graphics::DrawQuad(InnerRect(*target), InnerRect(*source));
        source = target;
    }
}

void RegisterShadowLight(TypeRegistry& types) {
    using Shadows = ShadowLight::Shadows;
    using Technique = ShadowLight::ShadowMapTechnique;
    using Projection = ShadowLight::ShadowMapProjection;
    using Size = ShadowLight::ShadowMapSize;
    types.Enum<Shadows>("Shadows",
                        {{"Hard", Shadows::Hard}, {"Soft", Shadows::Soft}, {"Softer", Shadows::Softer}});
    types.Enum<Technique>("ShadowMapTechnique", {{"Depth", Technique::Depth}, {"Plain", Technique::Plain}});
    types.Enum<Projection>("ShadowMapProjection", {{"ViewDependent", Projection::ViewDependent},
                                                   {"Orthographic", Projection::Orthographic}});
    RegisterTextureSizes<Size>(types, "ShadowMapSize");
    types.Class<ShadowTracker, Component>("ShadowTracker");
    // Binds the fields themselves, not the setters; `Create` puts them into effect through
    // `Validate`.
    types.Class<ShadowLight, Component>("ShadowLight")
        .Member<&ShadowLight::shadows_>("shadows")
        .Member<&ShadowLight::technique_>("shadowMapTechnique")
        .Member<&ShadowLight::projection_>("shadowMapProjection")
        .Member<&ShadowLight::size_>("shadowMapSize")
        .Member<&ShadowLight::color_>("shadowColor")
        .Member<&ShadowLight::strength_>("shadowStrength")
        .Member<&ShadowLight::depthBias_>("shadowDepthBias")
        .Member<&ShadowLight::sizeFudge_>("sizeFudge")
        .Member<&ShadowLight::cullingMask_>("cullingMask")
        .Member<&ShadowLight::tracker_>("shadowTracker")
        .Member<&ShadowLight::staticsMask_>("staticsCullingMask")
        .Member<&ShadowLight::staticsTracker_>("staticsShadowTracker")
        .Member<&ShadowLight::viewCamera_>("viewCamera");
}

}  // namespace Tav
