/*
 * Builds the root services by hand, each after the ones it is constructed from, and takes them
 * down again in a chosen order. The constructor stores the canvas and the properties, then
 * RegisterRoot fills the rest of `services_` and hands that bundle to the meta factory. What the
 * bundle does not carry, such as the controllers and the analytics sender, stays in members of the
 * scope. Boot only passes on to the boot controller made at the end.
 */
#include "app/root_scope.h"

#include "app/meta_composition.h"
#include "app/root_parts.h"
#include "engine/canvas/canvas.h"
#include "engine/system/engine_log.h"
#include "foundation/bridges/engine_events_listener.h"
#include "foundation/json/json.h"
#include "match_views/audio/audio_mixers_controller.h"
#include "reference/reference.h"
#include "rendering/model_viewer/runtime_game_properties.h"
#include "rules/rules/time_contexts.h"
#include "services/analytics/shared_analytics.h"
#include "services/localization/localization.h"
#include "services/localization/localization_source.h"
#include "services/platform/platform.h"
#include "services/sound/music_player.h"
#include "services/wrappers/crash_service.h"
#include "services/wrappers/publisher.h"
#include "services/wrappers/social_network.h"
#include "services/wrappers/support.h"
#include "shell/boot/boot_controller.h"
#include "shell/boot/root_controller.h"
#include "shell/errors/exception_processor.h"
#include "shell/errors/maintenance.h"
#include "shell/persistent_settings.h"
#include "shell/screens/root_view.h"
#include "shell/screens/root_view_model.h"

