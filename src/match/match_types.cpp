/*
 * Fills the type registry with the names by which match types, their fields and their methods can
 * be found at run time. RegisterMatchTypes is the way in: it first runs the registrations of unit
 * data, mission nodes and tutorial messages, then adds the control states, the presenter
 * interfaces and two classes of its own. The strings are independent of the C++ names, so renaming
 * a member here does not rename it for those who look it up.
 */
#include "match/match_types.h"

#include "match/runtime/world_update_loop.h"
#include "match/scripting/hud_contracts.h"
#include "match/scripting/mission_nodes.h"
#include "match/scripting/tutorial_message.h"
#include "match/scripting/unit_data.h"
#include "rules/rules/play_rules.h"
#include "runtime/reflection/type_registry.h"
#include "services/analytics/game_analytics.h"

namespace Tav::Kel {
namespace {

// These are plain data, so their fields are registered and no methods are. A field added to one of
// the structs stays unknown to the registry until it is listed here.
void RegisterControlStates(TypeRegistry& types) {
    types.Class<MoveControlsState>("MoveControlsState")
        .Member<&MoveControlsState::visible>("visible")
        .Member<&MoveControlsState::dragEnabled>("dragEnabled")
        .Member<&MoveControlsState::dragHintEnabled>("dragHintEnabled");
    using enum ShootHintMode;
    // Names and values are paired by hand, so a new mode needs its own entry.
    types.Enum<ShootHintMode>("ShootHintMode",
                              {{"None", None}, {"Tap", Tap}, {"Drag", Drag}, {"DragOverTap", DragOverTap}});
    types.Class<ShootControlsState>("ShootControlsState")
        .Member<&ShootControlsState::visible>("visible")
        .Member<&ShootControlsState::tapEnabled>("tapEnabled")
        .Member<&ShootControlsState::dragEnabled>("dragEnabled")
        .Member<&ShootControlsState::hintMode>("hintMode");
    types.Class<SupplyControlsState>("SupplyControlsState")
        .Member<&SupplyControlsState::chargingHintEnabled>("chargingHintEnabled")
        .Member<&SupplyControlsState::chargedHintEnabled>("chargedHintEnabled");
}

void RegisterPresenters(TypeRegistry& types) {
    // SetVisible and Destroy are registered once, here. The health bar, the wave counter and the
    // progress bar name this interface as their base instead of listing the two again.
    types.Class<IHUDElementPresenter>("IHUDElementPresenter")
        .Method<&IHUDElementPresenter::SetVisible>("SetVisible")
        .Method<&IHUDElementPresenter::Destroy>("Destroy");
    types.Class<IHealthBarPresenter, IHUDElementPresenter>("IHealthBarPresenter")
        .Method<&IHealthBarPresenter::SetValues>("SetValues");
    types.Class<IWaveCounterPresenter, IHUDElementPresenter>("IWaveCounterPresenter")
        .Method<&IWaveCounterPresenter::SetWavesCount>("SetWavesCount")
        .Method<&IWaveCounterPresenter::SetTimerVisible>("SetTimerVisible")
        .Method<&IWaveCounterPresenter::SetTimer>("SetTimer");
    types.Class<IWavesProgressBarPresenter, IHUDElementPresenter>("IWavesProgressBarPresenter")
        .Method<&IWavesProgressBarPresenter::SetValue>("SetValue")
        .Method<&IWavesProgressBarPresenter::SetMaxValue>("SetMaxValue")
        .Method<&IWavesProgressBarPresenter::SetIndicators>("SetIndicators");
    // Not an element itself, so it has no such base: it creates the elements and sets up the
    // controls.
    types.Class<IHUDPresenter>("IHUDPresenter")
        .Method<&IHUDPresenter::CreateHealthBar>("CreateHealthBar")
        .Method<&IHUDPresenter::CreateWavesCounter>("CreateWavesCounter")
        .Method<&IHUDPresenter::CreateWavesProgressBar>("CreateWavesProgressBar")
        .Method<&IHUDPresenter::SetupMoveControls>("SetupMoveControls")
        .Method<&IHUDPresenter::SetupShootControls>("SetupShootControls")
        .Method<&IHUDPresenter::SetupSupplyControls>("SetupSupplyControls")
        .Method<&IHUDPresenter::SetBasicInstructionsEnabled>("SetBasicInstructionsEnabled");
}

// A free function registered as a method: its first parameter takes the object it is called on,
// and the other three are the arguments. It takes the rules as a pointer and hands on what Require
// gives for it.
void LogTutorialEvent(GameAnalytics& analytics, const Ptr<PlayRules>& rules, const std::string& stepName,
                      const std::string& tutorialId) {
    analytics.LogTutorialEvent(Require(rules), stepName, tutorialId);
}

}  // namespace

void RegisterMatchTypes(TypeRegistry& types) {
    RegisterUnitData(types);
    RegisterWorldEventNodes(types);
    RegisterQueryNodes(types);
    RegisterActionNodes(types);
    RegisterFlowControlNodes(types);
    RegisterGoalNodes(types);
    RegisterTutorialMessage(types);

    RegisterControlStates(types);
    RegisterPresenters(types);
    // Named for its logger, which goes by the class's full name.
    types.Class<WorldUpdateLoop>("Tav.Kel.Game.WorldUpdateLoop");
    // Only this one method is exposed; the rest of the class cannot be reached through its
    // registration here.
    types.Class<GameAnalytics>("GameAnalytics").Method<&LogTutorialEvent>("LogTutorialEvent");
}

}  // namespace Tav::Kel
