/*
 * Runs the shader passes that turn a water simulation's buffers into normals, caustics and
 * turbulence, and that draw queued shapes into a buffer. Inputs reach each pass as properties of a
 * material, and a blit without a source fills the target. A null material marks what has yet to be
 * set up, so after `Destroy` the next call makes it anew. `Post` also shares its caustics with
 * other shaders through global properties; its setters, its caustics set-up and its teardown all
 * end in `PublishGlobals`, which decides whether they are on.
 */
#include "rendering/water/companions.h"

#include "engine/graphics/graphics.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Water {
namespace {

/// False if there is neither a shader nor one of that name.
bool TakeShader(Ptr<Shader>& shader, std::string_view defaultName) {
    // A shader that is already set wins. One that is found is stored in the field, so later calls
    // need no lookup.
    if (!shader) shader = Shader::Find(defaultName);
    return shader != nullptr;
}

// Called only while the component has no material, so a changed shader takes effect after
// `Destroy` has dropped the old one.
Ptr<Material> NewMaterial(const Ptr<Shader>& shader, std::string name) {
    const auto material = Make<Material>(shader);
    material->name = std::move(name);
    return material;
}

// For callers that cannot go on without a simulator. The `OnDisable` methods ask `GetComponent`
// themselves, as they accept that there is none.
Simulator& SimulatorBeside(const Component& companion) {
    return Require(companion.GetComponent<Simulator>());
}

/// Of the size of the height field.
Ptr<RenderTexture> NewBuffer(const Component& companion, std::string name, TextureFormat format,
                             WrapMode wrap) {
    // Read once, when the buffer is made: a new simulator size takes effect only after `Destroy`.
    const int side = static_cast<int>(SimulatorBeside(companion).size());
    return SlavedOffscreenCamera::CreateRenderTexture(std::move(name), {side, side, format},
                                                      FilterMode::Bilinear, wrap);
}

}  // namespace

void Post::SetRenderCaustics(Caustics caustics) {
    // Without both inputs the request is lowered to `Disabled`, which keeps `RenderCaustics` from
    // making a material of a null shader.
    caustics_ = causticsShader && causticsLookup ? caustics : Caustics::Disabled;
    PublishGlobals();
}

void Post::SetCausticsThreshold(float threshold) {
    threshold_ = threshold;
    PublishGlobals();
}

void Post::SetCausticsStart(float distance) {
    start_ = distance;
    PublishGlobals();
}

void Post::SetCausticsEnd(float distance) {
    end_ = distance;
    PublishGlobals();
}

// A start of 20 and an end of 100 give (20, 100, -0.0125, 1.25): a distance times the third plus
// the fourth is 1 at 20 and 0 at 100. If the two nearly coincide, slope and offset are both 0,
// which avoids a division by zero.
Vector4 Post::causticsParams() const {
    const float slope = std::abs(end_ - start_) <= 0.0001f ? 0 : 1 / (end_ - start_);
    return {start_, end_, -slope, slope * end_};
}

void Post::PublishGlobals() {
    // The keyword must not outlast the texture: a missing one reads as white, and would light up all the
    // ground.
    const bool isGlobal = caustics_ == Caustics::EnabledGlobally && causticsTexture_;
    // `exchange` stores the new state and yields the old. Only a change from off to off leaves
    // early, so going from on to off still clears the keyword and the texture once, and a
    // component that never published leaves the globals alone.
    if (!std::exchange(isPublished_, isGlobal) && !isGlobal) return;
    PropertySet& globals = Shader::globals();
    globals.SetKeyword("CAUSTICS_TEXTURE_ON", isGlobal);
    globals.SetTexture("causticsTexture", isGlobal ? causticsTexture_ : nullptr);
    globals.SetFloat("causticsThreshold", threshold_);
    globals.SetVector("causticsParams", causticsParams());
}

