// Applies the currency that support staff grant. This is the only rule that saves on its own: a bonus is
// confirmed to the service only once it is in the save file.
#pragma once

#include "services/wrappers/server_data.h"

namespace Tav::Kel {

class PlayRules;

class SupportBonusesRules {
public:
    /// Listens to `plxn` until disposed.
    SupportBonusesRules(Ptr<IServerDataSource> plxn, PlayRules& playRules);

    /// Skips whatever is malformed, entry by entry.
    void ParseServerData(const ServerData& message);
    void Dispose();

private:
    void ApplyBonus(const ServerData& bonus);

    Ptr<IServerDataSource> plxn_;
    PlayRules& playRules_;
    Disposable subscription_;
};

}  // namespace Tav::Kel
