/*
 * Supplies the sound manager with its authored data and the small rules for reading it. Asset
 * paths are turned into resource paths before loading, clips are loaded in one go and handed out
 * by index, and 3D settings are copied onto a source. The data asset completes itself in OnLoaded
 * with a default pool and the effects of a folder, and SoundManagerConfiguration answers lookups
 * from it by linear search.
 */
#include "services/sound/internals/sound_configuration.h"

#include <algorithm>

#include "runtime/base/random.h"
#include "runtime/base/text.h"

namespace Tav {

std::optional<std::string> ResourceLoader::GetResourcePathFromAssetPath(const std::string& assetPath) {
    std::vector<std::string> parts = Split(assetPath, '/');
    // The last part is the file name and is left out of the search.
    // "Assets/Resources/Sounds/hit.ogg" becomes "Sounds/hit".
    const auto root = std::find(parts.begin(), parts.end() - 1, "Resources");
    if (root == parts.end() - 1) return std::nullopt;
    // Only the file name is cut, so dots in folder names stay, and a name without a dot is kept
    // whole.
    parts.back() = parts.back().substr(0, parts.back().rfind('.'));
    return Join("/", std::span(root + 1, parts.end()));
}

Ptr<Asset> ResourceLoader::LoadAsset(const Resources::AssetClass& assetClass, const std::string& path) {
    const std::optional<std::string> resourcePath = GetResourcePathFromAssetPath(path);
    return resourcePath ? Resources::Load(assetClass, *resourcePath) : nullptr;
}

TagSet::TagSet(const std::vector<std::string>& tags) {
    for (const std::string& tag : tags) Add(tag);
}

void TagSet::Add(std::string_view item) {
    const std::string_view tag = Trim(item);
    // Compared after trimming, so " music " does not join an existing "music".
    if (!tag.empty() && !Contains(tag)) set_.emplace_back(tag);
}

bool TagSet::Contains(std::string_view item) const {
    return std::ranges::find(set_, item) != set_.end();
}

float RandomFloatValue::Draw() const {
    return isRandom ? RandomGenerator::Shared().Range(minValue, maxValue) : maxValue;
}

void AudioClipProvider::LoadClips(IResourceLoader& loader) {
    // Loaded clips are kept until ReleaseResources. The list is built aside, so if a load throws,
    // this stays empty and the next call tries again.
    if (!loaded_.empty()) return;
    std::vector<Ptr<AudioClip>> loaded;
    // A missing clip still takes a slot as null, which keeps the indexes in step with the authored
    // list.
    for (const AudioClipWrapper& clip : clips) loaded.push_back(loader.Load<AudioClip>(clip.assetPath));
    // The tail slot is added even when null, because GetClip takes the last entry to be the tail.
    loaded.push_back(tail.assetPath.empty() ? nullptr : loader.Load<AudioClip>(tail.assetPath));
    loaded_ = std::move(loaded);
}

Ptr<AudioClip> AudioClipProvider::GetClip() const {
    return GetClip(isRandom ? RandomGenerator::Shared().Next(static_cast<int>(clips.size())) : 0);
}

Ptr<AudioClip> AudioClipProvider::GetClip(int index) const {
    // Three clips give four entries, so the count is 3 and index 7 is clamped to 2. Before loading
    // the count is -1, and the result is null.
    const int count = static_cast<int>(loaded_.size()) - 1;
    return count > 0 ? At(loaded_, std::clamp(index, 0, count - 1)) : nullptr;
}

void Sound3DSettings::ApplyToAudioSource(AudioSource& source) const {
    source.spatialBlend = spatialBlend;
    source.reverbZoneMix = reverbZoneMix;
    source.dopplerLevel = dopplerLevel;
    source.rolloffMode = volumeRolloff;
    source.minDistance = minDistance;
    source.spread = spread;
    source.maxDistance = maxDistance;

    // A curve without keys leaves the plain setting in force, also on a source that had a curve before.
    const auto setCurve = [&](AudioSourceCurveType kind, const AnimationCurve& curve) {
        source.SetCustomCurve(kind, useCurves ? curve : AnimationCurve());
    };
    setCurve(AudioSourceCurveType::CustomRolloff, customRolloffCurve);
    setCurve(AudioSourceCurveType::SpatialBlend, spatialBlendCurve);
    setCurve(AudioSourceCurveType::ReverbZoneMix, reverbZoneMixCurve);
    setCurve(AudioSourceCurveType::Spread, spreadCurve);
}

void SoundManagerConfigurationData::OnLoaded() {
    if (SharedPoolSettings.empty()) SharedPoolSettings.emplace_back();
    if (effectsFolder.empty()) return;
    for (const AssetEntry& entry : Resources::List(effectsFolder)) {
        if (entry.kind != "SampleEffectConfiguration") continue;
        // The entry "Sounds/hit" gets the id "hit" and the path
        // "Assets/Resources/Sounds/hit.asset". It goes after the authored entries, so an authored
        // one with the same id wins. A path without a slash is its own id.
        const std::string id = entry.path.substr(entry.path.rfind('/') + 1);
        Map.push_back({id, "Assets/Resources/" + entry.path + ".asset"});
    }
}

SoundManagerConfiguration::SoundManagerConfiguration(const std::string& path, IResourceLoader& resourceLoader)
    : data_(resourceLoader.Load<SoundManagerConfigurationData>(path)) {
    // The accessors use the data without a check, so a missing asset has to end here.
    if (!data_) throw AssetException("There is no sound configuration at " + path);
}

std::optional<std::string> SoundManagerConfiguration::GetConfigurationAssetPath(const std::string& id) const {
    const auto entry = std::ranges::find(data_->Map, id, &IDtoAssetPath::ID);
    return entry == data_->Map.end() ? std::nullopt : std::optional(entry->AssetPath);
}

std::vector<std::string> SoundManagerConfiguration::GetSharedPoolsList() const {
    std::vector<std::string> ids;
    for (const PoolSettings& pool : data_->SharedPoolSettings) ids.push_back(pool.ID);
    return ids;
}

int SoundManagerConfiguration::GetSharedPoolSize(const std::string& sharedPoolID) const {
    const auto pool = std::ranges::find(data_->SharedPoolSettings, sharedPoolID, &PoolSettings::ID);
    // An unknown pool has size 0.
    return pool == data_->SharedPoolSettings.end() ? 0 : pool->Size;
}

std::vector<std::string> SoundManagerConfiguration::GetAvailableEffects() const {
    std::vector<std::string> ids;
    for (const IDtoAssetPath& entry : data_->Map) ids.push_back(entry.ID);
    return ids;
}

}  // namespace Tav