void Post::Enable() {
    // Without this shader the whole simulator is switched off, not just this component.
    if (!TakeShader(shader, "QRX/Water/Post")) return SimulatorBeside(*this).SetEnabled(false);
    TakeShader(causticsShader, "QRX/Water/Caustics");
    // `caustics_` is registered as a plain member, so a loaded value has bypassed the setter.
    // Passing it through here checks it against the shader and lookup.
    SetRenderCaustics(caustics_);
}

void Post::InitializePost() {
    normalMaterial_ = NewMaterial(shader, "PostNormals");
    normals_ = NewBuffer(*this, "NormalBuffer", TextureFormat::RGBA8, WrapMode::Clamp);
}

void Post::InitializeCaustics() {
    causticsMaterial_ = NewMaterial(causticsShader, "PostCaustics");
    // `Repeat` lets the texture tile where `causticsScale` takes coordinates past 1.
    causticsTexture_ = NewBuffer(*this, "CausticsBuffer", TextureFormat::RGBA8, WrapMode::Repeat);
    // Until now there was no texture, which kept the globals off even under `EnabledGlobally`.
    PublishGlobals();
}

void Post::Process(const Ptr<Texture>& currBuffer, const Ptr<Texture>& nextBuffer) {
    if (!normalMaterial_) InitializePost();
    normalMaterial_->SetTexture("currBuffer", currBuffer);
    normalMaterial_->SetTexture("nextBuffer", nextBuffer);
    Graphics::Blit(nullptr, normals_, normalMaterial_, 0);
}

void Post::RenderCaustics(float interpolant, const Ptr<Texture>& currBuffer, const Ptr<Texture>& nextBuffer) {
    if (caustics_ == Caustics::Disabled) return;
    if (!causticsMaterial_) InitializeCaustics();
    const Simulator& simulator = SimulatorBeside(*this);
    const bool isFull = simulator.simulation() == Simulator::Simulation::Full;
    Material& material = *causticsMaterial_;
    material.SetTexture("lookupTexture", causticsLookup);
    material.SetTexture("currBuffer", currBuffer);
    // A full simulation gives pass 0 both buffers and the interpolant. Otherwise pass 1 reads one
    // buffer, at scale 1 and shifted by the scroll offset.
    if (isFull) {
        material.SetTexture("nextBuffer", nextBuffer);
        material.SetFloat("interpolant", interpolant);
    } else {
        material.SetVector("currBuffer_ST", Vector4(Vector2::one, simulator.scrollOffset()));
        material.SetFloat("blendFactor", simulator.simpleModeBlendFactor);
        // `InitializeCaustics` has already brought `isPublished_` up to date, so this holds from
        // the first frame on.
        if (isPublished_)
            Shader::globals().SetVector("causticsTexture_ST", {causticsScale, causticsScale, 0, 0});
    }
    Graphics::Blit(nullptr, causticsTexture_, causticsMaterial_, isFull ? 0 : 1);
}

void Post::Destroy() {
    normalMaterial_ = nullptr;
    causticsMaterial_ = nullptr;
    SlavedOffscreenCamera::DestroyRenderTexture(normals_);
    SlavedOffscreenCamera::DestroyRenderTexture(causticsTexture_);
    // Must follow the release: before it, `causticsTexture_` would still count as present and stay
    // published.
    PublishGlobals();
}

void Turbulator::OnEnable() {
    if (!TakeShader(shader, "QRX/Water/Perturb")) return SetEnabled(false);
    SimulatorBeside(*this).TurbulatorChanged();
}

void Turbulator::OnDisable() {
    if (auto* simulator = GetComponent<Simulator>()) simulator->TurbulatorChanged();
    Destroy();
}

