// Rewarded videos and what they pay for, and the rewards that pile up while the player is away.
#pragma once

#include <vector>

#include "content/fwd.h"
#include "rules/meta_models/meta_events.h"

namespace Tav {
class EventAggregator;
class GameAnalytics;
}  // namespace Tav

namespace Tav::Kel {

enum class CvaStatus { Unavailable, Available, DailyLimitReached };

/// A video counts as watched when it ended well or ran for the configured time. One that ends after the model
/// was disposed grants nothing, and gives false: the saved game is no longer this model's to write.
class CvaMetaModel final : public WithCompositeDisposable {
public:
    CvaMetaModel(MetaContext context, Ptr<GameAnalytics> analytics, Ptr<IVideoLoader> videoLoader,
                 Ptr<EventAggregator> aggregator);

    CvaStatus GetStatus(const IAdsPlacements& placement) const;

    // Each shows one video, and is true when it was watched. The placement need not outlive the call.
    Task<bool> ShowCva(const IAdsPlacements& placement);
    Task<bool> ShowCvaForDoubleDamage(const IAdsPlacements& placement);
    Task<bool> ShowCvaForDoubleReward(const IAdsPlacements& placement);
    Task<bool> ShowCvaForEnergy(const IAdsPlacements& placement);

    void GiveExtraDamage();
    void ConsumeExtraDamage();
    /// Neither saves nor signals: for a booster whose use ends with what the caller saves at once, so that
    /// one save holds both.
    void ConsumeExtraDamageWithTheNextSave();
    bool IsActiveExtraDamage() const;
    void GiveLastReward();

private:
    using Grant = void (CvaMetaModel::*)();

    Task<bool> Show(std::string placementId);
    Task<bool> ShowAndGrant(std::string placementId, Grant grant);
    void GiveEnergy();

    MetaContext context_;
    Ptr<GameAnalytics> analytics_;
    Ptr<IVideoLoader> videoLoader_;
    Ptr<EventAggregator> eventAggregator_;
};

class AfkRewardsModel {
public:
    explicit AfkRewardsModel(MetaContext context) : context_(context) {}

    const std::vector<const AfkRewardRef*>& afkRewardRefs() const;
    TimeSpan maxAfkTime() const;
    /// Since the last collection, but at most `maxAfkTime`.
    TimeSpan clampedAfkTime() const;
    /// What would be collected now.
    Amounts CalculateRewards() const;
    bool HasRewardsToConsume() const;
    /// Returns what was given: twice as much after a video.
    Amounts Consume(bool cvaWatched);

private:
    MetaContext context_;
};

}  // namespace Tav::Kel
