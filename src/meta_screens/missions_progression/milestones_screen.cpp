/*
 * Builds the campaign region screen from content records and the current meta model. Each
 * milestone becomes a path node whose status streams follow the published meta models, while the
 * region number, stage count and title are read once, when the screen is built. Presses go the
 * other way: a node claims its milestone, and the play button checks the price, pays it and then
 * calls `startRun`. The selection and the scroll position both start from the next milestone.
 */
#include "meta_screens/missions_progression/milestones_screen.h"

#include "content/combat/missions.h"
#include "content/meta/progression.h"
#include "meta_screens/missions_progression/battle_selection.h"
#include "meta_screens/missions_progression/meta_tutorial.h"
#include "meta_screens/shell_store_vehicles/cva_buttons.h"
#include "rules/meta_models/missions_meta_model.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"

namespace Tav::Kel {

MilestoneItemViewModel::MilestoneItemViewModel(const RegionRef* region, const RegionMilestoneRef* milestone,
                                               const RegionMilestoneRef* lastMilestone,
                                               const MetaProperty& metaModel,
                                               const IMetaTutorialController& tutorialController,
                                               const IMetaTutorialModel& tutorialModel,
                                               const Ptr<IItemViewModelFactory>& itemFactory)
    : PathNodeViewModel(milestone->index, StageInRegion(*region, Require(milestone->mission).index),
                        milestone == lastMilestone, tutorialModel, tutorialController),
      milestoneRef(milestone),
      rewards(AddTo(CreateItemList(itemFactory, milestone->rewards), *this)) {
    // Each call makes a stream that asks for the milestone's status again on every meta model it
    // receives, so a claim shows up here once a new model is published. The lambdas hold copies of
    // the pointers, so the region and milestone records must outlive the node.
    const auto hasStatus = [=](MilestoneStatus status) {
        return metaModel.Select([=](const Ptr<IMetaModel>& meta) {
            return meta->missions().GetMilestoneStatus(region, milestone) == status;
        });
    };
    isLocked = hasStatus(MilestoneStatus::Locked);
    isUnlocked = hasStatus(MilestoneStatus::Unlocked);
    isClaimed = hasStatus(MilestoneStatus::Claimed);
    // Reads `metaModel` at the press, so the claim goes to the model that is current then, not the
    // one the node was built with.
    onClick.Subscribe(*this, [=] { metaModel.Value()->missions().ClaimMilestone(region, milestone); });
}

// Members are initialised in the order the header declares them, so `currencyBar` must stay
// declared ahead of the emit streams that read from it.
MilestoneViewModel::MilestoneViewModel(
    std::function<void()> back, const BattleModeRef* mode, const MetaProperty& metaModel,
    const Ptr<IMetaTutorialModel>& tutorialModel, const Ptr<IMetaTutorialController>& tutorialController,
    const Ptr<GameAnalytics>& gameAnalytics, const Ptr<IItemViewModelFactory>& itemFactory,
    std::function<void()> startRun, const Ptr<ICvaButton>& offer, ShowBuyEnergy showBuyEnergy,
    const CurrencyBarViewModelFactory& currencyBarFactory, const Ptr<ILocalization>& localization,
    const Ptr<PlayRules>& rules)
    : cvaButton(Observables::Return(AddTo(offer, *this))),
      currencyBar(AddTo(currencyBarFactory(), *this)),
      emitSc(currencyBar->sc->emitVfx),
      emitHc(currencyBar->hc->emitVfx),
      emitScrap(currencyBar->scrap->emitVfx),
      emitEnergy(currencyBar->energy->emitVfx),
      emitVfxExp(ObserveRises(metaModel, "exp", "")),
      playArrowEnabled(tutorialModel->PointsAt(MissionType::Campaign)) {
    const RegionRef* record = &Require(mode->region);
    const MissionsMetaModel& progress = metaModel.Value()->missions();
    // The last completed index counts through the whole campaign, so it is first turned into a
    // stage of this region.
    const int reached = StageInRegion(*record, progress.GetLastCompletedMissionIndex(MissionType::Campaign));
    region = Observables::Return(ToText(record->index));
    // The campaign may stand before or beyond this region. The clamp then shows an untouched or a
    // full region: -4 becomes 0, and anything above `StagesPerRegion` becomes `StagesPerRegion`.
    stage = Observables::Return(ToText(std::clamp(reached, 0, StagesPerRegion)));
    title = Observables::Return(GetStringSafe(*localization, mode->locName));
    startPrice = AddTo(CreateItemList(itemFactory, record->startPrice), *this);

    const auto path = AddTo(Make<SelectionContainer<MilestoneItemViewModel>>(), *this);
    // `back()` is evaluated only inside the loop, so a region without milestones gives an empty
    // path and never reads a missing last element.
    for (const RegionMilestoneRef* milestone : record->milestones) {
        const auto node =
            Make<MilestoneItemViewModel>(record, milestone, record->milestones.back(), metaModel,
                                         *tutorialController, *tutorialModel, itemFactory);
        path->items.Add(AddTo(node, *this));
    }
    elements = path->items;

    const RegionMilestoneRef* next = progress.GetNextMilestone(record);
    // Compares record addresses. A null `next` matches no node, as each node's record was already
    // dereferenced when the node was built; the selection then falls back to 0.
    const int start = FindIndex(elements, [next](const auto& node) { return node->milestoneRef == next; });
    elements.selectionIndex.SetValue(next ? start : 0);
    scrollToIndex = ScrollWithSelection(start, elements, *this);

    // Subscribed ahead of `back`, which replaces this screen and could end a later subscription
    // before it heard the press.
    Add(LogTutorialPresses(close, tutorialModel->emitBackEvent, gameAnalytics, rules, "back", "missions"));
    close.Subscribe(*this, std::move(back));
    // Payment comes before `startRun`, and a price that can't be paid leaves both undone and the
    // screen open. The lambda works on its own copies and touches no member of the screen, which
    // `startRun` may bring to an end.
    play.Subscribe(*this, [=] {
        MissionsMetaModel& missions = metaModel.Value()->missions();
        if (!missions.CanPayRegionStartPrice(record)) {
            showBuyEnergy({});
            return;
        }
        missions.PayRegionStartPrice(record);
        startRun();
    });
}

// Lists the members declared by these two classes. `isLocked` and `close` are used above but
// inherited, so they are left to the base types named in the registration.
void RegisterMilestonesScreen(TypeRegistry& types) {
    types.Class<MilestoneItemViewModel, PathNodeViewModel>("MilestoneItemViewModel")
        .Member<&MilestoneItemViewModel::isClaimed>("isClaimed")
        .Member<&MilestoneItemViewModel::isUnlocked>("isUnlocked")
        .Member<&MilestoneItemViewModel::rewards>("rewards");
    types.Class<MilestoneViewModel, IRootDialogViewModel>("MilestoneViewModel")
        .Member<&MilestoneViewModel::elements>("elements")
        .Member<&MilestoneViewModel::scrollToIndex>("scrollToIndex")
        .Member<&MilestoneViewModel::region>("region")
        .Member<&MilestoneViewModel::stage>("stage")
        .Member<&MilestoneViewModel::title>("title")
        .Member<&MilestoneViewModel::play>("play")
        .Member<&MilestoneViewModel::startPrice>("startPrice")
        .Member<&MilestoneViewModel::cvaButton>("cvaButton")
        .Member<&MilestoneViewModel::currencyBar>("currencyBar")
        .Member<&MilestoneViewModel::emitSc>("emitSc")
        .Member<&MilestoneViewModel::emitHc>("emitHc")
        .Member<&MilestoneViewModel::emitScrap>("emitScrap")
        .Member<&MilestoneViewModel::emitEnergy>("emitEnergy")
        .Member<&MilestoneViewModel::emitVfxExp>("emitVfxExp")
        .Member<&MilestoneViewModel::playArrowEnabled>("playArrowEnabled");
}

}  // namespace Tav::Kel