// Material and texture are made together, so the material alone tells whether both exist. The
// settings are handed over on each call, so a change shows at the next one.
void Turbulator::Generate() {
    if (!material_) {
        // One channel is enough here; four are the fallback where `R8` cannot be rendered to.
        const bool hasOneChannel = Graphics::SupportsRenderTextureFormat(TextureFormat::R8);
        material_ = NewMaterial(shader, "Turbulator");
        texture_ = NewBuffer(*this, "TurbulenceBuffer",
                             hasOneChannel ? TextureFormat::R8 : TextureFormat::RGBA8, WrapMode::Clamp);
    }
    material_->SetVector("tile", tile);
    material_->SetVector("scroll", scroll);
    material_->SetTexture("seedTexture", seedTexture);
    material_->SetTexture("lookupTexture", lookupTexture);
    Graphics::Blit(nullptr, texture_, material_, 0);
}

void Turbulator::Destroy() {
    material_ = nullptr;
    SlavedOffscreenCamera::DestroyRenderTexture(texture_);
}

void Interactor::OnEnable() {
    if (!TakeShader(shader, "QRX/Water/Interact")) return SetEnabled(false);
    SimulatorBeside(*this).InteractorChanged();
}

void Interactor::OnDisable() {
    if (auto* simulator = GetComponent<Simulator>()) simulator->InteractorChanged();
    Destroy();
}

void Interactor::AddInteraction(Simulator::Interaction interaction) {
    // With a limit of 100, the 101st waiting shape is refused and those before it keep their
    // places.
    if (queuedCount() < maxLimit) queue_.push_back(std::move(interaction));
}

void Interactor::Interact(const Ptr<Texture>& srcBuffer, const Ptr<RenderTexture>& dstBuffer) {
    if (!material_) {
        material_ = NewMaterial(shader, "Interactor");
        queue_.clear();
    }
    material_->SetTexture("hBuffer", srcBuffer);
    // Oldest first, with one blit each; the rest wait. At a limit of 10, 25 queued shapes take
    // three calls: 10, 10 and 5.
    for (int drawn = 0; drawn < perTickLimit && !queue_.empty(); ++drawn) {
        const Simulator::Interaction& next = queue_.front();
        material_->SetTexture("shapeBuffer", next.shape);
        material_->SetFloat("shapeSize", next.size);
        material_->SetVector("shapePosition", Vector4(next.position));
        material_->SetFloat("shapeOrientation", next.orientation);
        Graphics::Blit(nullptr, dstBuffer, material_, 0);
        // `next` refers into the queue, so the shape may go only after its blit.
        queue_.pop_front();
    }
}

void Interactor::Destroy() {
    material_ = nullptr;
    queue_ = {};
}

void RegisterCompanions(TypeRegistry& types) {
    using Caustics = Post::Caustics;
    types.Enum<Caustics>("Caustics", {{"Disabled", Caustics::Disabled},
                                      {"Enabled", Caustics::Enabled},
                                      {"EnabledGlobally", Caustics::EnabledGlobally}});
    types.Class<Post, Component>("Post")
        .Member<&Post::shader>("shader")
        .Member<&Post::caustics_>("renderCaustics")
        .Member<&Post::causticsShader>("causticsShader")
        .Member<&Post::causticsLookup>("causticsLookup")
        .Member<&Post::causticsScale>("causticsScale")
        .Property<&Post::causticsThreshold, &Post::SetCausticsThreshold>("causticsThreshold")
        .Property<&Post::causticsStart, &Post::SetCausticsStart>("causticsStart")
        .Property<&Post::causticsEnd, &Post::SetCausticsEnd>("causticsEnd");
    types.Class<Turbulator, Component>("Turbulator")
        .Member<&Turbulator::shader>("shader")
        .Member<&Turbulator::seedTexture>("seedTexture")
        .Member<&Turbulator::lookupTexture>("lookupTexture")
        .Member<&Turbulator::tile>("tile")
        .Member<&Turbulator::scroll>("scroll");
    types.Class<Interactor, Component>("Interactor")
        .Member<&Interactor::shader>("shader")
        .Member<&Interactor::maxLimit>("maxLimit")
        .Member<&Interactor::perTickLimit>("perTickLimit");
}

}  // namespace Tav::Water
