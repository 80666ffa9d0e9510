// What a build is told about its surroundings, and the two sources from which a meta load takes its data.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/di/delegate.h"
#include "runtime/base/ordered_map.h"
#include "runtime/tasks/task.h"

namespace Tav {
class IReference;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

/// Decoded from JSON whose keys are the field names.
struct EnvironmentState : virtual Object {
    bool maintenance = false;
    bool forcedUpdate = false;
    std::string updateURL;

    // Settings of the networked variant.
    std::string gameId;
    bool useHttpCgs = false;
    std::string cgsUrl;
    std::string cgsId;
    std::string edgeServerUrl;
    std::string notificationServiceUrl;
    int32_t notificationServiceRetryIntervalSeconds = 0;
    std::string lobbyAppId;
    std::string lobbyRegion;
    std::string lobbyOverrideMasterServer;
    int32_t lobbyOverridePort = 0;

    /// Literal text, despite the name: an unhandled exception whose stack trace contains it is ignored.
    std::string regexpIgnoreExceptions;
};

/// The chosen value of each A/B-testing key.
using ABTestingResolution = OrderedMap<std::string, std::string>;

struct AsyncEnvironmentStateFactory : Delegate<Task<Ptr<EnvironmentState>>()> {
    using Delegate::Delegate;
};
struct AsyncReferenceFactory : Delegate<Task<Ptr<IReference>>(ABTestingResolution)> {
    using Delegate::Delegate;
};

void RegisterEnvironmentState(TypeRegistry& types);

}  // namespace Tav::Kel
