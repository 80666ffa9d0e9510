// A pulsing outline around some renderers, for as long as it is enabled. It swaps the shader of each
// renderer's own material, and gives the old one back afterwards. The pulse runs on unscaled time.
#pragma once

#include "engine/graphics/renderer.h"

namespace Tav {

class TypeRegistry;

class OutlineGlow : public Component {
public:
    Ptr<Shader> GlowShader;
    float GlowPeriod = 1;  ///< Seconds from one end of the pulse to the other.
    Color GlowColorMin;
    Color GlowColorMax;
    float GlowThickness = 0.06f;
    Color InnerGlowColorMin;
    Color InnerGlowColorMax;
    float InnerGlowThickness = 0.02f;
    std::vector<Handle<Renderer>> TargetRenderers;
    /// These are only drawn after the outlined ones.
    std::vector<Handle<Renderer>> ChangeDepthRenderers;

    // After a change of the targets, the outline is gone until the component is next enabled.
    void AddRenderer(Renderer* renderer) { AddRenderers({&renderer, 1}); }
    void AddRenderers(std::span<Renderer* const> renderers);
    /// Nothing happens if it is no target.
    void RemoveRenderer(Renderer* renderer);
    void RemoveRenderers(std::span<Renderer* const> renderers);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdate() override;
    void Initialize();
    void Reinitialize();
    void ShowPulse(float t);

    // Each material with what it had before.
    std::vector<std::pair<Ptr<Material>, Ptr<Shader>>> targets_;
    std::vector<std::pair<Ptr<Material>, int>> drawnLater_;
    float activationTime_ = 0;
    bool isInitialized_ = false;
};

void RegisterOutlineGlow(TypeRegistry& types);

}  // namespace Tav
