/*
 * Hands the fields of EnvironmentState to the reflection registry, each as a member pointer paired
 * with the name under which it is known there.
 */
#include "shell/environment_state.h"

#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

void RegisterEnvironmentState(TypeRegistry& types) {
    // The strings are separate from the C++ names: renaming a field leaves its key as it was, and
    // a new field needs a line here besides its declaration. Spelling counts, as in updateURL
    // beside cgsUrl.
    types.Class<EnvironmentState>("EnvironmentState")
        .Member<&EnvironmentState::maintenance>("maintenance")
        .Member<&EnvironmentState::forcedUpdate>("forcedUpdate")
        .Member<&EnvironmentState::updateURL>("updateURL")
        .Member<&EnvironmentState::gameId>("gameId")
        .Member<&EnvironmentState::useHttpCgs>("useHttpCgs")
        .Member<&EnvironmentState::cgsUrl>("cgsUrl")
        .Member<&EnvironmentState::cgsId>("cgsId")
        .Member<&EnvironmentState::edgeServerUrl>("edgeServerUrl")
        .Member<&EnvironmentState::notificationServiceUrl>("notificationServiceUrl")
        .Member<&EnvironmentState::notificationServiceRetryIntervalSeconds>(
            "notificationServiceRetryIntervalSeconds")
        .Member<&EnvironmentState::lobbyAppId>("lobbyAppId")
        .Member<&EnvironmentState::lobbyRegion>("lobbyRegion")
        .Member<&EnvironmentState::lobbyOverrideMasterServer>("lobbyOverrideMasterServer")
        .Member<&EnvironmentState::lobbyOverridePort>("lobbyOverridePort")
        .Member<&EnvironmentState::regexpIgnoreExceptions>("regexpIgnoreExceptions");
}

}  // namespace Tav::Kel
