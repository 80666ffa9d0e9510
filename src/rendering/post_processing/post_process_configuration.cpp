/*
 * Keeps a cached list that pairs each effect type with its settings component. Settings report to
 * the configuration beside them when they awake or are destroyed, which only raises a flag. The
 * next lookup then rebuilds the list through `Init`, first from the configuration's own node, then
 * from the shared one. Cloning copies the node's settings to a new node, and blending overwrites
 * settings with values mixed from two other configurations.
 */
#include "rendering/post_processing/post_process_configuration.h"

#include "engine/scene/scene.h"
#include "rendering/post_processing/post_process_manager.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

// Adds settings of the dynamic class of `model`. `Create` gives an untyped pointer, so the
// registry has to cast it to the `PostEffectSettings` part before it can serve as a component.
PostEffectSettings& AddSettingsLike(const PostEffectSettings& model, SceneNode& node) {
    const TypeInfo& type = DynamicTypeOf(model);
    const std::shared_ptr<void> owner = type.Create();
    auto* settings =
        static_cast<PostEffectSettings*>(TypedPtr{&type, owner.get()}.TryCast(TypeOf<PostEffectSettings>()));
    node.AddComponent(Ptr<Component>(owner, &Require(settings)));
    return *settings;
}

}  // namespace

// Both sides are resolved to their most derived class, so that fields of subclasses are copied
// too. The members are those of the source's type, which is why `other` must be of the same class.
void PostEffectSettings::Clone(PostEffectSettings& other) {
    const TypedPtr source = TypedPtrTo(*this).MostDerived();
    const TypedPtr target = TypedPtrTo(other).MostDerived();
    for (const MemberInfo* member : source.type->AllMembers()) {
        if (member->CanWrite()) member->Set(target, member->Get(source));
    }
}

// The time plays no part here: an effect enabled on one side only is enabled throughout the blend.
void PostEffectSettings::Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett, float /*lerpTime*/) {
    SetEnabled(fromSett.enabled() || toSett.enabled());
}

void PostEffectSettings::OnAwake() {
    auto* configuration = GetComponent<PostProcessConfiguration>();
    if (!configuration)
        throw InvalidOperationException(ToString() + " needs a PostProcessConfiguration beside it");
    configuration->AddSettings(*this);
}

void PostEffectSettings::OnDestroy() {
    if (auto* configuration = GetComponent<PostProcessConfiguration>()) configuration->RemoveSettings(*this);
}

bool PostProcessConfiguration::SettingsChanged() const {
    return settingsChanged_ || (SharedConfiguration && SharedConfiguration->settingsChanged_);
}

// The flags are lowered last. If `Collect` throws, a raised flag stays up and the next lookup
// tries again.
void PostProcessConfiguration::Init() {
    settings_.clear();
    Collect(sceneNode());
    if (SharedConfiguration) {
        Collect(SharedConfiguration->sceneNode());
        SharedConfiguration->settingsChanged_ = false;
    }
    settingsChanged_ = false;
}

void PostProcessConfiguration::Collect(const SceneNode& node) {
    for (PostEffectSettings* settings : node.GetComponents<PostEffectSettings>()) {
        const PostEffectType type = settings->GetPostEffectType();
        if (std::ranges::any_of(settings_, [&](const auto& entry) { return entry.first == type; })) {
            throw ArgumentException(settings->ToString() + " configures an effect that has settings already");
        }
        settings_.emplace_back(type, settings);
    }
}

PostEffectSettings* PostProcessConfiguration::GetSettings(PostEffectType type) {
    if (SettingsChanged()) Init();
    for (const auto& [effect, settings] : settings_) {
        if (effect == type) return settings;
    }
    return nullptr;
}

PostEffectSettings& PostProcessConfiguration::RequireSettings(PostEffectType type) {
    PostEffectSettings* settings = GetSettings(type);
    if (!settings) throw KeyNotFoundException(ToString() + " lacks the settings of an effect");
    return *settings;
}

// The order is that of `settings_`, own before shared. `PostProcessProgram::Update` compares it
// with its effects, so a new order alone makes it rebuild them.
std::vector<PostEffectType> PostProcessConfiguration::GetPostEffectTypes() {
    if (SettingsChanged()) Init();
    std::vector<PostEffectType> types;
    for (const auto& [type, settings] : settings_) {
        if (settings) types.push_back(type);
    }
    return types;
}

void PostProcessConfiguration::Blend2PostProcessConfigurations(PostProcessConfiguration& confFrom,
                                                               PostProcessConfiguration& confTo,
                                                               float lerpTime) {
    for (const PostEffectType& type : GetPostEffectTypes()) {
        RequireSettings(type).Blend(confFrom.RequireSettings(type), confTo.RequireSettings(type),
                                    Mathf::Clamp01(lerpTime));
    }
}

PostProcessConfiguration& PostProcessConfiguration::Clone() {
    // The configuration goes onto the node before any settings, because
    // `PostEffectSettings::OnAwake` throws without one beside it.
    auto& copy = SceneNode::Create(name()).AddComponent<PostProcessConfiguration>();
    copy.SharedConfiguration = SharedConfiguration;
    if (SettingsChanged()) Init();
    // Shared settings are not copied. The copy refers to the same shared configuration, so it
    // would find two settings for one effect and throw in `Init`.
    for (PostEffectSettings* settings : GetComponents<PostEffectSettings>()) {
        settings->Clone(AddSettingsLike(*settings, copy.sceneNode()));
    }
    return copy;
}

void PostProcessConfiguration::OnDestroy() {
    for (PostProcessManager* manager : Scenes::FindAll<PostProcessManager>()) {
        if (manager->CurrentConfiguration() == this) manager->SetEnabled(false);
    }
}

void RegisterPostProcessConfiguration(TypeRegistry& types) {
    types.Class<PostEffectSettings, Component>("PostEffectSettings");
    types.Class<PostProcessConfiguration, Component>("PostProcessConfiguration")
        .Member<&PostProcessConfiguration::SharedConfiguration>("SharedConfiguration");
}

}  // namespace Tav
