// One view for each unit of the world, from the step in which it has appeared to the step in which it leaves.
#pragma once

#include "foundation/di/delegate.h"
#include "match/runtime/world_property.h"
#include "match_views/units/player_view.h"
#include "runtime/reactive/reactive_dictionary.h"

namespace Tav::Kel {

class PlayerViewController;

struct PlayerViewControllerFactory : Delegate<Ptr<PlayerViewController>(int unitId)> {
    using Delegate::Delegate;
};

class WorldViewController final : public WithCompositeDisposable, public IPlayerViewCollection {
public:
    WorldViewController(const ReadOnlyWorldProperty& world, const PlayerViewControllerFactory& playerFactory);

    PlayerView& Get(int unitId) const override;

private:
    ReadOnlyReactiveDictionary<int, Ptr<PlayerViewController>> controllers_;
};

}  // namespace Tav::Kel
