/*
 * Turns the record of a finished match into what the two result screens show. Both constructors
 * take the player's own record, derive most values once and wrap them as observables for binding.
 * The reward list is live on the full screen, where it doubles after a watched video. The buttons
 * report a choice through the request handler and then close the screen, which lets the waiting
 * flow go on. On the full screen a retry must be paid for first.
 */
#include "meta_screens/results/result_screens.h"

#include "content/combat/missions.h"
#include "content/meta/progression.h"
#include "engine/canvas/widgets/image.h"
#include "engine/graphics/texture.h"
#include "match/runtime/gameplay.h"
#include "meta_screens/missions_progression/battle_selection.h"
#include "meta_screens/missions_progression/mission_description.h"
#include "meta_screens/missions_progression/mission_reward_item.h"
#include "meta_screens/missions_progression/notifications.h"
#include "meta_screens/shell_store_vehicles/cva_buttons.h"
#include "reference/reference.h"
#include "rules/meta_models/badges_model.h"
#include "rules/meta_models/missions_meta_model.h"
#include "runtime/base/arithmetic.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"
#include "widgets/selection/selection_pipelines.h"

namespace Tav::Kel {

namespace {

struct Reward {
    const EntityRef* item;
    int64_t amount;

    // Compares the pointer to the item, not its contents, and the amount.
    bool operator==(const Reward&) const = default;
};

/// The record of an abandoned match names rewards too, but those were never given.
std::vector<Reward> RewardsGiven(const GameResultForPlayer& own, const IReference& reference) {
    std::vector<Reward> given;
    if (own.outcome == RaceOutcome::Abandoned) {
        return given;
    }
    for (const auto& [id, amount] : own.rewardsRecieved) {
        // Entries of zero or less are dropped, so they count neither in the list nor in the
        // wording of its title.
        if (amount > 0) {
            given.push_back({reference.Get<EntityRef>(id), amount});
        }
    }
    return given;
}

// Works on its own copy, so the caller's list keeps the plain amounts: 60 becomes 120 here and
// stays 60 there.
std::vector<Reward> Doubled(std::vector<Reward> rewards) {
    for (Reward& reward : rewards) {
        reward.amount = WrapMul(reward.amount, 2);
    }
    return rewards;
}

MissionRewardList ListOf(const Observable<std::vector<Reward>>& rewards) {
    return ToDisposableSelectionCollection(rewards, [](const Reward& reward) {
        return Make<MissionRewardItemViewModel>(reward.item, reward.amount);
    });
}

}  // namespace

// The player's record is the first one. The reference points into `result`, so it must not be kept
// longer than that.
const GameResultForPlayer& OwnRecord(const GameplayResult& result) {
    // Calling `front()` on an empty list would be undefined, hence the exception.
    if (result.resultRecords.empty()) {
        throw InvalidOperationException("The result of the match has no records");
    }
    return Require(result.resultRecords.front());
}

GameResultViewModel::GameResultViewModel(const MissionRef* missionRef, const GameplayResult& result,
                                         const MetaProperty& metaModel, GameResultRequestHandler request,
                                         bool isReplay) {
    const GameResultForPlayer& own = OwnRecord(result);
    AddTo(close, *this);
    victory = Observables::Return(own.place == 1);
    // With a mission, place 2 gives `victory` false and `pve` true, and place 1 the reverse.
    // Without a mission, place 2 leaves both false.
    pve = Observables::Return(missionRef != nullptr && own.place != 1);
    hideReplay = Observables::Return(isReplay);
    AddTo(replay, *this).Subscribe(*this, [this, request = std::move(request)] {
        // The choice goes first, because closing makes the flow read it.
        request(GamePlayResultRequest::RetryMission);
        close.Execute();
    });
    rewards = AddTo(ListOf(Observables::Return(RewardsGiven(own, *metaModel.Value()->reference()))), *this);
}

// A mission is required, a region is not. The region decides `isCampaign`; the stars go by the
// type of the mission instead. Without a region, `isNewBest` and `campaignLevel` are not set here.
GameResultPveViewModel::GameResultPveViewModel(const RegionRef* regionRef, const MissionRef* missionRef,
                                               const GameplayResult& result, const MetaProperty& metaModel,
                                               GameResultRequestHandler request,
                                               const Ptr<ICvaButton>& videoOffer, Ptr<Texture> lastFrame,
                                               const Ptr<ILocalization>& localization, bool tutorial,
                                               ShowBuyEnergy showBuyEnergy,
                                               std::optional<int> regionBestBefore)
    : isTutorial(tutorial),
      isCampaign(regionRef != nullptr),
      region_(regionRef),
      mission_(Require(missionRef)),
      meta_(metaModel.Value()),
      request_(std::move(request)) {
    const GameResultForPlayer& own = OwnRecord(result);
    const MissionType type = mission_.missionType;
    const bool isWon = own.place == 1;

    AddTo(close, *this);
    if (isCampaign) {
        DescribeRegionRun(own, regionBestBefore, *localization);
    } else {
        titleDefeat = Observables::Return(localization->GetString(LID_DEFEAT));
    }
    ShowStars(own);
    const BadgesModel& badges = meta_->badges();
    // One number for the home button: 2 marks on vehicles and 1 on drones show as 3. It follows
    // later changes of either counter.
    const Observable<BadgeCounter> marks = badges.vehiclesBadge->GetCounter().CombineLatest(
        badges.dronesBadge->GetCounter(), std::plus<BadgeCounter>());
    homeBadge = Observables::Return(AddTo(Make<NotifyBadgeViewModel>(marks), *this));
    victory = Observables::Return(isWon);
    // The screen owns the offer from here on. It must not be null, since `ListRewards` reads its
    // `endWatch`.
    cvaButton = Observables::Return(AddTo(videoOffer, *this));
    background = Observables::Return(std::move(lastFrame));

    AddTo(replay, *this).Subscribe(*this, [this, showBuyEnergy = std::move(showBuyEnergy)] {
        // The price is taken before the choice is reported. If it can't be paid, the purchase of
        // energy opens and this screen stays, so the player can press replay again.
        if (TryPayStartPrice()) {
            Choose(GamePlayResultRequest::RetryMission);
        } else {
            showBuyEnergy({});
        }
    });
    AddTo(next, *this).Subscribe(*this, [this] { Choose(GamePlayResultRequest::NextMission); });
    // Needs both a win and a further mission of the same type. It is worked out once, when the
    // screen is built.
    nextVisible = Observables::Return(meta_->missions().GetNextMission(type) != nullptr && isWon);

    ListRewards(own, videoOffer);
    // Asked again for each meta model that the property delivers, unlike the values read from
    // `meta_`.
    doubleRewards = metaModel.Select(
        [type](const Ptr<IMetaModel>& meta) { return meta->missions().HasDoubleReward(type); });
    const GameStatisticsForPlayer& statistics = Require(own.statistics);
    // A defeat has no time of a win to show.
    bestResult = Observables::Return(DescribeTrialResult(type, statistics.totalKillCount,
                                                         isWon ? statistics.timeSpentMS : 0, *localization));
    // A negative index marks a mission without a stage number, which gets an empty title.
    titleStage =
        Observables::Return(mission_.index < 0 ? std::string() : DescribeStage(mission_, *localization));
}

// Called just for a run in a region, so `region_` is not null here.
void GameResultPveViewModel::DescribeRegionRun(const GameResultForPlayer& own, std::optional<int> bestBefore,
                                               const ILocalization& localization) {
    if (region_->missions.empty()) {
        throw InvalidOperationException("The region has no missions");
    }
    // Counts by index, which takes the missions of a region to be numbered without gaps. If the
    // first has index 10 and this one 13, three were cleared before; a win makes it four, a defeat
    // leaves three.
    const int clearedBefore = mission_.index - Require(region_->missions.front()).index;
    const int cleared = own.place == 1 ? clearedBefore + 1 : clearedBefore;
    // Strictly greater, so equalling the best is no record: with a best of 3, four cleared is new
    // and three is not. The model's own best counts just when the caller gave none.
    isNewBest = cleared > bestBefore.value_or(BestStageInRegion(*region_, meta_->missions()));
    campaignLevel = ToText(clearedBefore);
    // The region with index 2 takes its title from "LID_CAMPAIGN_2".
    titleDefeat =
        Observables::Return(GetStringSafe(localization, Format("LID_CAMPAIGN_{0}", region_->index)));
}

void GameResultPveViewModel::ShowStars(const GameResultForPlayer& own) {
    // The better of the stored stars and this run's, so a weaker run takes none away. Stored 2 and
    // earned 1 light the first two.
    const int stars = std::max(meta_->missions().GetStars(&mission_), own.stars);
    enableStars = Observables::Return(mission_.missionType == MissionType::Campaign);
    star1 = Observables::Return(stars > 0);
    star2 = Observables::Return(stars > 1);
    star3 = Observables::Return(stars > 2);
}

void GameResultPveViewModel::ListRewards(const GameResultForPlayer& own, const Ptr<ICvaButton>& videoOffer) {
    const std::vector<Reward> given = RewardsGiven(own, *meta_->reference());
    // A video for the damage bonus also reports its end, but must leave the rewards alone.
    const bool doubles = As<CvaButtonDoubleRewardViewModel>(videoOffer) != nullptr;
    // Doubles from the captured plain list each time, so a second signal would still show twice
    // the amount, not four times. A video that was not watched to the end passes nothing on.
    const auto afterVideo =
        videoOffer->endWatch.Where([doubles](bool watched) { return watched && doubles; }).Select([given] {
            return Doubled(given);
        });
    // `StartWith` shows the plain rewards at once; without it the list would stay empty until a
    // video ends.
    rewards = AddTo(ListOf(afterVideo.StartWith(given)), *this);
    // Goes by the number of entries, not by their amounts: a single reward of 60 is singular, and
    // so is an empty list.
    rewardText = Observables::Return(LocalizedStringId(given.size() <= 1 ? LID_REWARD : LID_REWARDS));
}

// A run in a region pays the region's price, any other the mission's own. False means that nothing
// was paid.
bool GameResultPveViewModel::TryPayStartPrice() {
    MissionsMetaModel& missions = meta_->missions();
    if (region_ != nullptr) {
        if (!missions.CanPayRegionStartPrice(region_)) {
            return false;
        }
        missions.PayRegionStartPrice(region_);
        return true;
    }
    if (!missions.CanPayMissionStartPrice(&mission_)) {
        return false;
    }
    missions.PayMissionStartPrice(&mission_);
    return true;
}

// The handler must run before the close. `ShowMissionResult` waits for the close and then reads
// the choice, so the reverse order could give it the old value.
void GameResultPveViewModel::Choose(GamePlayResultRequest choice) {
    request_(choice);
    close.Execute();
}

void GameResultPveView::Bind(const Ptr<GameResultPveViewModel>& viewModel, ITypedBinder&,
                             CompositeDisposable& container) {
    // The lambda copies the image handle and does not hold the view. The subscription goes into
    // the container, so it ends with the binding.
    container.Add(viewModel->background.Subscribe(
        [target = image](const Ptr<Texture>& texture) { target->SetTexture(texture); }));
}

void RegisterResultScreens(TypeRegistry& types) {
    using Short = GameResultViewModel;
    types.Class<Short, IRootDialogViewModel>("GameResultViewModel")
        .Member<&Short::victory>("victory")
        .Member<&Short::pve>("pve")
        .Member<&Short::hideReplay>("hideReplay")
        .Member<&Short::replay>("replay")
        .Member<&Short::rewards>("rewards");

    using Full = GameResultPveViewModel;
    types.Class<Full, IRootDialogViewModel>("GameResultPveViewModel")
        .Member<&Full::replay>("replay")
        .Member<&Full::next>("next")
        .Member<&Full::nextVisible>("nextVisible")
        .Member<&Full::victory>("victory")
        .Member<&Full::star1>("star1")
        .Member<&Full::star2>("star2")
        .Member<&Full::star3>("star3")
        .Member<&Full::doubleRewards>("doubleRewards")
        .Member<&Full::enableStars>("enableStars")
        .Member<&Full::bestResult>("bestResult")
        .Member<&Full::titleStage>("titleStage")
        .Member<&Full::titleDefeat>("titleDefeat")
        .Member<&Full::rewardText>("rewardText")
        .Member<&Full::cvaButton>("cvaButton")
        .Member<&Full::background>("background")
        .Member<&Full::rewards>("rewards")
        .Member<&Full::homeBadge>("homeBadge")
        .Member<&Full::isTutorial>("isTutorial")
        .Member<&Full::isCampaign>("isCampaign")
        .Member<&Full::isNewBest>("isNewBest")
        .Member<&Full::campaignLevel>("campaignLevel");
    types.Class<GameResultPveView, ViewBase>("GameResultPveView").Member<&GameResultPveView::image>("image");
}

}  // namespace Tav::Kel
