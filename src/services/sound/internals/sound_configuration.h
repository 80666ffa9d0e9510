// The data that the sound manager runs on, and how it is found. Times are seconds, and volumes factors 0..1.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/resources/resources.h"
#include "services/sound/sound_manager.h"

namespace Tav {

class TypeRegistry;

/// Loads by asset path, such as "Assets/Resources/Sounds/hit.ogg". What is missing is null.
class IResourceLoader : public virtual Object {
public:
    template <class T>
    Ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadAsset(Resources::AssetClass::Of<T>(), path));
    }

    virtual Ptr<Asset> LoadAsset(const Resources::AssetClass& assetClass, const std::string& path) = 0;
};

class ResourceLoader : public IResourceLoader {
public:
    /// What follows the first folder "Resources", without the extension. None if there is no such folder.
    static std::optional<std::string> GetResourcePathFromAssetPath(const std::string& assetPath);

    Ptr<Asset> LoadAsset(const Resources::AssetClass& assetClass, const std::string& path) override;
};

/// Distinct, trimmed, non-empty texts, in the order of adding. Written "sound, music".
class TagSet {
public:
    TagSet() = default;
    explicit TagSet(const std::vector<std::string>& tags);

    void Add(std::string_view item);
    /// These two compare exactly.
    bool Remove(std::string_view item) { return std::erase(set_, item) > 0; }
    bool Contains(std::string_view item) const;
    void Clear() { set_.clear(); }

    const std::vector<std::string>& items() const { return set_; }

private:
    std::vector<std::string> set_;
};

struct RandomFloatValue {
    bool isRandom = false;
    float maxValue = 1;  ///< Also the value that is not random.
    float minValue = 1;

    float Draw() const;
};

struct AnimatedFloat {
    float min = 0;  ///< With `max`, the range that an editor would offer.
    float max = 100;
    AnimationCurve valueCurve{{{0, 0}, {100, 0}}};
    float valueConstant = 0;
    bool isConstant = true;

    float GetValue(float position) const {
        return isConstant ? valueConstant : valueCurve.Evaluate(position);
    }
};

struct AudioClipWrapper {
    std::string assetPath;
};

/// The clips of an effect. It gives none until they are loaded, and none for one that is missing.
class AudioClipProvider {
public:
    std::vector<AudioClipWrapper> clips;
    bool isRandom = false;
    AudioClipWrapper tail;          ///< Played once when the sound is stopped.
    bool hasMultipleClips = false;  ///< The caller's index chooses the clip.

    void LoadClips(IResourceLoader& loader);
    void ReleaseResources() { loaded_.clear(); }

    Ptr<AudioClip> GetClip() const;
    /// The index is clamped.
    Ptr<AudioClip> GetClip(int index) const;
    Ptr<AudioClip> GetTailClip() const { return loaded_.empty() ? nullptr : loaded_.back(); }

private:
    std::vector<Ptr<AudioClip>> loaded_;  ///< The clips, then the tail.
};

struct PoolTypePicker {
    bool useUniquePool = true;
    std::string sharedPoolID = "Default";
    int uniquePoolSize = 1;
    bool isInterruptable = true;  ///< A full unique pool takes a busy source.
};

struct Sound3DSettings {
    float dopplerLevel = 1;
    AudioRolloffMode volumeRolloff = AudioRolloffMode::Linear;
    float minDistance = 1;
    float spatialBlend = 1;
    float spread = 0;
    float maxDistance = 500;
    float reverbZoneMix = 1;
    AnimationCurve customRolloffCurve;
    AnimationCurve spatialBlendCurve;
    AnimationCurve reverbZoneMixCurve;
    AnimationCurve spreadCurve;
    bool useCurves = false;

    void ApplyToAudioSource(AudioSource& source) const;
};

enum class LoopType {
    OnlyFirstClip,
    RandomClip,  ///< Each clip is followed by a newly drawn one.
};

struct TimingSettings {
    float delayBeforePlay = 0;
    float minInterval = 0;  ///< Between two plays of the effect.
    float fadeInTime = 0;
    float fadeOutTime = 0;
};

struct DuckingSettings {
    DuckingType duckingEffect = DuckingType::Enabled;
    float DuckingDelay = 0;  ///< From the start of a sender until the others are lowered.
};

struct GlobalDuckingSettings {
    bool enabled = false;
    float volumeRatio = 0.5f;
    float fadeInTime = 0;    ///< From 1 down to the ratio.
    float fadeOutTime = 0;   ///< And back.
    float fadeOutDelay = 0;  ///< How long it stays low after the last sender.
};

struct IDtoAssetPath {
    std::string ID;
    std::string AssetPath;
};

struct PoolSettings {
    std::string ID = "Default";
    int Size = 1;
};

class SoundManagerConfigurationData : public Asset {
public:
    std::vector<IDtoAssetPath> Map;
    /// Loading appends each effect of this asset folder to `Map`, with its name as the id.
    std::string effectsFolder;
    std::string LastSoundEffectConfigurationCreatedInFolder = "Assets";
    TagSet Tags{{"sound", "music"}};
    std::vector<PoolSettings> SharedPoolSettings;
    GlobalDuckingSettings globalDuckingSettings;

    void OnLoaded() override;
};

/// Where an id occurs twice, the first holds.
class SoundManagerConfiguration {
public:
    static constexpr const char* DATA_ASSET_PATH = "Assets/Resources/Conf/SoundManager/Config.asset";

    /// Throws AssetException if there is nothing at the path.
    SoundManagerConfiguration(const std::string& path, IResourceLoader& resourceLoader);

    std::optional<std::string> GetConfigurationAssetPath(const std::string& id) const;
    bool Contains(const std::string& id) const { return GetConfigurationAssetPath(id).has_value(); }
    /// At least "Default".
    std::vector<std::string> GetSharedPoolsList() const;
    int GetSharedPoolSize(const std::string& sharedPoolID) const;
    const GlobalDuckingSettings& GetGlobalDuckingSettings() const { return data_->globalDuckingSettings; }
    const TagSet& GetAvailableTags() const { return data_->Tags; }
    std::vector<std::string> GetAvailableEffects() const;

private:
    Ptr<SoundManagerConfigurationData> data_;
};

void RegisterSoundTypes(TypeRegistry& types);

}  // namespace Tav
