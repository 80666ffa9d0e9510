/*
 * Makes the separate parts that the game is started with: sound, JSON, environment, reference,
 * first game state, localization and binder. ReadEnvironment and ReadReference decode texts
 * embedded in the build settings, and fail if one is missing. EmbeddedEnvironment and
 * EmbeddedReference wrap such ready objects as asynchronous factories. Apart from the single
 * SoundManager and the local store, the functions keep nothing between calls.
 */
#include "app/root_parts.h"

#include "content/registration/serialization_initializer.h"
#include "engine/canvas/rect_transform.h"
#include "foundation/json/json_codec.h"
#include "match_views/audio/audio_mixers_controller.h"
#include "reference/xml_reference_reader.h"
#include "rendering/model_viewer/runtime_game_properties.h"
#include "rules/state/game_state_initializer.h"
#include "services/localization/localization_source.h"
#include "services/sound/sound_manager.h"
#include "services/wrappers/bank.h"
#include "shell/persistent_settings.h"
#include "shell/screens/root_view.h"
#include "simulation/sync/entity_ref_converters.h"

namespace Tav::Kel::RootParts {

namespace {

// Answers after 10 milliseconds, so the caller meets a real wait even though the value is ready.
// The value is taken by copy, since it has to live in the coroutine's frame during the delay.
template <class T>
Task<T> AfterAMoment(T value) {
    co_await Tasks::Delay(TimeSpan::FromMilliseconds(10));
    co_return value;
}

float VolumeOf(bool isOn) {
    return isOn ? 1.0f : 0.0f;
}

const std::string& TextOf(const Ptr<TextAsset>& asset, const char* setting) {
    if (!asset) {
        throw AssetException(Format("The build settings lack '{0}'", setting));
    }
    return asset->text;
}

}  // namespace

// Only the first call sets anything up. Later calls return the existing manager and ignore their
// arguments, so the four subscriptions are not doubled.
Ptr<ISoundManager> StartSound(PersistentSettings& settings, const Ptr<AudioMixersController>& mixers) {
    if (!SoundManager::Instance()) {
        SoundManager::Init();
        const Ptr<ISoundManager> manager = SoundManager::Instance();
        // Each switch drives two outputs, the manager and the mixers: with music off, both get a
        // music volume of 0, and with it on, 1.
        settings.sound.Subscribe(settings,
                                 [manager](bool isOn) { manager->SetVolume(VolumeOf(isOn), "sound"); });
        settings.music.Subscribe(settings,
                                 [manager](bool isOn) { manager->SetVolume(VolumeOf(isOn), "music"); });
        settings.sound.Subscribe(settings, [mixers](bool isOn) { mixers->SetSoundVolume(VolumeOf(isOn)); });
        settings.music.Subscribe(settings, [mixers](bool isOn) { mixers->SetMusicVolume(VolumeOf(isOn)); });
    }
    return SoundManager::Instance();
}

Ptr<IJSON> CreateJson() {
    return Make<JSONCodec>(JSONCodecOptions{
        .converters = {Make<IListConverter>(), Make<IDictionaryConverter>(), Make<EntityRefIdConverter>()}});
}

Ptr<EnvironmentState> ReadEnvironment(IJSON& json, const RuntimeGameProperties& properties) {
    const auto environment = Make<EnvironmentState>();
    json.DecodeInto(TypedPtrTo(*environment), TextOf(properties.environmentJson, "environmentJson"));
    return environment;
}

// The initializer runs before the XML is read, and the local store is stocked last, because it is
// filled from the finished reference.
Ptr<IReference> ReadReference(const RuntimeGameProperties& properties) {
    SerializationInitializer::Init();
    const auto reference = Make<CachedReference>(Reference::CreateFromDictionary(
        XMLReferenceReader::CreateFromXML(TextOf(properties.referenceXml, "referenceXml"))));
    StockLocalStore(*reference);
    return reference;
}

AsyncEnvironmentStateFactory EmbeddedEnvironment(Ptr<EnvironmentState> environment) {
    return [environment] { return AfterAMoment(environment); };
}

// The A/B resolution is ignored: whatever it says, the caller gets the one embedded reference.
AsyncReferenceFactory EmbeddedReference(Ptr<IReference> reference) {
    return [reference](const ABTestingResolution&) { return AfterAMoment(reference); };
}

// Each call creates a new state, with the time context consulted then and not when the factory is
// made. The lambda shares ownership of both objects.
OfflineGameStateFactory InitialGameState(Ptr<IReference> reference, Ptr<ITimeContext> timeContext) {
    return [reference, timeContext] { return GameStateInitializer::CreateInitial(*reference, *timeContext); };
}

Ptr<ILocalizationSource> CreateLocalizationSource() {
    return Make<ResourcesLocalizationSource>("Localization/LocaleMap");
}

// Falls back to "en" when the engine reports no locale, so callers never get Locale::Null.
Locale DeviceLocale() {
    const Locale locale = LocaleGetters::GetLocaleFromEngine();
    return locale == Locale::Null ? Locale{"en"} : locale;
}

// The services are filled in before the binder is returned, so no view is bound with half of them
// set. The two layers come from the root view, which must have them by now.
Ptr<TypedBinder> CreateBinder(Ptr<ILocalization> localization, Ptr<IUISoundFactory> soundFactory,
                              Ptr<IUIMusic> music, const RootView& rootView, Ptr<IMvvmLogger> logger) {
    const auto binder = Make<TypedBinder>();
    BinderServices& services = binder->services();
    services.localization = std::move(localization);
    services.uiSoundFactory = std::move(soundFactory);
    services.uiMusic = std::move(music);
    services.tooltipsLayer = rootView.tooltipsLayer;
    services.vfxLayer = rootView.vfxLayer;
    services.logger = std::move(logger);
    return binder;
}

}  // namespace Tav::Kel::RootParts
