// The components beside a water `Simulator`, which calls them. Each makes its material and texture on first
// use, and `Destroy` returns the texture to the pool. A shader that is not set is looked up under
// "QRX/Water/".
#pragma once

#include <deque>

#include "rendering/water/simulator.h"

namespace Tav::Water {

/// Derives the slopes of the water from its heights, and the caustics from either.
class Post : public Component {
public:
    /// Globally, the ground's shaders show them too.
    enum class Caustics { Disabled = 0, Enabled = 1, EnabledGlobally = 2 };

    Ptr<Shader> shader;
    Ptr<Shader> causticsShader;
    Ptr<Texture> causticsLookup;
    float causticsScale = 1;

    Caustics renderCaustics() const { return caustics_; }
    /// Stays `Disabled` without a shader and a lookup.
    void SetRenderCaustics(Caustics caustics);
    float causticsThreshold() const { return threshold_; }
    void SetCausticsThreshold(float threshold);
    /// Caustics fade out between these two distances.
    float causticsStart() const { return start_; }
    void SetCausticsStart(float distance);
    float causticsEnd() const { return end_; }
    void SetCausticsEnd(float distance);
    /// The two distances, then the fade as a slope and an offset.
    Vector4 causticsParams() const;

    Ptr<Texture> NormalBuffer() const { return normals_; }
    Ptr<Texture> CausticsBuffer() const {
        return caustics_ == Caustics::Disabled ? nullptr : causticsTexture_;
    }

    void Enable();
    void Process(const Ptr<Texture>& currBuffer, const Ptr<Texture>& nextBuffer);
    void RenderCaustics(float interpolant, const Ptr<Texture>& currBuffer, const Ptr<Texture>& nextBuffer);
    void Destroy();

private:
    friend void RegisterCompanions(TypeRegistry& types);

    void InitializePost();
    void InitializeCaustics();
    void PublishGlobals();

    Caustics caustics_ = Caustics::Disabled;
    float threshold_ = 1;
    float start_ = 0;
    float end_ = 100;
    bool isPublished_ = false;
    Ptr<Material> normalMaterial_;
    Ptr<RenderTexture> normals_;
    Ptr<Material> causticsMaterial_;
    Ptr<RenderTexture> causticsTexture_;
};

/// Keeps the water astir.
class Turbulator : public Component {
public:
    Ptr<Shader> shader;
    Ptr<Texture> seedTexture;
    Ptr<Texture> lookupTexture;
    // For each of the seed's two copies.
    Vector4 tile = Vector4::one;
    Vector4 scroll = Vector4::one;

    const Ptr<RenderTexture>& texture() const { return texture_; }
    void Generate();
    void Destroy();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ptr<Material> material_;
    Ptr<RenderTexture> texture_;
};

/// Presses queued shapes into the water.
class Interactor : public Component {
public:
    Ptr<Shader> shader;
    int maxLimit = 100;     ///< Shapes beyond this many that wait are dropped.
    int perTickLimit = 10;  ///< Shapes drawn in one step.

    int queuedCount() const { return static_cast<int>(queue_.size()); }
    void AddInteraction(Simulator::Interaction interaction);
    /// The first call after `Destroy` drops what was queued until then.
    void Interact(const Ptr<Texture>& srcBuffer, const Ptr<RenderTexture>& dstBuffer);
    void Destroy();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ptr<Material> material_;
    std::deque<Simulator::Interaction> queue_;
};

void RegisterCompanions(TypeRegistry& types);

}  // namespace Tav::Water
