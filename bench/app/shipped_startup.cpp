// Apart from the rest of the arena's helpers: the starters' headers and the simulation's effects both name
// an `EffectOf`.
#include "content/combat/missions.h"
#include "foundation/di/scope.h"
#include "meta_screens/starters/startup_parameters_factory.h"
#include "reference/reference.h"
#include "rules/meta_models/meta_model.h"
#include "shipped_arena.h"
#include "support/app/career.h"

namespace Tav::Kel::ShippedArena {

Startup SetUp(const std::string& missionId, int playerLevel) {
    Career career(1);
    career.ReachLevel(playerLevel);
    IScope& meta = career.meta();
    const auto metaModel = meta.Resolve<IMetaModel>();
    const MissionRef& mission = *metaModel->reference()->Get<MissionRef>(EntityRefId(missionId));
    return {metaModel->reference(),
            StartupParametersFactory(metaModel, meta.Resolve<GetRoadGraphForTrackRef>(),
                                     meta.Resolve<TanksData>())
                .GamePlayStartupParametersFactory(MatchRequest::ForMission(mission, false))};
}

}  // namespace Tav::Kel::ShippedArena
