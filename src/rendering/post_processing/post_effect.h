// One step of post-processing: passes into intermediate textures, then a share in the final composition.
#pragma once

#include <memory>
#include <typeindex>

#include "engine/graphics/material.h"

namespace Tav {

class Camera;
class PostEffectSettings;
class RenderTextureManager;
class RenderTextureWrapper;

/// What a pass may read besides the effect's own textures.
struct PostEffectSources {
    const RenderTextureWrapper& color;
    const RenderTextureWrapper* depth = nullptr;  ///< Null unless depth is captured.
};

/// `Init` and `Destroy` may alternate any number of times. In pass p an effect writes only textures that it
/// demanded for a pass of p's parity, and reads only the sources and textures of the other parity.
class PostEffect {
public:
    enum class PipelineResetStatus { Reset = 0, DontReset = 1 };

    /// The screen size that blur spreads are authored for, in pixels.
    static constexpr float NOMINAL_SCREEN_SIZE = 512;

    virtual ~PostEffect() = default;

    /// The place to demand textures.
    virtual void Init(PostEffectSettings& /*settings*/, Camera& /*managerCamera*/,
                      RenderTextureManager& /*textures*/) {}
    virtual void Destroy() {}
    /// Switches the effect's keyword on.
    virtual void Show() { SetVisible(true); }
    virtual void Hide() { SetVisible(false); }
    virtual int GetPassCount() const { return 0; }
    /// Once a frame, visible or not. `Reset` has the textures of all effects planned anew.
    virtual PipelineResetStatus Tick(PostEffectSettings& /*settings*/) {
        return PipelineResetStatus::DontReset;
    }
    virtual void DoPass(PostEffectSettings& /*settings*/, const PostEffectSources& /*sources*/,
                        int /*passIndex*/) {}
    virtual void PatchCompose(PostEffectSettings& /*settings*/, Material& /*composeMaterial*/) {}

    bool IsVisible() const { return isVisible_; }

protected:
    /// The global keyword that selects the effect's part of the compose shader, if it has one.
    virtual PropertyId keyword() const { return {}; }

    static PipelineResetStatus ResetIf(bool isStale) {
        return isStale ? PipelineResetStatus::Reset : PipelineResetStatus::DontReset;
    }

private:
    void SetVisible(bool visible) {
        isVisible_ = visible;
        if (keyword() != PropertyId()) Shader::globals().SetKeyword(keyword(), visible);
    }

    bool isVisible_ = false;
};

/// A class of effect, and how to make one.
struct PostEffectType {
    std::type_index id;
    std::unique_ptr<PostEffect> (*create)();

    template <class Effect>
    static PostEffectType Of() {
        return {typeid(Effect), []() -> std::unique_ptr<PostEffect> { return std::make_unique<Effect>(); }};
    }

    bool operator==(const PostEffectType& other) const { return id == other.id; }
};

}  // namespace Tav
