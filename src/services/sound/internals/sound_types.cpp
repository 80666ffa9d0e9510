/*
 * Describes the sound library's types to the type registry, so that code which knows them only by
 * name can reach their members. Small values such as tag sets, ranges and clips go in with a pair
 * of functions to and from text, enums as names with values, and the larger types as lists of
 * named members. RegisterSoundTypes is the way in: it runs the helpers for the effect's parts, the
 * filters and the manager's configuration, then adds the effect configuration itself.
 */
#include <fmt/format.h>

#include "runtime/base/parse.h"
#include "runtime/base/text.h"
#include "runtime/reflection/type_registry.h"
#include "services/sound/internals/sample_effect.h"

namespace Tav {
namespace {

// One text for the whole set, with the tags in the order in which items() yields them.
std::string TagsToText(const TagSet& tags) {
    return Join(", ", tags.items());
}

// Every comma ends a tag, so a tag must not contain one: "ui,loud" is read as the two tags "ui"
// and "loud".
TagSet TagsFromText(std::string_view text) {
    return TagSet(Split(text, ','));
}

// A random value is written with both bounds even if they are equal, as "1..1", so that the text
// still says it is random. A fixed one is written from maxValue alone, and its minValue is not
// looked at.
std::string RangeToText(const RandomFloatValue& value) {
    return value.isRandom ? fmt::format("{}..{}", value.minValue, value.maxValue)
                          : fmt::to_string(value.maxValue);
}

/// "0.8", or "0.9..1.1" for a random one.
RandomFloatValue RangeFromText(std::string_view text) {
    // In "0.9..1.1" the pair of dots is found at 3, which a single decimal point cannot match, and
    // the number before it is 0.9. Without a pair the result is npos, and the substring is then
    // the whole text, so "0.8" needs no case of its own.
    const size_t dots = text.find("..");
    const float first = Parse<float>(text.substr(0, dots));
    // A fixed value gets the same number for both bounds, so either of them can be read.
    if (dots == text.npos) return {false, first, first};
    // Skips both dots: with the pair at 3, the second number starts at 5 and reads 1.1.
    return {true, Parse<float>(text.substr(dots + 2)), first};
}

// The path stands for the whole wrapper; nothing else of it enters the text.
std::string ClipToText(const AudioClipWrapper& clip) {
    return clip.assetPath;
}

// Takes a copy of the characters, since the view may not outlive the text it looks into.
AudioClipWrapper ClipFromText(std::string_view text) {
    return {std::string(text)};
}

void RegisterEffectParts(TypeRegistry& types) {
    // Enumerators are tied to names, not numbers, so reordering the enum does not change what a
    // name means. A new enumerator has to be added here to be known by name.
    types.Enum<DuckingType>("DuckingType", {{"Enabled", DuckingType::Enabled},
                                            {"Disabled", DuckingType::Disabled},
                                            {"Sender", DuckingType::Sender}});
    types.Enum<LoopType>("LoopType",
                         {{"OnlyFirstClip", LoopType::OnlyFirstClip}, {"RandomClip", LoopType::RandomClip}});
    // For each of these three, the first function writes the text and the second reads it, so a
    // change of format has to be made in both.
    types.Class<TagSet>("TagSet").Text<&TagsToText, &TagsFromText>();
    types.Class<RandomFloatValue>("RandomFloatValue").Text<&RangeToText, &RangeFromText>();
    types.Class<AudioClipWrapper>("AudioClipWrapper").Text<&ClipToText, &ClipFromText>();
    // From here on each string is a name separate from the C++ member beside it. Renaming the
    // member leaves the string as it was, and a member left out of the chain is not registered.
    types.Class<AudioClipProvider>("AudioClipProvider")
        .Member<&AudioClipProvider::clips>("clips")
        .Member<&AudioClipProvider::isRandom>("isRandom")
        .Member<&AudioClipProvider::tail>("tail")
        .Member<&AudioClipProvider::hasMultipleClips>("hasMultipleClips");
    types.Class<PoolTypePicker>("PoolTypePicker")
        .Member<&PoolTypePicker::useUniquePool>("useUniquePool")
        .Member<&PoolTypePicker::sharedPoolID>("sharedPoolID")
        .Member<&PoolTypePicker::uniquePoolSize>("uniquePoolSize")
        .Member<&PoolTypePicker::isInterruptable>("isInterruptable");
    // The plain numbers, the curves and the useCurves switch are all registered, whichever of them
    // a sound uses.
    types.Class<Sound3DSettings>("Sound3DSettings")
        .Member<&Sound3DSettings::dopplerLevel>("dopplerLevel")
        .Member<&Sound3DSettings::volumeRolloff>("volumeRolloff")
        .Member<&Sound3DSettings::minDistance>("minDistance")
        .Member<&Sound3DSettings::spatialBlend>("spatialBlend")
        .Member<&Sound3DSettings::spread>("spread")
        .Member<&Sound3DSettings::maxDistance>("maxDistance")
        .Member<&Sound3DSettings::reverbZoneMix>("reverbZoneMix")
        .Member<&Sound3DSettings::customRolloffCurve>("customRolloffCurve")
        .Member<&Sound3DSettings::spatialBlendCurve>("spatialBlendCurve")
        .Member<&Sound3DSettings::reverbZoneMixCurve>("reverbZoneMixCurve")
        .Member<&Sound3DSettings::spreadCurve>("spreadCurve")
        .Member<&Sound3DSettings::useCurves>("useCurves");
    types.Class<TimingSettings>("TimingSettings")
        .Member<&TimingSettings::delayBeforePlay>("delayBeforePlay")
        .Member<&TimingSettings::minInterval>("minInterval")
        .Member<&TimingSettings::fadeInTime>("fadeInTime")
        .Member<&TimingSettings::fadeOutTime>("fadeOutTime");
    types.Class<DuckingSettings>("DuckingSettings")
        .Member<&DuckingSettings::duckingEffect>("duckingEffect")
        .Member<&DuckingSettings::DuckingDelay>("DuckingDelay");
}

void RegisterFilters(TypeRegistry& types) {
    types.Class<AnimatedFloat>("AnimatedFloat")
        .Member<&AnimatedFloat::min>("min")
        .Member<&AnimatedFloat::max>("max")
        .Member<&AnimatedFloat::valueCurve>("valueCurve")
        .Member<&AnimatedFloat::valueConstant>("valueConstant")
        .Member<&AnimatedFloat::isConstant>("isConstant");
    // Has no members of its own to list. It is the link through which both filters below count as
    // assets, since they name it as their base and not Asset.
    types.Class<ISoundFilterConfiguration, Asset>("ISoundFilterConfiguration");
    types.Class<HighPassFilterConfiguration, ISoundFilterConfiguration>("HighPassFilterConfiguration")
        .Member<&HighPassFilterConfiguration::cutoffFrequency>("cutoffFrequency")
        .Member<&HighPassFilterConfiguration::highpassResonanceQ>("highpassResonanceQ");
    types.Class<LowPassFilterConfiguration, ISoundFilterConfiguration>("LowPassFilterConfiguration")
        .Member<&LowPassFilterConfiguration::freq>("freq")
        .Member<&LowPassFilterConfiguration::lowpassResonaceQ>("lowpassResonaceQ");
}

// The first three types are registered as plain parts without a base; the configuration data that
// closes the list is an asset.
void RegisterManagerConfiguration(TypeRegistry& types) {
    types.Class<IDtoAssetPath>("IDtoAssetPath")
        .Member<&IDtoAssetPath::ID>("ID")
        .Member<&IDtoAssetPath::AssetPath>("AssetPath");
    types.Class<PoolSettings>("PoolSettings")
        .Member<&PoolSettings::ID>("ID")
        .Member<&PoolSettings::Size>("Size");
    types.Class<GlobalDuckingSettings>("GlobalDuckingSettings")
        .Member<&GlobalDuckingSettings::enabled>("enabled")
        .Member<&GlobalDuckingSettings::volumeRatio>("volumeRatio")
        .Member<&GlobalDuckingSettings::fadeInTime>("fadeInTime")
        .Member<&GlobalDuckingSettings::fadeOutTime>("fadeOutTime")
        .Member<&GlobalDuckingSettings::fadeOutDelay>("fadeOutDelay");
    using Data = SoundManagerConfigurationData;
    types.Class<Data, Asset>("SoundManagerConfigurationData")
        .Member<&Data::Map>("Map")
        .Member<&Data::effectsFolder>("effectsFolder")
        .Member<&Data::LastSoundEffectConfigurationCreatedInFolder>(
            "LastSoundEffectConfigurationCreatedInFolder")
        .Member<&Data::Tags>("Tags")
        .Member<&Data::SharedPoolSettings>("SharedPoolSettings")
        .Member<&Data::globalDuckingSettings>("globalDuckingSettings");
}

}  // namespace

// SoundManager::Init calls this with the global registry before it constructs the configuration,
// so the types are known by then. It does so on each Init, which means that replacing a manager
// registers the same names again.
void RegisterSoundTypes(TypeRegistry& types) {
    RegisterEffectParts(types);
    RegisterFilters(types);
    RegisterManagerConfiguration(types);
    using Effect = SampleEffectConfiguration;
    // A new setting of the effect needs a line in this chain, and if its type is new as well, a
    // registration in one of the helpers above.
    types.Class<Effect, Asset>("SampleEffectConfiguration")
        .Member<&Effect::clip>("clip")
        .Member<&Effect::output>("output")
        .Member<&Effect::tags>("tags")
        .Member<&Effect::concurrencySettings>("concurrencySettings")
        .Member<&Effect::volume>("volume")
        .Member<&Effect::pitch>("pitch")
        .Member<&Effect::stereoPan>("stereoPan")
        .Member<&Effect::sound3DSettings>("sound3DSettings")
        .Member<&Effect::ignoreFilters>("ignoreFilters")
        .Member<&Effect::bypassListenerEffects>("bypassListenerEffects")
        .Member<&Effect::bypassReverbZones>("bypassReverbZones")
        .Member<&Effect::loop>("loop")
        .Member<&Effect::loopType>("loopType")
        .Member<&Effect::priority>("priority")
        .Member<&Effect::playProbability>("playProbability")
        .Member<&Effect::timingSettings>("timingSettings")
        .Member<&Effect::filters>("filters")
        .Member<&Effect::duckingSettings>("duckingSettings");
}

}  // namespace Tav