namespace Tav::Kel {

RootScope::RootScope(Canvas& canvas, RootView& rootView, const Ptr<RuntimeGameProperties>& gameProperties) {
    // Kept in a named local so that it covers RegisterRoot as well; an unnamed temporary would be
    // destroyed at the end of this line.
    const FlowScopeEntry entry = flows_->Enter();
    services_.uiCanvas = &canvas;
    // Has to be set before RegisterRoot, which dereferences it at once; a null pointer is not
    // checked for.
    services_.runtimeGameProperties = gameProperties;
    RegisterRoot(rootView);
}

void RootScope::RegisterRoot(RootView& rootView) {
    // A reference, so each assignment below goes straight into `services_`.
    RootServices& root = services_;
    const RuntimeGameProperties& properties = *root.runtimeGameProperties;

    root.eventAggregator = Make<EventAggregator>();
    // Comes before the start of listening, so that the listener has its suspend source from the
    // beginning.
    EngineEventsListener::SetApplicationSuspendSource(&Platform::Events::onApplicationSuspend);
    // Frames, pauses, focus and the platform's suspension reach the bus from here on; the listener's start
    // also makes the platform's pause catcher.
    EngineEventsListener::StartListeningEngineEvents(root.eventAggregator);
    const auto gdpr = Make<GdprWrapper>(properties.plxnAppId, properties.plxnSecret);
    root.plxn = Make<PlxnWrapper>(properties.plxnAppId, properties.plxnSecret, root.eventAggregator);
    root.quillonSupport = Make<QuillonSupport>();
    root.crashServiceWrapper = Make<CrashServiceWrapper>(root.eventAggregator);
    root.socialNetwork = Make<SocialWrapper>(root.eventAggregator);

    root.persistentSettings = Make<PersistentSettings>();
    root.soundManager = RootParts::StartSound(*root.persistentSettings, Make<AudioMixersController>());
    const auto uiSoundFactory = Make<UISoundFactoryImplementation>(root.soundManager);
    root.musicPlayer = Make<MusicPlayerImplementation>(root.soundManager);
    // One object under two types: the bundle takes it as a view model for readers, while the
    // controller and OnDispose need the concrete type.
    root.rootViewModel = rootViewModel_ = Make<RootViewModel>();

    const Ptr<IJSON> json = RootParts::CreateJson();
    root.asyncEnvironmentStateFactory =
        RootParts::EmbeddedEnvironment(RootParts::ReadEnvironment(*json, properties));
    // A single reference serves both the async factory and the initial game state.
    const Ptr<IReference> reference = RootParts::ReadReference(properties);
    root.asyncReferenceFactory = RootParts::EmbeddedReference(reference);
    root.timeContext = Make<TrustDeviceTimeContext>();
    // Kept in a member because the bundle has no place for it and OnDispose must still reach it.
    analyticsSender_ = Make<AnalyticsJsonSender>(json);
    root.sharedAnalytics = Make<SharedAnalytics>(analyticsSender_, properties.plxnAppId, root.plxn);
    root.gameStateFactory = RootParts::InitialGameState(reference, root.timeContext);

    // `rootController_` is still null here. The controller needs the two processors, which need
    // this callback, so the callback reads the member only when it is called; nothing may call it
    // before the controller is assigned below.
    const DoSoftRestart doSoftRestart = [this] { SoftRestart(*rootController_); };
    root.localization = Make<Localization>(RootParts::DeviceLocale(), RootParts::CreateLocalizationSource());
    root.rootExceptionProcessor = Make<RootExceptionProcessor>(
        rootViewModel_, doSoftRestart, root.localization, root.crashServiceWrapper, root.sharedAnalytics);
    // Each field of `root` that this method sets is set by now. A service assigned further down
    // could be missing from what the factory receives.
    const auto metaFactory = Make<MetaFactoryAsync>(root, &MetaRegistrator::RegisterMeta);
    const auto maintenance =
        Make<RootMaintenanaceProcessor>(rootViewModel_, doSoftRestart, root.localization);
    rootController_ =
        Make<RootController>(rootViewModel_, metaFactory, root.rootExceptionProcessor, maintenance);

    const Ptr<TypedBinder> binder = RootParts::CreateBinder(
        root.localization, uiSoundFactory, root.musicPlayer, rootView, Make<EmptyMvvmLogger>());
    // Subscribed before the boot controller gets the binder, so that its first failed binding
    // already has a listener. The callback uses `this`, so the subscription must end with the
    // scope.
    suppressedErrors_ = binder->suppressedErrors().Subscribe([this](const std::exception_ptr& error) {
        services_.rootExceptionProcessor->ProcessException(error, true);
    });
    bootController_ = Make<BootController>(gdpr, root.plxn, root.quillonSupport, root.crashServiceWrapper,
                                           root.socialNetwork, binder, rootViewModel_, &rootView.sceneNode(),
                                           rootController_, root.localization, root.persistentSettings);
}

// Valid only until the scope is disposed, which clears the boot controller.
Task<> RootScope::Boot() {
    return bootController_->Boot();
}

void RootScope::OnDispose() {
    // First the flows, so that none takes the closing of its dialog for the player's answer and goes on.
    flows_->Dispose();
    // The view model and the controller go before the services they were built on.
    rootViewModel_->Dispose();
    rootController_->Dispose();
    bootController_ = nullptr;
    // Ends the subscription while the exception processor that its callback uses is still in
    // working order.
    suppressedErrors_ = nullptr;

    services_.plxn->Dispose();
    services_.quillonSupport->Dispose();
    services_.persistentSettings->Dispose();
    services_.rootExceptionProcessor->Dispose();
    // Follows the exception processor, which was given the shared analytics built on this sender.
    analyticsSender_->Dispose();
}

// Logs the outer error first, then goes through its parts by recursion. A view failure with two
// parts, one of them a view failure with a single part, gives four entries: 1 + 2 + 1. The pointer
// must not be null, since it is rethrown to learn its type.
void RootScope::LogBindingException(const std::exception_ptr& error) {
    EngineLog::LogException(error);
    try {
        std::rethrow_exception(error);
    } catch (const ViewBindingException& failure) {
        std::ranges::for_each(failure.bindingExceptions, &LogBindingException);
    } catch (...) {
        // It holds no others, and has been logged.
    }
}

}  // namespace Tav::Kel
