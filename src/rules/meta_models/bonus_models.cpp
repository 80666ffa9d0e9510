/*
 * Plays rewarded videos and collects idle rewards on top of the play rules. Each ShowCva call goes
 * through Show, which plays one video and decides whether it was watched; ShowAndGrant then
 * applies the matching reward. Every grant changes the rules first and commits afterwards, so the
 * save holds the change before the screens hear of it. Collecting idle rewards keeps the same
 * order.
 */
#include "rules/meta_models/bonus_models.h"

#include "content/combat/vehicles.h"
#include "content/meta/config.h"
#include "foundation/bridges/platform_bridges.h"
#include "foundation/events/event_aggregator.h"
#include "rules/rules/play_rules.h"
#include "services/analytics/game_analytics.h"
#include "services/wrappers/analytics_events.h"

namespace Tav::Kel {

CvaMetaModel::CvaMetaModel(MetaContext context, Ptr<GameAnalytics> analytics, Ptr<IVideoLoader> videoLoader,
                           Ptr<EventAggregator> aggregator)
    : context_(context),
      analytics_(std::move(analytics)),
      videoLoader_(std::move(videoLoader)),
      eventAggregator_(std::move(aggregator)) {}

// The cap is tested first, so a capped placement reports its limit even while a video is ready.
CvaStatus CvaMetaModel::GetStatus(const IAdsPlacements& placement) const {
    if (videoLoader_->IsCapped(placement.ID())) return CvaStatus::DailyLimitReached;
    return videoLoader_->IsAvailable() ? CvaStatus::Available : CvaStatus::Unavailable;
}

Task<bool> CvaMetaModel::ShowCva(const IAdsPlacements& placement) {
    return Show(placement.ID());
}

Task<bool> CvaMetaModel::ShowCvaForDoubleDamage(const IAdsPlacements& placement) {
    return ShowAndGrant(placement.ID(), &CvaMetaModel::GiveExtraDamage);
}

Task<bool> CvaMetaModel::ShowCvaForDoubleReward(const IAdsPlacements& placement) {
    return ShowAndGrant(placement.ID(), &CvaMetaModel::GiveLastReward);
}

Task<bool> CvaMetaModel::ShowCvaForEnergy(const IAdsPlacements& placement) {
    return ShowAndGrant(placement.ID(), &CvaMetaModel::GiveEnergy);
}

// The id is taken by value because it is used again after the wait, when a reference into the
// caller's placement could dangle.
Task<bool> CvaMetaModel::Show(std::string placementId) {
    const Ptr<ISingleVideoAdvertising> video = videoLoader_->Load(placementId);
    const Disposable cleanup = MakeDisposable([video] { video->Dispose(); });
    DebugThreadCreator::StartThread("kel_video");
    const SingleVideoResult result = co_await video->Show();
    // This has to come straight after the wait, before any member is used. The false also makes
    // ShowAndGrant skip its grant.
    if (IsDisposed()) co_return false;

    // Either condition is enough. With a minimum of 20 seconds, a video that did not end with Ok
    // counts after 20 or 25 seconds, but not after 19.
    if (result.status == SingleVideoStatus::Ok ||
        result.watchingTime.TotalSeconds() >=
            Require(context_.rules.initialRef->cvaConfig).minWatchingSeconds) {
        eventAggregator_->Send(AdvertisementWatchedEvent{placementId});
        co_return true;
    }
    cleanup->Dispose();
    analytics_->LogBoostReceived(context_.rules, placementId);
    co_return false;
}

// Show has already sent the watched event when the grant runs, so the event does not mean that the
// reward is saved.
Task<bool> CvaMetaModel::ShowAndGrant(std::string placementId, Grant grant) {
    const bool watched = co_await Show(placementId);
    if (watched) (this->*grant)();
    co_return watched;
}

void CvaMetaModel::GiveExtraDamage() {
    context_.rules.boosters.GiveExtraDamage();
    context_.Commit();
}

void CvaMetaModel::ConsumeExtraDamage() {
    context_.rules.boosters.ConsumeExtraDamage();
    context_.Commit();
}

// Until a Save or Commit follows, the booster's use is recorded only in memory.
void CvaMetaModel::ConsumeExtraDamageWithTheNextSave() {
    context_.rules.boosters.ConsumeExtraDamage();
}

bool CvaMetaModel::IsActiveExtraDamage() const {
    return context_.rules.boosters.IsActiveExtraDamage();
}

void CvaMetaModel::GiveLastReward() {
    context_.rules.missions.GiveLastReward();
    context_.Commit();
}

void CvaMetaModel::GiveEnergy() {
    context_.rules.cva.GiveEnergy();
    context_.Commit();
}

const std::vector<const AfkRewardRef*>& AfkRewardsModel::afkRewardRefs() const {
    return context_.rules.afkRewards.afkRewardRefs();
}

TimeSpan AfkRewardsModel::maxAfkTime() const {
    return TimeSpan::FromSeconds(
        static_cast<double>(Require(context_.rules.initialRef->tanksConfigRef).maxAfkTimeSec));
}

TimeSpan AfkRewardsModel::clampedAfkTime() const {
    // A clock set back before the last collection reads as none passed, not as time owed.
    const auto seconds = static_cast<double>(
        std::max<int64_t>(0, context_.rules.afkRewards.GetSecondsPassedSinceLastConsume()));
    // With a limit of 3600 seconds, 5000 passed give 3600 and 1200 give 1200, while -50 was raised
    // to 0 above.
    return std::min(TimeSpan::FromSeconds(seconds), maxAfkTime());
}

Amounts AfkRewardsModel::CalculateRewards() const {
    return context_.rules.afkRewards.CalculateRewards();
}

bool AfkRewardsModel::HasRewardsToConsume() const {
    // Entries of 0 do not count, so a result of zeros gives false, as an empty one does.
    return std::ranges::any_of(CalculateRewards(), [](const auto& reward) { return reward.second > 0; });
}

Amounts AfkRewardsModel::Consume(bool cvaWatched) {
    Amounts given = context_.rules.afkRewards.Consume(cvaWatched);
    context_.Commit();
    return given;
}

}  // namespace Tav::Kel
