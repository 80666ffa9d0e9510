/*
 * Carries one meta load from the environment check to a running scope. LoadMeta fetches the
 * environment, names the player to the services, fetches the reference, then opens a scope, fills
 * it and runs StartMeta from it. The root services are only lent to the scope, so they stay usable
 * for the next load after it is disposed. The progress observer hears a text along the way and
 * then either completion or the error.
 */
#include "shell/boot/meta_factory.h"

#include "engine/canvas/canvas.h"
#include "foundation/json/json_codec.h"
#include "rendering/model_viewer/runtime_game_properties.h"
#include "rules/rules/play_rules.h"
#include "services/analytics/shared_analytics.h"
#include "services/localization/localization.h"
#include "services/sound/music_player.h"
#include "services/wrappers/crash_service.h"
#include "services/wrappers/publisher.h"
#include "services/wrappers/social_network.h"
#include "services/wrappers/support.h"
#include "shell/errors/exception_processor.h"
#include "shell/errors/maintenance.h"
#include "shell/persistent_settings.h"
#include "shell/screens/root_view_model.h"

namespace Tav::Kel {

namespace {

constexpr const char* MetaScopeKey = "metaScope";
constexpr const char* ReplaysKey = "replays_cdn";

// Registers a service that the scope can resolve but does not own. Without ExternallyOwned,
// disposing one scope would also dispose a service that the next load lends again.
template <class T>
void Lend(IConfigurableScope& scope, const Ptr<T>& service) {
    scope.SetContext<T>(service).ExternallyOwned();
}

}  // namespace

MetaFactoryAsync::MetaFactoryAsync(RootServices services, const MetaComposition& registerMeta)
    : services_(std::move(services)) {
    // The registrations are made once, here; each LoadMeta then opens its own scope under the same
    // key.
    registerMeta(container_.Scope(MetaScopeKey));
}

Task<Disposable> MetaFactoryAsync::LoadMeta(Observer<std::string> progress) {
    // Declared outside the try block so that the handler can dispose it; it stays null if the load
    // fails before OpenScope.
    Ptr<IConfigurableScope> scope;
    try {
        progress.OnNext("Getting Environment.config");
        const Ptr<EnvironmentState> environment = co_await services_.asyncEnvironmentStateFactory();
        // Set before anything else can fail, so the pattern is in place for errors from the rest
        // of the load.
        services_.rootExceptionProcessor->SetIgnoreExceptionsPattern(environment->regexpIgnoreExceptions);
        if (environment->maintenance || environment->forcedUpdate) {
            // Either flag is enough: forcedUpdate alone stops the load even when maintenance is
            // false. This happens before the player is identified or the reference requested.
            throw MaintenanceException(environment->maintenance, environment->forcedUpdate,
                                       environment->updateURL);
        }

        progress.OnNext("Resolving ABTesting");
        const ABTestingResolution resolution{{ReplaysKey, ""}};
        IdentifyPlayer(progress);

        progress.OnNext("Retrieving Reference");
        const Ptr<IReference> reference = co_await services_.asyncReferenceFactory(resolution);

        progress.OnNext("Requesting StartSession");
        progress.OnNext("Opening Scope");
        // Opened only after both fetches have succeeded, so a failure in either leaves no scope to
        // clean up.
        scope = container_.OpenScope(MetaScopeKey);
        scope->SetContext<AsyncReferenceFactory>(services_.asyncReferenceFactory);
        scope->SetContext<IReference>(reference);
        scope->SetContext<EnvironmentState>(environment);
        scope->SetContext<OfflineGameStateFactory>(services_.gameStateFactory);
        SetRootServices(*scope);
        // The key was put into the resolution above, so at() finds it.
        scope->SetContext<std::string>(ReplaysKey, resolution.at(ReplaysKey));
        Lend(*scope, services_.eventAggregator);

        progress.OnNext("Starting Meta");
        // Everything the first flow may resolve must be registered by now, as StartMeta itself
        // comes from this scope.
        co_await scope->Resolve<StartMeta>()(progress);
        progress.OnNext("Meta loading complete");
        progress.OnCompleted();
    } catch (...) {
        // The half-built scope goes before the error is reported, so observers never react while
        // it is still open.
        if (scope) {
            scope->Dispose();
        }
        progress.OnError(std::current_exception());
        // The failure goes both to the progress observer and, through this rethrow, to whoever
        // awaits the load.
        throw;
    }
    co_return scope;
}

void MetaFactoryAsync::IdentifyPlayer(const Observer<std::string>& progress) const {
    progress.OnNext("Updating CrashReports player id");
    const std::string playerId = PlayRules::playerId();
    services_.crashServiceWrapper->SetUserIdentifierCrashReports(playerId);
    progress.OnNext("Updating shared analytics player id");
    services_.sharedAnalytics->SetPlayerId(playerId);
    progress.OnNext("Logging into PLXN");
    services_.plxn->Login(playerId);
    // Encoded rather than joined by hand, so special characters in the id are escaped. An id of p1
    // gives an object with playerId set to p1.
    services_.quillonSupport->AddExtraParam(
        JSONCodec().Encode(OrderedMap<std::string, std::string>{{"playerId", playerId}}));
}

void MetaFactoryAsync::SetRootServices(IConfigurableScope& scope) const {
    Lend(scope, services_.rootViewModel);
    // Lend takes a Ptr and registers it by type alone, so the canvas, a Handle with a key, is
    // registered directly.
    scope.SetContext<Handle<Canvas>>("UICanvas", services_.uiCanvas).ExternallyOwned();
    Lend(scope, services_.rootExceptionProcessor);
    Lend(scope, services_.localization);
    Lend(scope, services_.timeContext);
    Lend(scope, services_.soundManager);
    Lend(scope, services_.musicPlayer);
    Lend(scope, services_.persistentSettings);
    Lend(scope, services_.crashServiceWrapper);
    Lend(scope, services_.socialNetwork);
    Lend(scope, services_.sharedAnalytics);
    Lend(scope, services_.quillonSupport);
    Lend(scope, services_.plxn);
    Lend(scope, services_.runtimeGameProperties);
}

}  // namespace Tav::Kel
