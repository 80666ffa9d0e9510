/*
 * Fills the dialog for one mission and runs its start button. The texts, stars, best result and
 * rewards are worked out once in the constructor from the mission passed in, whereas the
 * double-reward flag follows the published meta models. The offer button's video events switch the
 * play command off and on. A press that can be paid for pays, starts the mission and closes the
 * dialog, in that order.
 */
#include "meta_screens/missions_progression/mission_description.h"

#include "content/combat/missions.h"
#include "content/combat/supplies.h"
#include "content/combat/vehicles.h"
#include "meta_screens/missions_progression/meta_tutorial.h"
#include "meta_screens/shell_store_vehicles/cva_buttons.h"
#include "reference/reference.h"
#include "rules/client/text_format_utils.h"
#include "rules/meta_models/missions_meta_model.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"
#include "widgets/selection/selection_pipelines.h"

namespace Tav::Kel {
namespace {

using RewardLines = std::vector<Ptr<MissionRewardItemViewModel>>;

// Play stays off this much longer than the video itself.
constexpr double PauseAfterVideoSeconds = 0.5;

// Goes through the whole table of one record type and appends matches in table order. `Record`
// needs an `unlockMission` field, and `MissionRewardItemViewModel` a constructor that takes its
// pointer.
template <class Record>
void AddUnlocks(const IReference& reference, int missionIndex, RewardLines& lines) {
    for (const Record* record : reference.GetAll<Record>()) {
        if (record->unlockMission == missionIndex) lines.push_back(Make<MissionRewardItemViewModel>(record));
    }
}

RewardLines ListRewards(const MissionRef& mission, const IMetaModel& meta) {
    const IReference& reference = *meta.reference();
    Amounts forFirstPlace;
    meta.missions().CalculateMissionRewards(&mission, forFirstPlace, 1);

    RewardLines lines;
    for (const auto& [id, count] : forFirstPlace) {
        lines.push_back(Make<MissionRewardItemViewModel>(reference.Get<EntityRef>(id), count));
    }
    // `unlockMission` is compared with the index alone, so without the type check trial 5 would
    // list what campaign mission 5 unlocks. The second check drops unlocks already earned: with
    // mission 4 completed last, mission 5 lists its unlocks and a replay of mission 4 does not.
    if (mission.missionType == MissionType::Campaign &&
        meta.missions().GetLastCompletedMissionIndex(MissionType::Campaign) < mission.index) {
        AddUnlocks<SupplyRef>(reference, mission.index, lines);
        AddUnlocks<VehicleRef>(reference, mission.index, lines);
    }
    return lines;
}

// Emits nothing before the first video event. A video that starts at 10 s and ends at 40 s gives
// false at 10 s and true at 40.5 s.
Observable<bool> WhileNoVideoRuns(const ICvaButton& offer) {
    const auto afterVideo = offer.endWatch.Delay(TimeSpan::FromSeconds(PauseAfterVideoSeconds));
    return offer.startWatch.Select([] { return false; }).Merge(afterVideo.Select([] { return true; }));
}

}  // namespace

std::string DescribeStage(const MissionRef& mission, const ILocalization& localization) {
    const char* id = mission.missionType == MissionType::Campaign ? "LID_STAGE" : "LID_DIFFICULT";
    return Format(localization.GetString(id), mission.index);
}

// Uses just the figure that belongs to the type and ignores the other, so callers may pass both.
// Zero kills are shown as a number, unlike a time of zero.
std::string DescribeTrialResult(MissionType type, int kills, int timeSpentMS,
                                const ILocalization& localization) {
    switch (type) {
        case MissionType::Versus: return Format(localization.GetString("LID_MOST_KILL_X"), kills);
        case MissionType::Arc: {
            // A trial that was never won has no time.
            const TimeSpan best = TimeSpan::FromMilliseconds(timeSpentMS);
            return Format(localization.GetString("LID_FASTEST_COMPLETION_X"),
                          timeSpentMS > 0 ? TextFormatUtils::FormatTimeLeftString(best, localization) : "–");
        }
        default: return {};
    }
}

// `offer` is moved into `cvaButton`, so the body must go through the member; the parameter is
// empty by then. `mission` is read only during construction, and what lasts is its record pointer.
MissionDescriptionViewModel::MissionDescriptionViewModel(
    const MetaProperty& metaModel, const IMissionMetaModel& mission, MissionAction startMission,
    Ptr<ICvaButton> offer, const Ptr<ILocalization>& localization,
    const Ptr<IMetaTutorialModel>& tutorialModel, const Ptr<GameAnalytics>& gameAnalytics,
    const Ptr<IItemViewModelFactory>& itemFactory, ShowBuyEnergy showBuyEnergy, const Ptr<PlayRules>& rules)
    : cvaButton(AddTo(std::move(offer), *this)) {
    using Observables::Return;
    const MissionRef* record = mission.missionRef;
    const bool isCampaign = record->missionType == MissionType::Campaign;

    title = Return(DescribeStage(*record, *localization));
    level = Return(ToText(record->index));
    description = Return(record->description);
    // The count is spread over three flags that fill from the first: 2 stars give true, true,
    // false.
    star1 = Return(mission.stars > 0);
    star2 = Return(mission.stars > 1);
    star3 = Return(mission.stars > 2);
    enableStars = Return(isCampaign);
    doubleRewards = metaModel.Select([record](const Ptr<IMetaModel>& meta) {
        return meta->missions().HasDoubleReward(record->missionType);
    });
    bestResult =
        Return(DescribeTrialResult(record->missionType, mission.kills, mission.timeSpentMS, *localization));
    // `ListRewards` runs once, so unlocks listed at opening stay listed even if the meta model
    // changes while the dialog is up.
    rewards = AddTo(
        ToDisposableSelectionCollection(ListRewards(*record, *metaModel.Value()), std::identity()), *this);
    startPrice = AddTo(CreateItemList(itemFactory, record->startPrice), *this);

    // Replaces the default command, so it has to come before both subscriptions below; made
    // earlier, they would belong to the command it replaces.
    play = AddTo(WhileNoVideoRuns(*cvaButton).ToReactiveCommand(), *this);
    // Heard before the press does its work: a press that starts the mission closes the dialog, and its
    // disposal would end a later subscription before that heard the press.
    Add(LogTutorialPresses(play, tutorialModel->emitBackEvent, gameAnalytics, rules, "mission_start",
                           EnumName(record->missionType)));
    // `close` comes last because it leads to the disposal of this dialog, and nothing here may
    // need the dialog afterwards. When the price can't be paid, the early return leaves the dialog
    // open behind the energy shop.
    play.Subscribe(*this, [=, this] {
        MissionsMetaModel& missions = metaModel.Value()->missions();
        if (!missions.CanPayMissionStartPrice(record)) {
            showBuyEnergy({});
            return;
        }
        missions.PayMissionStartPrice(record);
        startMission(record);
        close.Execute();
    });
}

void RegisterMissionDescription(TypeRegistry& types) {
    types.Class<MissionDescriptionViewModel, IRootDialogViewModel>("MissionDescriptionViewModel")
        .Member<&MissionDescriptionViewModel::title>("title")
        .Member<&MissionDescriptionViewModel::level>("level")
        .Member<&MissionDescriptionViewModel::description>("description")
        .Member<&MissionDescriptionViewModel::star1>("star1")
        .Member<&MissionDescriptionViewModel::star2>("star2")
        .Member<&MissionDescriptionViewModel::star3>("star3")
        .Member<&MissionDescriptionViewModel::enableStars>("enableStars")
        .Member<&MissionDescriptionViewModel::doubleRewards>("doubleRewards")
        .Member<&MissionDescriptionViewModel::bestResult>("bestResult")
        .Member<&MissionDescriptionViewModel::play>("play")
        .Member<&MissionDescriptionViewModel::cvaButton>("cvaButton")
        .Member<&MissionDescriptionViewModel::rewards>("rewards")
        .Member<&MissionDescriptionViewModel::startPrice>("startPrice");
}

}  // namespace Tav::Kel
