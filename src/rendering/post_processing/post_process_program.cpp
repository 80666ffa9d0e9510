/*
 * Owns one effect object for each effect type of a configuration and drives them all together. The
 * configuration is not stored but passed to each call, and `Update` brings the effects into line
 * with it before drawing. `Execute` runs the passes, lets each visible effect write its results
 * into the compose material and draws once with that. Effects share one `RenderTextureManager`, so
 * a change that affects its textures sets up every effect again. `DestroyResources` has to be
 * called before the program is dropped.
 */
#include "rendering/post_processing/post_process_program.h"

#include "engine/graphics/graphics.h"
#include "rendering/helper_nodes.h"
#include "rendering/post_processing/post_process_configuration.h"
#include "rendering/post_processing/render_texture_manager.h"

namespace Tav {
namespace {

// `force` is for new effects: one that is already hidden still gets its `Hide`, which switches its
// keywords off.
void AdjustVisibility(PostEffect& effect, bool show, bool force = false) {
    if (!force && effect.IsVisible() == show) return;
    show ? effect.Show() : effect.Hide();
}

void Retire(PostEffect& effect) {
    AdjustVisibility(effect, false);
    effect.Destroy();
}

}  // namespace

PostProcessProgram::PostProcessProgram(Ptr<Shader> composeShader, PostProcessConfiguration& config,
                                       Camera& postProcessManagerCamera)
    : camera_(&postProcessManagerCamera),
      composeMaterial_(Make<Material>(std::move(composeShader))),
      textures_(std::make_unique<RenderTextureManager>()) {
    composeMaterial_->name = "PostProcessProgram Compositor Material";
    // The destructor does not run for an object whose constructor throws, so effects already shown
    // must be hidden here or their global keywords would stay on.
    try {
        CollectEffects(config);
        CollectPasses(config, /*destroyFirst=*/false, /*firstTime=*/true);
    } catch (...) {
        DestroyResources();
        throw;
    }
}

PostProcessProgram::~PostProcessProgram() = default;

// Clearing the list deletes the old effects, so they must have been retired before. `Init` also
// lowers the changed flag that `Update` looks at.
void PostProcessProgram::CollectEffects(PostProcessConfiguration& config) {
    config.Init();
    effects_.clear();
    for (const PostEffectType& type : config.GetPostEffectTypes()) effects_.push_back({type, type.create()});
}

// Pass counts are read after `Init`, hidden effects included: counts of 2, 5 and 3 give 5. The
// textures are created last, when every effect has been given `textures_`.
void PostProcessProgram::CollectPasses(PostProcessConfiguration& config, bool destroyFirst, bool firstTime) {
    maxPassCount_ = 0;
    for (const auto& [type, effect] : effects_) {
        PostEffectSettings& settings = config.RequireSettings(type);
        if (destroyFirst) Retire(*effect);
        effect->Init(settings, *camera_, *textures_);
        maxPassCount_ = std::max(maxPassCount_, effect->GetPassCount());
        AdjustVisibility(*effect, settings.enabled(), firstTime);
    }
    textures_->CreateAllRenderTextures();
}

void PostProcessProgram::Update(PostProcessConfiguration& config) {
    // The flag alone would miss a switch to a configuration that someone else has read already.
    if (config.SettingsChanged() ||
        !std::ranges::equal(effects_, config.GetPostEffectTypes(), {}, &Entry::type)) {
        for (const Entry& entry : effects_) Retire(*entry.effect);
        CollectEffects(config);
        textures_->DestroyAllRenderTextures();
        CollectPasses(config, /*destroyFirst=*/false, /*firstTime=*/false);
    }

    bool needsReset = false;
    for (const auto& [type, effect] : effects_) {
        PostEffectSettings& settings = config.RequireSettings(type);
        // `|=` does not short-circuit, so every effect is ticked even after one has asked for a
        // reset. The reset itself waits for the end of the loop, as it sets up all effects again.
        needsReset |= effect->Tick(settings) == PostEffect::PipelineResetStatus::Reset;
        AdjustVisibility(*effect, settings.enabled());
    }
    if (needsReset) {
        textures_->DestroyAllRenderTextures();
        CollectPasses(config, /*destroyFirst=*/true, /*firstTime=*/false);
    }
}

// An effect with 2 passes takes part in passes 0 and 1 and sits out from 2 on, unless
// `heedPassCounts` is false.
void PostProcessProgram::DoPass(PostProcessConfiguration& config, const PostEffectSources& sources, int pass,
                                bool heedPassCounts) {
    for (const auto& [type, effect] : effects_) {
        if (!effect->IsVisible() || (heedPassCounts && effect->GetPassCount() <= pass)) continue;
        if (PostEffectSettings* settings = config.GetSettings(type)) effect->DoPass(*settings, sources, pass);
    }
}

void PostProcessProgram::Execute(PostProcessConfiguration& config, const PostEffectSources& sources,
                                 const RenderTextureWrapper& destination) {
    const auto& atlases = textures_->uberTextures();
    for (int pass = 0; pass < maxPassCount_; ++pass) {
        // Each atlas is cleared once, before the pass with its index. With two atlases, passes
        // from 2 on find the earlier contents still there.
        if (pass < std::ssize(atlases)) atlases[pass]->Clear();
        DoPass(config, sources, pass, /*heedPassCounts=*/true);
    }
    for (const auto& [type, effect] : effects_) {
        PostEffectSettings* settings = config.GetSettings(type);
        if (settings && effect->IsVisible()) effect->PatchCompose(*settings, *composeMaterial_);
    }
    RenderTextureManager::Blit(sources.color, &destination, *composeMaterial_, 0);
}

void PostProcessProgram::ExecuteDebug(PostProcessConfiguration& config, const PostEffectSources& sources,
                                      const RenderTextureWrapper& destination, DebugOutput debugOutput) {
    constexpr int kGap = 2;
    if (!debugMaterial_)
        debugMaterial_ = CreateNamedMaterial(DEBUG_OUTPUT_SHADER, "PostProcessProgram Debug Material");
    destination.SetAsDestination();
    Graphics::Clear(true, true, Color::black);
    RenderTextureManager::Blit(sources.color, &destination, *debugMaterial_, 0);

    const auto& atlases = textures_->uberTextures();
    // Starts at 1 because it is a divisor below.
    int widest = 1;
    for (const Ptr<UberRenderTexture>& atlas : atlases) {
        atlas->Clear();
        widest = std::max(widest, atlas->texture()->width());
    }

    int x = 0;
    for (int pass = 0; pass < maxPassCount_; ++pass) {
        DoPass(config, sources, pass, /*heedPassCounts=*/false);
        // Passes take the first two atlases in turn. With a single atlas only the even passes are
        // shown, with none nothing is.
        if (pass % 2 >= std::ssize(atlases)) continue;
        const Ptr<RenderTexture>& atlas = atlases[pass % 2]->texture();
        // With a destination 1280 wide and 4 passes, a slot is 1280 / 4 - 2 = 318. An atlas of 512
        // by 256, where the widest is 1024, is then drawn 159 wide and 79 high.
        const int width = (destination.Width() / maxPassCount_ - kGap) * atlas->width() / widest;
        // Bound again for each picture, since the effects' pass may have left another target.
        destination.SetAsDestination();
        Graphics::SetViewport({x, 0, width, width * atlas->height() / atlas->width()});
        debugMaterial_->SetMainTexture(atlas);
        // `Nothing` is -1 and no valid pass; the manager calls `Execute` in that case.
        debugMaterial_->SetPass(static_cast<int>(debugOutput));
        RenderTextureManager::DrawScreenQuad();
        x += width + kGap;
    }
}

PostEffect* PostProcessProgram::Find(PostEffectType type) const {
    const auto found = std::ranges::find(effects_, type, &Entry::type);
    return found == effects_.end() ? nullptr : found->effect.get();
}

void PostProcessProgram::PlayEffect(PostProcessConfiguration& config, PostEffectType effectType) {
    if (PostEffect* effect = Find(effectType)) {
        // The settings are changed along with the effect. Otherwise the next `Update`, which
        // matches visibility to the settings, would hide it again.
        config.RequireSettings(effectType).SetEnabled(true);
        effect->Show();
    }
}

void PostProcessProgram::StopEffect(PostProcessConfiguration& config, PostEffectType effectType) {
    if (PostEffect* effect = Find(effectType)) {
        effect->Hide();
        config.RequireSettings(effectType).SetEnabled(false);
    }
}

void PostProcessProgram::DestroyResources() {
    // An empty material instead of null, because `composeMaterial()` dereferences the pointer.
    composeMaterial_ = Make<Material>();
    debugMaterial_ = nullptr;
    for (const Entry& entry : effects_) {
        // Called without asking for visibility, and after a failed construction also for effects
        // that never had their `Init`.
        entry.effect->Hide();
        entry.effect->Destroy();
    }
    textures_->DestroyAllRenderTextures();
}

}  // namespace Tav
