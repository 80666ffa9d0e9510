/*
 * Builds the campaign path once, one node for each mission, and keeps the state of the nodes
 * current. MissionsViewModel fills a selection container with the nodes, selects the next mission
 * and derives the scroll position from that selection. Each MissionItemViewModel works out from
 * the meta model whether it is locked, completed or selectable, and its click leads to the mission
 * description.
 */
#include "meta_screens/missions_progression/missions_screen.h"

#include "content/combat/missions.h"
#include "meta_screens/missions_progression/meta_tutorial.h"
#include "rules/meta_models/missions_meta_model.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

// The mission's index serves both as the place on the path and as the number shown.
MissionItemViewModel::MissionItemViewModel(const MetaProperty& metaModel, const IMissionMetaModel& mission,
                                           const IMissionMetaModel& lastMission,
                                           ShowMissionDescription showMission,
                                           const IMetaTutorialModel& tutorialModel,
                                           const IMetaTutorialController& tutorialController)
    : PathNodeViewModel(mission.missionRef->index, mission.missionRef->index,
                        mission.missionRef == lastMission.missionRef, tutorialModel, tutorialController),
      missionRef(mission.missionRef),
      isBoss(Observables::Return(missionRef->boss)),
      star1(Observables::Return(mission.stars > 0)),
      star2(Observables::Return(mission.stars > 1)),
      star3(Observables::Return(mission.stars > 2)) {
    const int index = missionRef->index;
    const MissionType type = missionRef->missionType;
    const Observable<int> lastCompleted = metaModel.Select(
        [type](const Ptr<IMetaModel>& meta) { return meta->missions().GetLastCompletedMissionIndex(type); });
    // With mission 4 completed last, mission 5 is open, as 4 + 1 < 5 is false, while mission 6 is
    // locked. Missions up to 4 count as completed.
    isLocked = lastCompleted.Select([index](int last) { return last + 1 < index; });
    isCompleted = lastCompleted.Select([index](int last) { return last >= index; });

    // The command can run only while the node is unlocked, and follows the lock as it changes.
    onClick = AddTo(isLocked.Select(std::logical_not<>()).ToReactiveCommand(), *this);
    // Captures a copy of the mission, so a click does not depend on the caller's object still
    // being alive.
    onClick.Subscribe(*this, [showMission, mission] { showMission(mission); });

    // With mission 5 next, nodes 1 to 5 can be selected and 6 cannot. Without a next mission the
    // null check makes this false for every node.
    const Observable<bool> isReached = metaModel.Select([index, type](const Ptr<IMetaModel>& meta) {
        const MissionRef* next = meta->missions().GetNextMission(type);
        return next && next->index >= index;
    });
    select = AddTo(isReached.ToReactiveCommand(), *this);
}

MissionsViewModel::MissionsViewModel(const MetaProperty& metaModel, const ShowMissionDescription& showMission,
                                     std::function<void()> back, const HandleSupplyUnlock& handleSupplyUnlock,
                                     const Ptr<IMetaTutorialModel>& tutorialModel,
                                     const Ptr<IMetaTutorialController>& tutorialController,
                                     const Ptr<GameAnalytics>& gameAnalytics, const Ptr<PlayRules>& rules) {
    Add(handleSupplyUnlock());
    Add(LogTutorialPresses(close, tutorialModel->emitBackEvent, gameAnalytics, rules, "back", "missions"));
    close.Subscribe(*this, std::move(back));

    const MissionsMetaModel& progress = metaModel.Value()->missions();
    const auto missions = progress.GetMissionsOfType(MissionType::Campaign);
    const auto path = AddTo(Make<SelectionContainer<MissionItemViewModel>>(), *this);
    for (const Ptr<IMissionMetaModel>& mission : missions) {
        // The last mission of the list marks the end of the path. Calling back() is valid here
        // because the loop body runs only when the list has an entry.
        const auto node = Make<MissionItemViewModel>(metaModel, *mission, *missions.back(), showMission,
                                                     *tutorialModel, *tutorialController);
        path->items.Add(AddTo(node, *this));
    }
    elements = path->items;

    const MissionRef* next = progress.GetNextMission(MissionType::Campaign);
    // Nodes are matched by the identity of their missionRef. When there is no next mission, next
    // is null and no node matches.
    const int start = FindIndex(elements, [next](const auto& node) { return node->missionRef == next; });
    // Set before the scroll stream is made, so that selection and scroll position begin with the
    // same index.
    elements.selectionIndex.SetValue(start);
    scrollToIndex = ScrollWithSelection(start, elements, *this);
}

void RegisterMissionsScreen(TypeRegistry& types) {
    types.Class<MissionItemViewModel, PathNodeViewModel>("MissionItemViewModel")
        .Member<&MissionItemViewModel::isBoss>("isBoss")
        .Member<&MissionItemViewModel::isCompleted>("isCompleted")
        .Member<&MissionItemViewModel::star1>("star1")
        .Member<&MissionItemViewModel::star2>("star2")
        .Member<&MissionItemViewModel::star3>("star3");
    types.Class<MissionsViewModel>("MissionsViewModel")
        .Member<&MissionsViewModel::elements>("elements")
        .Member<&MissionsViewModel::scrollToIndex>("scrollToIndex")
        .Member<&MissionsViewModel::close>("close");
}

}  // namespace Tav::Kel
