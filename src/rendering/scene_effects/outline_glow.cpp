/*
 * Initialize records each material with the shader or render queue it has, enabling overwrites
 * those, and disabling writes the recorded ones back. The recording must therefore come before the
 * first overwrite; it is made once and kept for later enablings. While the period is positive,
 * each update recolours the recorded materials along a triangle wave. A change of the target list
 * restores everything before it records afresh.
 */
#include "rendering/scene_effects/outline_glow.h"

#include "engine/system/time.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

void OutlineGlow::AddRenderers(std::span<Renderer* const> renderers) {
    TargetRenderers.insert(TargetRenderers.end(), renderers.begin(), renderers.end());
    Reinitialize();
}

// Tests first, because RemoveRenderers reinitializes even if it erased nothing, which would put
// out a running outline.
void OutlineGlow::RemoveRenderer(Renderer* renderer) {
    if (std::count(TargetRenderers.begin(), TargetRenderers.end(), renderer) > 0)
        RemoveRenderers({&renderer, 1});
}

void OutlineGlow::RemoveRenderers(std::span<Renderer* const> renderers) {
    for (Renderer* renderer : renderers) std::erase(TargetRenderers, renderer);
    Reinitialize();
}

void OutlineGlow::Reinitialize() {
    // The materials stay with their renderers, so they must be as they were before they are looked at again.
    OnDisable();
    targets_.clear();
    drawnLater_.clear();
    // Without this, Initialize would return at once and leave the lists empty. On an inactive
    // node, the next OnEnable fills them.
    isInitialized_ = false;
    if (sceneNode().activeInHierarchy()) Initialize();
}

void OutlineGlow::Initialize() {
    if (std::exchange(isInitialized_, true)) return;
    // Empty handles and renderers without a material are skipped. A material met twice is recorded
    // twice with the same shader, since nothing is swapped until this is done.
    for (const Handle<Renderer>& renderer : TargetRenderers) {
        if (const Ptr<Material> material = renderer ? renderer->material() : nullptr)
            targets_.emplace_back(material, material->shader);
    }
    for (const Handle<Renderer>& renderer : ChangeDepthRenderers) {
        if (const Ptr<Material> material = renderer ? renderer->material() : nullptr)
            drawnLater_.emplace_back(material, material->renderQueue());
    }
}

void OutlineGlow::OnEnable() {
    Initialize();
    const int queue = Require(GlowShader).renderQueue();
    for (const auto& [material, initialShader] : targets_) {
        material->shader = GlowShader;
        material->SetFloat("_Outline", GlowThickness);
        material->SetFloat("_InnerOutline", InnerGlowThickness);
    }
    // One past the glow shader's own queue: if that is 3000, these get 3001.
    for (const auto& [material, initialQueue] : drawnLater_) material->SetRenderQueue(queue + 1);
    activationTime_ = Time::unscaledTime();
    ShowPulse(0);
}

void OutlineGlow::OnDisable() {
    for (const auto& [material, initialShader] : targets_) material->shader = initialShader;
    for (const auto& [material, initialQueue] : drawnLater_) material->SetRenderQueue(initialQueue);
}

void OutlineGlow::OnUpdate() {
    // With a period of 2, PingPong gives 1 after 3 seconds, so t is 0.5 on the way back. Without a
    // positive period, the colours stay at the minimum that OnEnable set.
    if (GlowPeriod > 0)
        ShowPulse(Mathf::PingPong(Time::unscaledTime() - activationTime_, GlowPeriod) / GlowPeriod);
}

void OutlineGlow::ShowPulse(float t) {
    for (const auto& [material, initialShader] : targets_) {
        material->SetColor("_OutlineColor", Color32(Color::Lerp(GlowColorMin, GlowColorMax, t)));
        material->SetColor("_InnerOutlineColor",
                           Color32(Color::Lerp(InnerGlowColorMin, InnerGlowColorMax, t)));
    }
}

void RegisterOutlineGlow(TypeRegistry& types) {
    types.Class<OutlineGlow, Component>("OutlineGlow")
        .Member<&OutlineGlow::GlowShader>("GlowShader")
        .Member<&OutlineGlow::GlowPeriod>("GlowPeriod")
        .Member<&OutlineGlow::GlowColorMin>("GlowColorMin")
        .Member<&OutlineGlow::GlowColorMax>("GlowColorMax")
        .Member<&OutlineGlow::GlowThickness>("GlowThickness")
        .Member<&OutlineGlow::InnerGlowColorMin>("InnerGlowColorMin")
        .Member<&OutlineGlow::InnerGlowColorMax>("InnerGlowColorMax")
        .Member<&OutlineGlow::InnerGlowThickness>("InnerGlowThickness")
        .Member<&OutlineGlow::TargetRenderers>("TargetRenderers")
        .Member<&OutlineGlow::ChangeDepthRenderers>("ChangeDepthRenderers");
}

}  // namespace Tav
