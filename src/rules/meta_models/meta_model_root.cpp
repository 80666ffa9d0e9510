#include "rules/meta_models/meta_model_root.h"

#include "content/meta/config.h"
#include "rules/meta_models/badges_model.h"
#include "rules/meta_models/bonus_models.h"
#include "rules/meta_models/inventory_models.h"
#include "rules/meta_models/matchmaking_models.h"
#include "rules/meta_models/missions_meta_model.h"
#include "rules/meta_models/player_model.h"
#include "rules/meta_models/store_models.h"
#include "rules/meta_models/tutorial_model.h"
#include "rules/rules/play_rules.h"
#include "services/analytics/shared_analytics.h"
#include "services/wrappers/support.h"

namespace Tav::Kel {

TimeContextScheduler::TimeContextScheduler(Ptr<ITimeContext> timeContext, Ptr<IScheduler> scheduler)
    : timeContext_(std::move(timeContext)), scheduler_(std::move(scheduler)) {}

DateTime TimeContextScheduler::Now() const {
    return timeContext_->utcTime();
}

Disposable TimeContextScheduler::Schedule(std::function<void()> action) {
    return scheduler_->Schedule(std::move(action));
}

Disposable TimeContextScheduler::Schedule(TimeSpan dueTime, std::function<void()> action) {
    return scheduler_->Schedule(dueTime, std::move(action));
}

MetaModel::MetaModel(Ptr<PlayRules> rules, Ptr<IBank> bank, Ptr<GameAnalytics> gameAnalytics,
                     Ptr<ISharedAnalytics> sharedAnalytics, Ptr<ILocalClientPrefs> prefs,
                     Ptr<IQuillonSupport> support, const AdsVideoLoaderFactory& videoLoaderFactory,
                     Ptr<EventAggregator> aggregator)
    : rules_(std::move(rules)) {
    sharedAnalytics->SetRegDate(rules_->gameState.creationTime);
    const MetaContext context{*rules_, *this};

    timeContextScheduler_ = Make<TimeContextScheduler>(rules_->timeContext, Schedulers::Real());
    vehicles_ = Make<VehiclesMetaModel>(context);
    currencies_ = Make<CurrencyMetaModel>(*rules_);
    player_ = Make<PlayerModel>(*this, context, PlayRules::playerId(), initialRef()->systemConfigRef);
    matchmaking_ = Make<MatchmakingModel>(context);
    store_ = Make<StoreMetaModel>(context, bank, gameAnalytics);
    iap_ = AddTo(Make<IapMetaModel>(context, bank, gameAnalytics), *this);
    arena_ = Make<ArenaModel>(*rules_);
    tutorial_ = Make<TutorialModel>(context, initialRef()->tutorialConfigRef, gameAnalytics);
    inventory_ = Make<InventoryModel>(*rules_);
    regions_ = Make<RegionsModel>(*rules_);
    badges_ = AddTo(Make<BadgesModel>(*this, *this, prefs, *support), *this);
    missions_ = Make<MissionsMetaModel>(context);
    afkRewards_ = Make<AfkRewardsModel>(context);
    pets_ = Make<PetsModel>(context);

    const Ptr<IVideoLoader> videoLoader = AddTo(videoLoaderFactory(*this), *this);
    cva_ = AddTo(Make<CvaMetaModel>(context, gameAnalytics, videoLoader, std::move(aggregator)), *this);

    // The clock may come back from the future at any moment. Recovery and the idle rewards then start afresh
    // from now, and the moved starts are saved. A start lies ahead only in a saved game from a clock that ran
    // ahead, or once the clock has gone back, so the starts are looked at in the first frame and whenever the
    // clock reads earlier than in the frame before.
    Observables::EveryUpdate().Subscribe(*this, [this, seen = std::optional<DateTime>()]() mutable {
        const DateTime now = rules_->timeContext->utcTime();
        const bool wentBack = !seen || now < *seen;
        seen = now;
        if (wentBack && rules_->CatchUpWithClock()) MetaContext{*rules_, *this}.Commit();
    });
}

const InitialRef* MetaModel::initialRef() const {
    return rules_->initialRef;
}

const Ptr<IReference>& MetaModel::reference() const {
    return rules_->reference;
}

const Ptr<ITimeContext>& MetaModel::timeContext() const {
    return rules_->timeContext;
}

void MetaModel::NotifyPurchaseReceived(const InventoryGiveReport& report, const EntityRef* source) {
    onPurchaseReceived_.OnNext({report, source});
    NotifyChanged();
}

}  // namespace Tav::Kel
