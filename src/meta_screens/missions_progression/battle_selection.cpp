/*
 * Turns mode and mission records into the tiles of the mode screen and the rows of a trial list.
 * Stage numbers are worked out from mission indexes, and the campaign header is built on the same
 * arithmetic. Locks and double rewards are selected from the meta property, whereas titles and
 * headers are computed once in the constructors. A press goes from an item's click command to the
 * callback that its constructor was given. Each screen owns its items, and the names registered at
 * the end connect their members to bindings.
 */
#include "meta_screens/missions_progression/battle_selection.h"

#include "binding/binder/typed_binder.h"
#include "content/combat/missions.h"
#include "content/meta/progression.h"
#include "engine/resources/resources.h"
#include "engine/scene/transform.h"
#include "foundation/portable_core/query.h"
#include "meta_screens/missions_progression/meta_tutorial.h"
#include "meta_screens/shell_store_vehicles/currency_bar.h"
#include "reference/reference.h"
#include "rules/meta_models/missions_meta_model.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"
#include "shell/menu_streams.h"
#include "shell/screens/root_view_model.h"
#include "widgets/selection/selection_pipelines.h"

namespace Tav::Kel {
namespace {

// Names the stage and region of the mission that opens a trial mode. Some region must list
// mode.unlocked, since both the region and the mission are dereferenced below.
std::string GetUnlockText(const BattleModeRef& mode, const IMetaModel& meta,
                          const ILocalization& localization) {
    // The search compares the mission itself and not its index, so a mission elsewhere with an
    // equal index is no match.
    const RegionRef* region =
        QueryWrapper::Wrap(meta.reference()->GetAll<RegionRef>()).First([&](const RegionRef* each) {
            return std::ranges::count(each->missions, mode.unlocked) > 0;
        });
    const char* format = mode.missionType == MissionType::Arc ? "LID_MODE_UNLOCKED_RAID_X_X"
                                                              : "LID_MODE_UNLOCKED_TRAINING_X_X";
    // The stage fills the first place and the region's index the second. With a first mission of
    // index 41, an unlocking mission of index 45 reads as stage 5.
    return Format(GetStringSafe(localization, format), StageInRegion(*region, mode.unlocked->index),
                  region->index);
}

// A trial mode shows how to unlock it while it is locked and nothing afterwards. Only the campaign
// goes on to the progress text, so only its record must name a region.
std::string GetHeaderText(const BattleModeRef& mode, const IMetaModel& meta,
                          const ILocalization& localization) {
    if (mode.missionType != MissionType::Campaign) {
        return IsBattleModeLocked(mode, meta) ? GetUnlockText(mode, meta, localization) : "";
    }
    const RegionRef& region = Require(mode.region);
    const int last = meta.missions().GetLastCompletedMissionIndex(MissionType::Campaign);
    const int stage = StageInRegion(region, last);
    // This has to precede the stage text, because the stage goes on counting past the region's
    // end. In a region of missions 41 to 80, a last completed mission of 85 would otherwise read
    // "45/40".
    if (last >= region.missions.back()->index) return GetStringSafe(localization, "LID_MODE_CLEARED");
    // Zero is still shown. If the region starts at mission 41, a last completed mission of 40
    // gives "0/40", while 39 gives stage -1 and an empty header.
    return stage >= 0 ? Format("{0}/{1}", stage, StagesPerRegion) : "";
}

}  // namespace

// Only the first mission's index is read, so the region must have a mission, and the result
// matches its place in the list only while the indexes run without gaps. Nothing limits it to the
// region's size.
int StageInRegion(const RegionRef& region, int missionIndex) {
    return missionIndex - At(region.missions, 0)->index + 1;
}

// The clamp covers progress outside the region. With missions 41 to 80, a last completed mission
// of 30 gives -10 and so 0, and 95 gives 55 and so 40.
int BestStageInRegion(const RegionRef& region, const MissionsMetaModel& missions) {
    const int reached = StageInRegion(region, missions.GetLastCompletedMissionIndex(MissionType::Campaign));
    return std::clamp(reached, 0, static_cast<int>(region.missions.size()));
}

// Takes the stage from the place in the list and not from index arithmetic, so gaps between
// indexes don't matter. The first region that holds the index wins.
RegionStage FindRegionStage(const IReference& reference, int missionIndex) {
    for (const RegionRef* region : reference.GetAll<RegionRef>()) {
        const auto& missions = region->missions;
        const auto found = std::ranges::find_if(missions, [missionIndex](const MissionRef* mission) {
            return Require(mission).index == missionIndex;
        });
        if (found != missions.end()) {
            return {region, static_cast<int>(found - missions.begin()) + 1};
        }
    }
    throw InvalidOperationException(Format("No region holds the campaign mission {0}", missionIndex));
}

// The callbacks below keep the bare mode pointer, so the record must outlive this item and its
// subscriptions.
BattleSelectionItemViewModel::BattleSelectionItemViewModel(
    BattleModeAction goTo, const BattleModeRef* mode, const MetaProperty& model,
    const Ptr<ILocalization>& localization, const Ptr<IMetaTutorialModel>& tutorialModel,
    const Ptr<IMetaTutorialController>& tutorialController, const Ptr<GameAnalytics>& gameAnalytics,
    const Ptr<PlayRules>& rules)
    : templateName(mode->templateName),
      title(Observables::Return(GetStringSafe(*localization, mode->locName))),
      header(Observables::Return(GetHeaderText(*mode, *model.Value(), *localization))) {
    locked = model.Select([mode](const Ptr<IMetaModel>& meta) { return IsBattleModeLocked(*mode, *meta); });
    // A locked mode doesn't advertise its double reward, even when the missions model reports one.
    doubleRewards = model.Select([mode](const Ptr<IMetaModel>& meta) {
        return meta->missions().HasDoubleReward(mode->missionType) && !IsBattleModeLocked(*mode, *meta);
    });
    // The command and the arrow both use this one stream, so the arrow can't point at a tile that
    // is locked.
    const Observable<bool> unlocked = locked.Select(std::logical_not<>());
    playArrowEnabled = And(And(tutorialModel->PointsAt(mode->missionType), unlocked),
                           tutorialController->hasNoOpenedDialogs);

    click = AddTo(unlocked.ToReactiveCommand(), *this);
    // Both click and playArrowEnabled must be assigned before this call, which receives them as
    // they are at this point.
    Add(LogTutorialPresses(click, playArrowEnabled, gameAnalytics, rules, "mission_screen",
                           EnumName(mode->missionType)));
    click.Subscribe(*this, [goTo, mode] { goTo(mode); });
}

void BattleSelectionItemView::Bind(const Ptr<BattleSelectionItemViewModel>& item, ITypedBinder& binder,
                                   CompositeDisposable& container) {
    // The tile is bound to the same item as this view, so the views inside the template read the
    // item's members directly.
    const SceneNode* tileTemplate = Resources::LoadTemplate(item->templateName);
    if (!tileTemplate) {
        throw InvalidOperationException("Couldn't load template " + item->templateName + " from resources");
    }
    const Handle<SceneNode> tile = &Instantiate(*tileTemplate, &parent->sceneNode());
    container.Add(binder.CreateFromExisting(item, tile));
    // A list may bind this view again, to another mode.
    container.Add([tile] { Destroy(tile); });
}

// The back button and the back key both end in goBack, but the key calls it directly. A key press
// therefore never runs the back command, and the logging attached to that command doesn't see it.
BattleSelectionViewModel::BattleSelectionViewModel(const MetaProperty& metaModel,
                                                   std::function<void()> goBack, BattleModeAction showModes,
                                                   Ptr<ILocalization> localization,
                                                   Ptr<IMetaTutorialModel> tutorialModel,
                                                   Ptr<IMetaTutorialController> tutorialController,
                                                   Ptr<GameAnalytics> gameAnalytics, Ptr<PlayRules> rules,
                                                   Ptr<IRootViewModel> root) {
    Add(LogTutorialPresses(back, tutorialModel->emitBackEvent, gameAnalytics, rules, "back",
                           "battle_mode_selection"));
    back.Subscribe(*this, goBack);

    // The key is polled on each update. While the root has a foreground dialog, the key does
    // nothing here.
    Observables::EveryUpdate().Subscribe(*this, [root, goBack] {
        if (WasBackKeyReleased() && root->foregroundDialogs().Count() == 0) goBack();
    });

    const auto makeTile = [=](const BattleModeRef* mode) {
        return Make<BattleSelectionItemViewModel>(showModes, mode, metaModel, localization, tutorialModel,
                                                  tutorialController, gameAnalytics, rules);
    };
    // No mode is filtered out: a locked one gets a tile too, with its lock shown by the item.
    items = AddTo(
        ToDisposableSelectionCollection(metaModel.Value()->reference()->GetAll<BattleModeRef>(), makeTile),
        *this);
}

TrialsItemViewModel::TrialsItemViewModel(const IMissionMetaModel& mission, const MetaProperty& metaModel,
                                         ShowMissionDescription showMissionDescription,
                                         const Ptr<ILocalization>& localization,
                                         const Ptr<IMetaTutorialModel>& tutorialModel,
                                         const Ptr<IMetaTutorialController>& tutorialController) {
    const MissionRef* record = mission.missionRef;
    // If the next mission has index 7, rows 1 to 7 are open and row 8 is locked. No next mission
    // means that none is left to play, so every row opens.
    unlocked = metaModel.Select([record](const Ptr<IMetaModel>& meta) {
        const MissionRef* next = meta->missions().GetNextMission(record->missionType);
        return !next || next->index >= record->index;
    });
    // The track's localized name is the format and the mission's index fills it, so the record
    // must have a track.
    title = Observables::Return(
        Format(GetStringSafe(*localization, Require(record->trackRef).locName), record->index));
    icon = Observables::Return(record->icon);
    click = AddTo(unlocked.ToReactiveCommand(), *this);
    // The callback holds its own copy of the mission, so the constructor's reference may end
    // before a press comes.
    click.Subscribe(*this, [showMissionDescription, mission] { showMissionDescription(mission); });
    // Just the mission with index 1 can carry the tutorial arrow; the others get a constant false.
    arrowEnabled = record->index == 1 ? And(tutorialModel->PointsAt(record->missionType),
                                            tutorialController->hasNoOpenedDialogs)
                                      : Observables::Return(false);
}

TrialsViewModel::TrialsViewModel(const MetaProperty& metaModel, ShowBattleScreen showBattleScreen,
                                 MissionType type, const TrialItemFactory& itemFactory,
                                 const Ptr<IMetaTutorialModel>& tutorialModel,
                                 const Ptr<GameAnalytics>& gameAnalytics,
                                 const CurrencyBarViewModelFactory& currencyBarFactory,
                                 const Ptr<PlayRules>& rules) {
    currencyBar = AddTo(currencyBarFactory(), *this);
    currencyBar->scrap->visible.SetValue(false);
    // The missions model lists pointers, while the factory takes a reference.
    const auto makeItem = [itemFactory](const Ptr<IMissionMetaModel>& mission) {
        return itemFactory(*mission);
    };
    items = AddTo(
        ToDisposableSelectionCollection(metaModel.Value()->missions().GetMissionsOfType(type), makeItem),
        *this);

    // The type's name is part of the screen's name, which keeps the trial lists apart in the
    // logged presses.
    Add(LogTutorialPresses(close, tutorialModel->emitBackEvent, gameAnalytics, rules, "back",
                           "trials_" + EnumName(type)));
    close.Subscribe(*this, showBattleScreen);

    // The campaign also gets the versus name here, but the next statement discards it and uses a
    // stream that ends without a value.
    const LocalizedStringId name = type == MissionType::Arc ? "LID_TITLE_ARC" : "LID_TITLE_VERSUS";
    title =
        type == MissionType::Campaign ? Observables::Empty<LocalizedStringId>() : Observables::Return(name);
}

// The strings are the names that bindings use, so renaming one affects the layouts that refer to
// it. A new member can't be bound by name until it is added here.
void RegisterBattleSelection(TypeRegistry& types) {
    types.Class<BattleSelectionItemViewModel>("BattleSelectionItemViewModel")
        .Member<&BattleSelectionItemViewModel::templateName>("template")
        .Member<&BattleSelectionItemViewModel::title>("title")
        .Member<&BattleSelectionItemViewModel::header>("header")
        .Member<&BattleSelectionItemViewModel::locked>("locked")
        .Member<&BattleSelectionItemViewModel::doubleRewards>("doubleRewards")
        .Member<&BattleSelectionItemViewModel::playArrowEnabled>("playArrowEnabled")
        .Member<&BattleSelectionItemViewModel::click>("click");
    types.Class<BattleSelectionItemView, ViewBase>("BattleSelectionItemView")
        .Member<&BattleSelectionItemView::parent>("parent");
    types.Class<BattleSelectionViewModel>("BattleSelectionViewModel")
        .Member<&BattleSelectionViewModel::back>("back")
        .Member<&BattleSelectionViewModel::items>("items");
    types.Class<TrialsItemViewModel>("TrialsItemViewModel")
        .Member<&TrialsItemViewModel::unlocked>("unlocked")
        .Member<&TrialsItemViewModel::title>("title")
        .Member<&TrialsItemViewModel::icon>("icon")
        .Member<&TrialsItemViewModel::click>("click")
        .Member<&TrialsItemViewModel::arrowEnabled>("arrowEnabled");
    types.Class<TrialsViewModel>("TrialsViewModel")
        .Member<&TrialsViewModel::title>("title")
        .Member<&TrialsViewModel::items>("items")
        .Member<&TrialsViewModel::currencyBar>("currencyBar")
        .Member<&TrialsViewModel::close>("close");
}

}  // namespace Tav::Kel
