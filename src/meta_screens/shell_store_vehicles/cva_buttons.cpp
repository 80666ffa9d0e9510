/*
 * Drives the buttons that offer a reward for watching a video. A press on cvaActivate runs Watch,
 * which executes startWatch, awaits the button's own ShowVideo and reports the outcome through
 * endWatch. The energy and AFK buttons take their status straight from the video placement. The
 * double damage and double reward buttons first look for a reward already in force or a free use,
 * and evaluating their status can spend that free use. How often and in what order the status is
 * evaluated therefore matters in those two.
 */
#include "meta_screens/shell_store_vehicles/cva_buttons.h"

#include "content/meta/config.h"
#include "rules/meta_models/bonus_models.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"
#include "shell/menu_streams.h"

namespace Tav::Kel {
namespace {

constexpr const char* LID_DOUBLE_DAMAGE = "LID_DOUBLE_DAMAGE";
constexpr const char* LID_DOUBLE_REWARD = "LID_DOUBLE_REWARD";
constexpr const char* LID_REWARD_DOUBLED = "LID_REWARD_DOUBLED";
constexpr const char* LID_DOUBLE_AFK_REWARD = "LID_DOUBLE_AFK_REWARD";
constexpr const char* LID_CVA_ENERGY = "LID_CVA_ENERGY";

using Status = DoubleDamageStatus;

bool IsAvailable(Status status) {
    return status == Status::Available;
}

}  // namespace

CvaButtonViewModel::CvaButtonViewModel(const MetaProperty& meta, const IAdsPlacements& placement)
    : meta_(meta), placement_(placement) {}

// The command must be assigned before the subscription, which attaches to whatever cvaActivate
// holds at that moment. The task is started without being awaited, so its outcome reaches others
// only through endWatch.
void CvaButtonViewModel::EnableWhile(const Observable<bool>& condition) {
    cvaActivate = AddTo(condition.ToReactiveCommand(), *this);
    cvaActivate.Subscribe(*this, [this] { Watch().Forget(); });
}

void CvaButtonViewModel::FollowVideoStatus(const Ptr<ILocalization>& localization,
                                           LocalizedStringId availableCaption) {
    const Observable<CvaStatus> status = meta_.Select([this] { return cva().GetStatus(placement_); });
    cvaStatus = status.Cast<int>();
    // Every status other than Available gets the daily limit caption, Unavailable included.
    // DistinctUntilChanged keeps the text from being looked up again while the status stays the
    // same.
    cvaButtonText = status.DistinctUntilChanged().Select([localization, availableCaption](CvaStatus current) {
        return GetStringSafe(*localization,
                             current == CvaStatus::Available ? availableCaption : LID_DAILY_LIMIT_REACHED);
    });
    EnableWhile(status.Select([](CvaStatus current) { return current == CvaStatus::Available; }));
}

// Translates case by case, since the result type also has Active, which a video's status lacks. A
// cast would depend on how the two enums are numbered.
Status CvaButtonViewModel::VideoStatus() const {
    switch (cva().GetStatus(placement_)) {
        case CvaStatus::Unavailable: return Status::Unavailable;
        case CvaStatus::Available: return Status::Available;
        case CvaStatus::DailyLimitReached: return Status::DailyLimitReached;
    }
    throw ArgumentOutOfRangeException("Unknown video status");
}

// endWatch also executes with false when the video did not count, so a subscriber that grants or
// shows something has to check the flag.
Task<> CvaButtonViewModel::Watch() {
    startWatch.Execute();
    const bool watched = co_await ShowVideo();
    endWatch.Execute(watched);
}

CvaButtonDoubleDamageViewModel::CvaButtonDoubleDamageViewModel(const MetaProperty& meta,
                                                               ShowCvaBonusFanfare showFanfare,
                                                               const IAdsPlacements& placement,
                                                               const Ptr<ILocalization>& localization,
                                                               Ptr<PlayRules> rules)
    : CvaButtonViewModel(meta, placement), rules_(std::move(rules)) {
    // damageBonus is a percentage of normal damage, so 150 is offered as 50 extra. The offer is
    // formatted once and keeps this number for the button's life.
    const float bonusPercent = Require(meta.Value()->initialRef()->cvaConfig).damageBonus - 100;
    const std::string offer = Format(localization->GetString(LID_DOUBLE_DAMAGE), bonusPercent);

    // The property evaluates the status once per change and shares the result. GetInternalStatus
    // can spend a boost, so the number, the caption and the command must not each run it for
    // themselves.
    const auto status = AddTo(
        meta.Select([this] { return GetInternalStatus(); }).ToSequentialReadOnlyReactiveProperty(), *this);
    cvaStatus = status.Cast<int>();
    cvaButtonText = status.DistinctUntilChanged().Select([localization, offer](Status current) {
        return IsAvailable(current) || current == Status::Active
                   ? offer
                   : localization->GetString(LID_DAILY_LIMIT_REACHED);
    });
    EnableWhile(status.Select(&IsAvailable));
    endWatch.Subscribe(*this, [showFanfare](bool watched) {
        if (watched) showFanfare({}).Forget();
    });
}

Task<bool> CvaButtonDoubleDamageViewModel::ShowVideo() {
    return cva().ShowCvaForDoubleDamage(placement_);
}

// The active check comes first, so that no free boost is spent while the booster is on. With two
// boosts left and the booster off, one is spent and the other waits. Only when none is left does
// the video's status decide.
Status CvaButtonDoubleDamageViewModel::GetInternalStatus() {
    if (cva().IsActiveExtraDamage()) return Status::Active;

    GameMode& mode = *rules_->gameState.mode;
    const DateTime now = rules_->timeContext->utcTime();
    if (mode.BoostsAvailable(now) <= 0) return VideoStatus();

    // Spent before the grant, because the grant is what saves the change.
    mode.ConsumeDamageBoost(now);
    cva().GiveExtraDamage();  // Saves both changes, and comes back here through its signal.
    return Status::Active;
}

CvaButtonDoubleRewardViewModel::CvaButtonDoubleRewardViewModel(const MetaProperty& meta,
                                                               const IAdsPlacements& placement,
                                                               const Ptr<ILocalization>& localization,
                                                               Ptr<PlayRules> rules)
    : CvaButtonViewModel(meta, placement), rules_(std::move(rules)) {
    // Unlike in the double damage button, each subscriber to the status runs this evaluation
    // itself. That spends no second doubling, because doubleRewardReceived_ is set by the first
    // one that does and later runs return early.
    const auto evaluate = [this] { return GetInternalStatus(); };
    const Observable<Status> afterVideo = endWatch.Select(evaluate);
    // The end of a video triggers an evaluation of its own, so the status moves on without waiting
    // for the meta stream.
    const Observable<Status> status = meta.Select(evaluate).Merge(afterVideo);
    cvaStatus = status.Cast<int>();
    cvaButtonText = status.DistinctUntilChanged().Select([localization](Status current) {
        if (current == Status::Active) return localization->GetString(LID_REWARD_DOUBLED);
        return localization->GetString(IsAvailable(current) ? LID_DOUBLE_REWARD : LID_DAILY_LIMIT_REACHED);
    });
    // The first condition is true until a video ends, then follows the status evaluated at that
    // point. The second shuts the button for good once the reward has been doubled, by a video or
    // by a free use.
    EnableWhile(And(afterVideo.Select(&IsAvailable).StartWith(true),
                    doubleRewardReceived_.Select(std::logical_not<bool>())));
}

Task<bool> CvaButtonDoubleRewardViewModel::ShowVideo() {
    const bool watched = co_await cva().ShowCvaForDoubleReward(placement_);
    // Set before returning, because Watch executes endWatch next and the evaluation it triggers
    // must already find the reward received.
    if (watched) doubleRewardReceived_.SetValue(true);
    co_return watched;
}

Status CvaButtonDoubleRewardViewModel::GetInternalStatus() {
    if (doubleRewardReceived_.Value()) return Status::Active;

    GameMode& mode = *rules_->gameState.mode;
    const DateTime now = rules_->timeContext->utcTime();
    if (mode.DoubleRewardsAvailable(now) <= 0) return VideoStatus();

    mode.ConsumeDoubleReward(now);
    // Set before the grant, so that an evaluation set off by GiveLastReward returns Active at the
    // top and does not spend another doubling.
    doubleRewardReceived_.SetValue(true);
    cva().GiveLastReward();
    return Status::Active;
}

CvaButtonDoubleAfkRewardViewModel::CvaButtonDoubleAfkRewardViewModel(const MetaProperty& meta,
                                                                     const IAdsPlacements& placement,
                                                                     const Ptr<ILocalization>& localization,
                                                                     Ptr<PlayRules> rules)
    : CvaButtonViewModel(meta, placement) {
    // Has to run first, as it assigns the cvaStatus that the next statement wraps. The caption and
    // the command keep following the video during premium time, since only the number is replaced.
    FollowVideoStatus(localization, LID_DOUBLE_AFK_REWARD);
    cvaStatus = cvaStatus.Select(
        [rules](int videoStatus) { return rules->persistent.isPremiumActiveNow() ? 2 : videoStatus; });
}

Task<bool> CvaButtonDoubleAfkRewardViewModel::ShowVideo() {
    return cva().ShowCva(placement_);
}

CvaButtonEnergyViewModel::CvaButtonEnergyViewModel(const MetaProperty& meta, const IAdsPlacements& placement,
                                                   const Ptr<ILocalization>& localization)
    : CvaButtonViewModel(meta, placement) {
    FollowVideoStatus(localization, LID_CVA_ENERGY);
}

Task<bool> CvaButtonEnergyViewModel::ShowVideo() {
    return cva().ShowCvaForEnergy(placement_);
}

void RegisterCvaButtons(TypeRegistry& types) {
    // The members are registered once on the interface, and the concrete buttons add none of their
    // own.
    types.Class<ICvaButton>("ICvaButton")
        .Member<&ICvaButton::cvaStatus>("cvaStatus")
        .Member<&ICvaButton::cvaButtonText>("cvaButtonText")
        .Member<&ICvaButton::cvaActivate>("cvaActivate")
        .Member<&ICvaButton::startWatch>("startWatch")
        .Member<&ICvaButton::endWatch>("endWatch");
    types.Class<CvaButtonDoubleDamageViewModel, ICvaButton>("CvaButtonDoubleDamageViewModel");
    types.Class<CvaButtonDoubleRewardViewModel, ICvaButton>("CvaButtonDoubleRewardViewModel");
    types.Class<CvaButtonDoubleAfkRewardViewModel, ICvaButton>("CvaButtonDoubleAfkRewardViewModel");
    types.Class<CvaButtonEnergyViewModel, ICvaButton>("CvaButtonEnergyViewModel");
}

}  // namespace Tav::Kel
