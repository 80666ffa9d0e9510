/*
 * Advances a height field by drawing one texture from another, and hands each new state to `Post`
 * for normals and caustics. `Tick` drives it all: it collects elapsed time, rebuilds after a
 * change of mode or size, runs the steps that are due and passes on the remainder as an
 * interpolant. The two buffers swap roles in each step, which leaves the newer state at index 0.
 * What `Full` mode builds hangs on `material_`: while that is null, the next `Tick` in this mode
 * initialises again.
 */
#include "rendering/water/simulator.h"

#include <fmt/format.h>

#include "engine/graphics/graphics.h"
#include "engine/system/time.h"
#include "rendering/texture_sizes.h"
#include "rendering/water/companions.h"
#include "rendering/water/surface.h"

namespace Tav::Water {
namespace {

// Limits the catching up to 4 * 0.0666 = 0.2664 seconds a frame. Time beyond that stays in `time_`
// for later frames.
constexpr int kMaxStepsPerFrame = 4;
constexpr int kAdvancePass = 0;
constexpr int kInitialPass = 1;

template <class Companion>
Companion* FindEnabled(const Component& beside) {
    Companion* companion = beside.GetComponent<Companion>();
    return companion && companion->enabled() ? companion : nullptr;
}

}  // namespace

// Without a material only the value is kept. `InitializeSimulation` calls this again to set the
// keyword on the new one.
void Simulator::SetAdvectScale(float scale) {
    advectScale_ = scale;
    if (material_) material_->SetKeyword("SIMULATE_ADVECTION_ON", scale > 0);
}

// Direction 0 scrolls along +y and 90 along +x. Dividing by the map's size turns texels into
// texture coordinates: at 3 texels a second, 10 seconds move a map 256 wide by 30 / 256 = 0.117.
Vector2 Simulator::scrollOffset() const {
    const float angle = simpleModeDirection * Mathf::Deg2Rad;
    Vector2 step(std::sin(angle), std::cos(angle));
    if (simpleModeNormalmap) {
        step.x /= static_cast<float>(simpleModeNormalmap->width());
        step.y /= static_cast<float>(simpleModeNormalmap->height());
    }
    return step * (time_ * advectScale_);
}

Ptr<Texture> Simulator::NormalBuffer() const {
    return simulation_ == Simulation::Full ? post_->NormalBuffer() : simpleModeNormalmap;
}

Ptr<Texture> Simulator::CausticsBuffer() const {
    return post_->CausticsBuffer();
}

void Simulator::Attach(Surface& surface) {
    surfaces_.Add(&surface);
    if (auto* pickable = surface.GetComponent<PickableMesh>()) pickables_.Add(pickable);
}

void Simulator::Detach(Surface& surface) {
    surfaces_.Remove(&surface);
    pickables_.Remove(surface.GetComponent<PickableMesh>());
}

void Simulator::UpdateSurfaces() {
    for (int i = 0; i < surfaces_.Count(); ++i) surfaces_[i].UpdateMaterials();
}

bool Simulator::Interact(PickableMesh::Intersection& intersection, const PickableMesh::Ray& ray,
                         const Ptr<Texture>& shape, float size, float orientation, LayerMask mask) {
    if (!interactor_ || pickables_.Count() == 0 || !PickManager::instance().Pick(intersection, ray, mask))
        return false;
    // `ParticleInteractor` relies on the limit of 1: its ray ends at the particle, so water still
    // ahead of it does not count.
    if (intersection.distance > 1 || !pickables_.Contains(intersection.mesh)) return false;
    // Maps texture coordinates to the field's range: 0.75 becomes 0.5.
    interactor_->AddInteraction(
        {shape, size, Vector3(intersection.texcoord() * 2 - Vector2::one), orientation});
    return true;
}

void Simulator::TurbulatorChanged() {
    turbulator_ = FindEnabled<Turbulator>(*this);
    if (material_) material_->SetKeyword("SIMULATE_PERTURBATION_ON", turbulator_ != nullptr);
}

void Simulator::InteractorChanged() {
    interactor_ = FindEnabled<Interactor>(*this);
}

void Simulator::OnAwake() {
    post_ = &sceneNode().GetOrAddComponent<Post>();
}

// Builds no buffers yet. The flag leaves that to the first `Tick`, so the properties may still
// change until then.
void Simulator::OnEnable() {
    if (!shader) shader = Shader::Find("QRX/Water/Simulate");
    if (!shader) return SetEnabled(false);
    shouldRecreate_ = true;
    time_ = 0;
    post_->Enable();
}

void Simulator::OnUpdate() {
    Tick(Time::deltaTime());
}

void Simulator::Tick(float deltaTime) {
    const Graphics::StateScope scope;
    time_ += deltaTime;
    // `TearDown` clears `material_`, which makes the check further down build everything in the
    // new size.
    if (std::exchange(shouldRecreate_, false)) {
        TearDown();
        // At size 512 a cell is 0.5, so the limit is 0.5 / 0.0666 = 7.5 and the default speed of
        // 10 drops to that.
        SetWaveSpeed(waveSpeed_);  // Its limit depends on the size.
    }
    // No step uses up `time_` here, so it keeps growing and `scrollOffset` moves on with it.
    if (simulation_ == Simulation::Simple)
        return post_->RenderCaustics(0, simpleModeNormalmap, simpleModeNormalmap);

    if (!material_) InitializeSimulation();
    // Starting from 0, a frame of 0.1 seconds runs one step and leaves 0.0334, an interpolant of
    // 0.5.
    for (int steps = 0; time_ > TIME_STEP && steps < kMaxStepsPerFrame; ++steps) {
        Step();
        time_ -= TIME_STEP;
    }
    interpolant_ = time_ / TIME_STEP;
    post_->RenderCaustics(interpolant_, previousBuffer(), currentBuffer());
}

void Simulator::InitializeSimulation() {
    material_ = Make<Material>(shader);
    material_->name = "Simulator";
    material_->SetTexture("hBuffer", initialState);
    const int side = static_cast<int>(size_);
    for (size_t i = 0; i < buffers_.size(); ++i) {
        buffers_[i] = SlavedOffscreenCamera::CreateRenderTexture(fmt::format("SimulationBuffer{}", i),
                                                                 {side, side}, FilterMode::Point);
        // A pooled texture still holds old contents, so both buffers are filled before anything
        // reads them.
        Graphics::Blit(nullptr, buffers_[i], material_, kInitialPass);
    }
    // Gives `Post` a state to work from even if no step is due in this frame.
    post_->Process(previousBuffer(), currentBuffer());
    SetAdvectScale(advectScale_);
    TurbulatorChanged();
    InteractorChanged();
}

void Simulator::Step() {
    if (turbulator_) {
        turbulator_->Generate();
        material_->SetFloat("turbulenceScale", turbulenceScale);
        material_->SetTexture("tBuffer", turbulator_->texture());
    }
    // The second number is speed² * step / cell². At size 256 and speed 10 it is 100 * 0.0666 / 1
    // = 6.66.
    material_->SetVector(
        "params", {damping, waveSpeed_ * waveSpeed_ * TIME_STEP / (cellSize() * cellSize()), TIME_STEP, 0});
    material_->SetFloat("advectScale", advectScale_);
    material_->SetTexture("pBuffer", paramBuffer);
    // Bound before the swap, while it is still the newest state. After the swap the same call
    // would bind the texture that the pass draws into.
    material_->SetTexture("hBuffer", currentBuffer());
    std::swap(buffers_[0], buffers_[1]);
    Graphics::Blit(nullptr, currentBuffer(), material_, kAdvancePass);

    // Runs before `Process`, so that normals and caustics already include the splashes of this
    // step.
    if (interactor_) interactor_->Interact(previousBuffer(), currentBuffer());
    post_->Process(previousBuffer(), currentBuffer());
}

// Copes with parts that were never built, since it also runs before the first initialisation and
// in `Simple` mode.
void Simulator::TearDown() {
    if (interactor_) interactor_->Destroy();
    if (turbulator_) turbulator_->Destroy();
    if (post_) post_->Destroy();
    material_ = nullptr;
    for (Ptr<RenderTexture>& buffer : buffers_) SlavedOffscreenCamera::DestroyRenderTexture(buffer);
}

void RegisterSimulator(TypeRegistry& types) {
    using Simulation = Simulator::Simulation;
    types.Enum<Simulation>("WaterSimulation", {{"Simple", Simulation::Simple}, {"Full", Simulation::Full}});
    RegisterTextureSizes<Simulator::TextureSize>(types, "TextureSize");
    types.Class<Simulator, Component>("Simulator")
        .Property<&Simulator::simulation, &Simulator::SetSimulation>("simulation")
        .Member<&Simulator::shader>("shader")
        .Property<&Simulator::size, &Simulator::SetSize>("size")
        .Member<&Simulator::paramBuffer>("paramBuffer")
        .Member<&Simulator::initialState>("initialState")
        .Member<&Simulator::turbulenceScale>("turbulenceScale")
        .Member<&Simulator::damping>("damping")
        .Member<&Simulator::waveSpeed_>("waveSpeed")
        .Property<&Simulator::advectScale, &Simulator::SetAdvectScale>("advectScale")
        .Member<&Simulator::simpleModeNormalmap>("simpleModeNormalmap")
        .Member<&Simulator::simpleModeScale>("simpleModeScale")
        .Member<&Simulator::simpleModeDirection>("simpleModeDirection")
        .Member<&Simulator::simpleModeBlendFactor>("simpleModeBlendFactor");
}

}  // namespace Tav::Water
