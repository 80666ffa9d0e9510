// Runs the effects of one configuration: all their passes in lock step, then one draw that composes the
// picture.
#pragma once

#include "engine/scene/handle.h"
#include "rendering/post_processing/post_effect.h"

namespace Tav {

class PostProcessConfiguration;

class PostProcessProgram {
public:
    /// Apart from `Nothing`, the pass of the debug shader.
    enum class DebugOutput { Nothing = -1, Color = 0, Alpha = 1 };

    static constexpr std::string_view DEBUG_OUTPUT_SHADER = "Lumetra/Post Effect/Debug Output";

    PostProcessProgram(Ptr<Shader> composeShader, PostProcessConfiguration& config,
                       Camera& postProcessManagerCamera);
    ~PostProcessProgram();

    /// Once a frame, before drawing: follows changes of the configuration.
    void Update(PostProcessConfiguration& config);
    void Execute(PostProcessConfiguration& config, const PostEffectSources& sources,
                 const RenderTextureWrapper& destination);
    /// Shows the source as it is, and along the bottom the intermediate textures after each pass.
    void ExecuteDebug(PostProcessConfiguration& config, const PostEffectSources& sources,
                      const RenderTextureWrapper& destination, DebugOutput debugOutput);

    // These do nothing for an effect that the program does not have.
    void PlayEffect(PostProcessConfiguration& config, PostEffectType effectType);
    void StopEffect(PostProcessConfiguration& config, PostEffectType effectType);

    /// Hides the effects, which switches their keywords off, and frees all they hold.
    void DestroyResources();

    const Material& composeMaterial() const { return *composeMaterial_; }
    int maxPassCount() const { return maxPassCount_; }

private:
    struct Entry {
        PostEffectType type;
        std::unique_ptr<PostEffect> effect;
    };

    PostEffect* Find(PostEffectType type) const;
    void CollectEffects(PostProcessConfiguration& config);
    void CollectPasses(PostProcessConfiguration& config, bool destroyFirst, bool firstTime);
    void DoPass(PostProcessConfiguration& config, const PostEffectSources& sources, int pass,
                bool heedPassCounts);

    Handle<Camera> camera_;
    Ptr<Material> composeMaterial_;
    Ptr<Material> debugMaterial_;
    int maxPassCount_ = 0;
    std::vector<Entry> effects_;
    std::unique_ptr<RenderTextureManager> textures_;
};

}  // namespace Tav
