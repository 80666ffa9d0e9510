// The ripples of one water area. In `Full` mode a height field is advanced on the graphics device in fixed
// steps, with the help of the `Post`, `Turbulator` and `Interactor` beside it. In `Simple` mode a normal map
// scrolls.
#pragma once

#include "rendering/water/pickable_mesh.h"
#include "rendering/water/slaved_offscreen_camera.h"

namespace Tav::Water {

class Interactor;
class Post;
class Surface;
class Turbulator;

class Simulator : public Component {
public:
    enum class Simulation { Simple = 0, Full = 1 };
    using TextureSize = SlavedOffscreenCamera::TextureSize;

    /// A shape that is pressed into the water.
    struct Interaction {
        Ptr<Texture> shape;
        float size = 0;
        Vector3 position;       ///< x and y run from -1 to 1 across the field.
        float orientation = 0;  ///< Degrees.
    };

    static constexpr int REFERENCE_SIMULATION_SIZE = 256;
    static constexpr float TIME_STEP = 0.0666f;  ///< Seconds.

    Ptr<Shader> shader;  ///< By default "QRX/Water/Simulate".
    Ptr<Texture> paramBuffer;
    Ptr<Texture> initialState;
    float turbulenceScale = 1;
    float damping = 0.97f;
    /// How often the normal map repeats across a surface.
    float simpleModeScale = 2;
    /// The speed of its second copy, against that of the first.
    float simpleModeBlendFactor = -1.1f;

    // A change of mode or size starts the water afresh in the next frame.
    Simulation simulation() const { return simulation_; }
    void SetSimulation(Simulation simulation) {
        shouldRecreate_ |= std::exchange(simulation_, simulation) != simulation;
    }
    TextureSize size() const { return size_; }
    void SetSize(TextureSize size) { shouldRecreate_ |= std::exchange(size_, size) != size; }
    float waveSpeed() const { return waveSpeed_; }
    /// At most one cell in each step.
    void SetWaveSpeed(float speed) { waveSpeed_ = Mathf::Clamp(speed, 0.0f, cellSize() / TIME_STEP); }
    /// How fast the water flows, in texels a second.
    float advectScale() const { return advectScale_; }
    void SetAdvectScale(float scale);
    Ptr<Texture> simpleModeNormalmap;
    float simpleModeDirection = 0;  ///< Degrees.

    float cellSize() const { return REFERENCE_SIMULATION_SIZE / static_cast<float>(size_); }
    /// The time that no step has used up yet: in `Simple` mode, all since it was enabled.
    float simulationTime() const { return time_; }
    /// That time in steps. Above 1 while the simulation lags behind.
    float Interpolant() const { return interpolant_; }
    /// How far the normal map has scrolled in `Simple` mode.
    Vector2 scrollOffset() const;

    Post& post() const { return *post_; }
    Ptr<Texture> NormalBuffer() const;
    Ptr<Texture> CausticsBuffer() const;

    void Attach(Surface& surface);
    void Detach(Surface& surface);
    void UpdateSurfaces();
    /// Queues a splash if the first pickable mesh along the ray is one of this water's surfaces.
    bool Interact(PickableMesh::Intersection& intersection, const PickableMesh::Ray& ray,
                  const Ptr<Texture>& shape, float size, float orientation, LayerMask mask);

    // For the companions, when they are enabled or disabled.
    void TurbulatorChanged();
    void InteractorChanged();

    /// Runs the steps that are due, at most four.
    void Tick(float deltaTime);

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override { TearDown(); }

private:
    friend void RegisterSimulator(TypeRegistry& types);

    void OnUpdate() override;
    void InitializeSimulation();
    void Step();
    void TearDown();
    const Ptr<RenderTexture>& currentBuffer() const { return buffers_[0]; }
    const Ptr<RenderTexture>& previousBuffer() const { return buffers_[1]; }

    Simulation simulation_ = Simulation::Full;
    TextureSize size_ = TextureSize::_256;
    float waveSpeed_ = 10;
    float advectScale_ = 3;

    Handle<Post> post_;
    // Each of these two is set only while it is enabled.
    Handle<Turbulator> turbulator_;
    Handle<Interactor> interactor_;
    ObjectRegistry<Surface> surfaces_;
    ObjectRegistry<PickableMesh> pickables_;

    Ptr<Material> material_;  ///< Exists while the full simulation is initialised.
    std::array<Ptr<RenderTexture>, 2> buffers_;
    float time_ = 0;
    float interpolant_ = 0;
    bool shouldRecreate_ = true;
};

void RegisterSimulator(TypeRegistry& types);

}  // namespace Tav::Water
