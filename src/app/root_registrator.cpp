/*
 * Describes the root services to a container as factories, in five groups that RegisterRoot runs
 * one after another. Nothing is built here: a factory runs when its service is resolved and takes
 * its dependencies from the scope it is given. So a group may name a service that a later group
 * registers, as the analytics sender does with IJSON, and the scope is complete only once all five
 * have run. Resolving BootController then pulls in the binder and the root controller, and through
 * them the services they name.
 */
#include "app/meta_composition.h"
#include "app/root_parts.h"
#include "app/root_scope.h"
#include "engine/canvas/canvas.h"
#include "foundation/di/shared_registration.h"
#include "foundation/json/json.h"
#include "match_views/audio/audio_mixers_controller.h"
#include "reference/reference.h"
#include "rendering/model_viewer/runtime_game_properties.h"
#include "rules/rules/time_contexts.h"
#include "services/analytics/shared_analytics.h"
#include "services/localization/localization.h"
#include "services/localization/localization_source.h"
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

namespace {

using ErrorObserver = Observer<std::exception_ptr>;

// The factories hold the properties by shared pointer, so these last as long as the registrations.
// The two strings have the same type and are told apart by name alone: a name changed here must
// change in each Resolve that uses it.
void RegisterOutsideServices(IScopeConfiguration& root, const Ptr<RuntimeGameProperties>& properties) {
    root.Register<std::string>("plxnAppId", [properties] { return properties->plxnAppId; }).ReuseScope();
    root.Register<std::string>("plxnSecret", [properties] { return properties->plxnSecret; }).ReuseScope();
    RegisterShared<EventAggregator, EventAggregator>(root);
    // Written out as a factory because the constructor takes named strings, which a plain list of
    // types cannot point to.
    RegisterShared<GdprWrapper>(root, [](IScope& scope) {
        return Make<GdprWrapper>(scope.Resolve<std::string>("plxnAppId"),
                                 scope.Resolve<std::string>("plxnSecret"));
    });
    RegisterShared<PlxnWrapper>(root, [](IScope& scope) {
        return Make<PlxnWrapper>(scope.Resolve<std::string>("plxnAppId"),
                                 scope.Resolve<std::string>("plxnSecret"), scope.Resolve<EventAggregator>());
    });
    RegisterShared<IQuillonSupport, QuillonSupport>(root);
    RegisterShared<ICrashServiceWrapper, CrashServiceWrapper, EventAggregator>(root);
    RegisterShared<ISocialNetwork, SocialWrapper, EventAggregator>(root);
    RegisterShared<IAnalyticsSender, AnalyticsJsonSender, IJSON>(root);
    RegisterShared<ISharedAnalytics>(root, [](IScope& scope) {
        return Make<SharedAnalytics>(scope.Resolve<IAnalyticsSender>(),
                                     scope.Resolve<std::string>("plxnAppId"), scope.Resolve<PlxnWrapper>());
    });
}

/// What scopes below the root find too.
void RegisterSoundAndTexts(IScopeConfiguration& root) {
    root.Register<PersistentSettings>([] { return Make<PersistentSettings>(); }).ReuseHierarchy();
    root.Register<AudioMixersController>([] { return Make<AudioMixersController>(); }).ReuseHierarchy();
    // The volumes follow the very settings object passed here. Whoever changes a volume must
    // therefore resolve the same instance, which is why both registrations are reused down the
    // hierarchy.
    root.Register<ISoundManager>([](IScope& scope) {
            return RootParts::StartSound(*scope.Resolve<PersistentSettings>(),
                                         scope.Resolve<AudioMixersController>());
        })
        .ReuseHierarchy();
    root.Register<IMusicPlayer>(
            [](IScope& scope) { return scope.Create<MusicPlayerImplementation, ISoundManager>(); })
        .ReuseHierarchy();
    // Forwards to the registered player, so both interfaces lead to one object. Creating a player
    // here would give the user interface a second one.
    root.Register<IUIMusic>([](IScope& scope) { return scope.Resolve<IMusicPlayer>(); }).ReuseHierarchy();

    root.Register<ILocalizationSource>([] { return RootParts::CreateLocalizationSource(); }).ReuseHierarchy();
    root.Register<IControllableLocalization>([](IScope& scope) {
            return Make<Localization>(RootParts::DeviceLocale(), scope.Resolve<ILocalizationSource>());
        })
        .ReuseHierarchy();
    // The same object as IControllableLocalization, so a change made through that interface
    // reaches those who hold only this one.
    root.Register<ILocalization>([](IScope& scope) { return scope.Resolve<IControllableLocalization>(); })
        .ReuseHierarchy();
}

// Reads the embedded data under "offline" names, then wraps it in the factories that the rest of
// the program asks for. The names keep the raw objects apart from any unnamed registration of the
// same type.
void RegisterData(IScopeConfiguration& root, const Ptr<RuntimeGameProperties>& properties) {
    RegisterShared<IJSON>(root, [] { return RootParts::CreateJson(); });
    root.Register<EnvironmentState>("offlineEnvironmentState",
                                    [properties](IScope& scope) {
                                        return RootParts::ReadEnvironment(*scope.Resolve<IJSON>(),
                                                                          *properties);
                                    })
        .ReuseScope();
    // Used by both the reference factory and the initial game state below, so that the two work
    // from one reference.
    root.Register<IReference>("offlineReference",
                              [properties] { return RootParts::ReadReference(*properties); })
        .ReuseScope();
    RegisterShared<AsyncEnvironmentStateFactory>(root, [](IScope& scope) {
        return RootParts::EmbeddedEnvironment(scope.Resolve<EnvironmentState>("offlineEnvironmentState"));
    });
    RegisterShared<AsyncReferenceFactory>(root, [](IScope& scope) {
        return RootParts::EmbeddedReference(scope.Resolve<IReference>("offlineReference"));
    });
    RegisterShared<ITimeContext, TrustDeviceTimeContext>(root);
    RegisterShared<OfflineGameStateFactory>(root, [](IScope& scope) {
        return RootParts::InitialGameState(scope.Resolve<IReference>("offlineReference"),
                                           scope.Resolve<ITimeContext>());
    });
}

// Collects from the container the same bundle that RootScope fills field by field. The properties
// come in as an argument because they are not registered as a service.
RootServices ResolveServices(IScope& scope, const Ptr<RuntimeGameProperties>& properties) {
    // Values are matched to RootServices by position, so a field added or moved there needs the
    // same change here. A braced list is evaluated from left to right, which also makes this the
    // order in which services not yet built are created.
    return {scope.Resolve<AsyncEnvironmentStateFactory>(),
            scope.Resolve<AsyncReferenceFactory>(),
            scope.Resolve<IRootViewModel>(),
            scope.Resolve<Handle<Canvas>>("UICanvas"),
            scope.Resolve<IRootExceptionProcessor>(),
            scope.Resolve<ILocalization>(),
            scope.Resolve<ITimeContext>(),
            scope.Resolve<PlxnWrapper>(),
            scope.Resolve<IQuillonSupport>(),
            scope.Resolve<ICrashServiceWrapper>(),
            scope.Resolve<ISocialNetwork>(),
            scope.Resolve<ISoundManager>(),
            scope.Resolve<IMusicPlayer>(),
            scope.Resolve<PersistentSettings>(),
            scope.Resolve<ISharedAnalytics>(),
            properties,
            scope.Resolve<OfflineGameStateFactory>(),
            scope.Resolve<EventAggregator>()};
}

// These services depend on each other in a ring: the controller needs the exception and
// maintenance processors, both need the soft restart, and the restart needs the controller.
void RegisterControllers(IScopeConfiguration& root, const Ptr<RuntimeGameProperties>& properties) {
    RegisterShared<IRenewableRootViewModel, RootViewModel>(root);
    RegisterShared<IRootViewModel>(root,
                                   [](IScope& scope) { return scope.Resolve<IRenewableRootViewModel>(); });
    // Breaks that ring by looking the controller up only when a restart is asked for. Resolving it
    // while the delegate is being made would ask for a controller that is still under
    // construction.
    RegisterSharedDelegate<DoSoftRestart>(
        root, [](IScope& scope) { SoftRestart(*scope.Resolve<IRootController>()); });
    RegisterShared<IRootExceptionProcessor, RootExceptionProcessor, IRootViewModel, DoSoftRestart,
                   ILocalization, ICrashServiceWrapper, ISharedAnalytics>(root);
    // Resolving this builds the whole service bundle, so the handles and services named in
    // ResolveServices must be available by then.
    RegisterShared<MetaFactoryAsync>(root, [properties](IScope& scope) {
        return Make<MetaFactoryAsync>(ResolveServices(scope, properties), &MetaRegistrator::RegisterMeta);
    });
    RegisterShared<IRootMaintenanceProcessor, RootMaintenanaceProcessor, IRootViewModel, DoSoftRestart,
                   ILocalization>(root);
    RegisterShared<IRootController, RootController, IRenewableRootViewModel, MetaFactoryAsync,
                   IRootExceptionProcessor, IRootMaintenanceProcessor>(root);
}

// The binder reports its suppressed errors to the exception processor, and the boot controller
// takes the binder. The "RootView" handle has to come from the owner of the scope.
void RegisterBinderAndBoot(IScopeConfiguration& root) {
    RegisterShared<IUISoundFactory, UISoundFactoryImplementation, ISoundManager>(root);
    RegisterShared<IMvvmLogger, EmptyMvvmLogger>(root);
    // Named, since it is one particular observer among possible others of its type. It holds the
    // processor by shared pointer, so an error that arrives late still finds it.
    root.Register<ErrorObserver>(
            "suppressedErrorsObserver",
            [](IScope& scope) {
                return ErrorObserver(
                    [processor = scope.Resolve<IRootExceptionProcessor>()](const std::exception_ptr& error) {
                        processor->ProcessException(error, true);
                    });
            })
        .ReuseScope();
    RegisterShared<CompositeDisposable, CompositeDisposable>(root);
    RegisterShared<ITypedBinder>(root, [](IScope& scope) {
        const Ptr<TypedBinder> binder = RootParts::CreateBinder(
            scope.Resolve<ILocalization>(), scope.Resolve<IUISoundFactory>(), scope.Resolve<IUIMusic>(),
            *scope.Resolve<Handle<RootView>>("RootView"), scope.Resolve<IMvvmLogger>());
        // Subscribed before the binder is handed out: with no listener, a failed binding is
        // rethrown to its caller instead of being reported. The scope's CompositeDisposable keeps
        // the subscription.
        scope.Resolve<CompositeDisposable>()->Add(
            binder->suppressedErrors().Subscribe(scope.Resolve<ErrorObserver>("suppressedErrorsObserver")));
        return binder;
    });
    // The seven listed types fill the first constructor parameters and the four values passed here
    // the rest, in the order of the direct call in RootScope. Controller, localization and
    // settings are resolved by hand because they come after the scene node, which is not
    // registered itself.
    RegisterShared<BootController>(root, [](IScope& scope) {
        return scope.Create<BootController, GdprWrapper, PlxnWrapper, IQuillonSupport, ICrashServiceWrapper,
                            ISocialNetwork, ITypedBinder, IRootViewModel>(
            &scope.Resolve<Handle<RootView>>("RootView")->sceneNode(), scope.Resolve<IRootController>(),
            scope.Resolve<ILocalization>(), scope.Resolve<PersistentSettings>());
    });
}

}  // namespace

// The order of the groups is free, as each only adds factories, but none may be left out: every
// group supplies something that another one resolves or that the boot needs.
void RootRegistrator::RegisterRoot(IScopeConfiguration& root,
                                   const Ptr<RuntimeGameProperties>& gameProperties) {
    RegisterOutsideServices(root, gameProperties);
    RegisterSoundAndTexts(root);
    RegisterData(root, gameProperties);
    RegisterControllers(root, gameProperties);
    RegisterBinderAndBoot(root);
}

}  // namespace Tav::Kel
