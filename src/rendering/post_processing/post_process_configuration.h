// A post-processing configuration is a node with one settings component for each effect. An effect is shown
// while its settings are enabled. No effect may have two settings, the shared configuration's included.
#pragma once

#include "engine/scene/component.h"
#include "rendering/post_processing/post_effect.h"

namespace Tav {

class TypeRegistry;

/// Needs a `PostProcessConfiguration` beside it.
class PostEffectSettings : public Component {
public:
    virtual PostEffectType GetPostEffectType() const = 0;
    /// Copies the enabled state and every registered field into `other`, which is of the same class.
    virtual void Clone(PostEffectSettings& other);
    /// Takes its values from two others of its class. It is enabled if either of them is.
    virtual void Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett, float lerpTime);

    /// Throws if these are settings of another class.
    template <class Settings>
    Settings& As() {
        return *Cast<Settings>(this);
    }

protected:
    void OnAwake() override;
    void OnDestroy() override;
};

/// Sets fields of some settings from those of two others.
template <class Settings>
class Blender {
public:
    Blender(Settings& result, PostEffectSettings& from, PostEffectSettings& to, float t)
        : from(from.As<Settings>()), to(to.As<Settings>()), result_(result), t_(t) {}

    const Settings& from;
    const Settings& to;

    template <class... Field>
    Blender& Lerp(Field Settings::*... fields) {
        ((result_.*fields = from.*fields + (to.*fields - from.*fields) * t_), ...);
        return *this;
    }
    /// For flags and masks: whatever is set in one of the two.
    template <class... Field>
    Blender& Either(Field Settings::*... fields) {
        ((result_.*fields = from.*fields | to.*fields), ...);
        return *this;
    }

private:
    Settings& result_;
    float t_;
};

class PostProcessConfiguration : public Component {
public:
    /// Its settings are added after this node's.
    Handle<PostProcessConfiguration> SharedConfiguration;

    /// Whether settings were added or removed, here or in the shared configuration, since `Init`.
    bool SettingsChanged() const;
    /// Reads the settings anew. Throws if an effect has two.
    void Init();
    /// Null if there are none for that effect.
    PostEffectSettings* GetSettings(PostEffectType type);
    /// Throws if there are none.
    PostEffectSettings& RequireSettings(PostEffectType type);
    std::vector<PostEffectType> GetPostEffectTypes();

    void AddSettings(const PostEffectSettings& /*settings*/) { settingsChanged_ = true; }
    void RemoveSettings(const PostEffectSettings& /*settings*/) { settingsChanged_ = true; }

    /// Both must hold settings for every effect of this one. `lerpTime` is clamped to 0..1.
    void Blend2PostProcessConfigurations(PostProcessConfiguration& confFrom, PostProcessConfiguration& confTo,
                                         float lerpTime);
    /// A new node with copies of this node's settings, and the same shared configuration.
    PostProcessConfiguration& Clone();

protected:
    /// Disables the managers that are using it.
    void OnDestroy() override;

private:
    void Collect(const SceneNode& node);

    std::vector<std::pair<PostEffectType, Handle<PostEffectSettings>>> settings_;
    bool settingsChanged_ = true;
};

void RegisterPostProcessConfiguration(TypeRegistry& types);

}  // namespace Tav
