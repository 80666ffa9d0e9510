// What the publisher's service pushes to the game, and the way to confirm the bonuses in it.
#pragma once

#include <string>

#include "foundation/json/mapping.h"
#include "runtime/reactive/observable.h"

namespace Tav {

/// A JSON object as it decodes without a type: its keys are texts, and a nested object is again a ServerData.
using ServerData = JSON::UntypedMap;

class IServerDataSource : public virtual Object {
public:
    virtual Observable<ServerData> serverData() = 0;
    /// Until then the service keeps sending the bonus.
    virtual void ConsumeBonus(const std::string& bonusId) = 0;
};

}  // namespace Tav
