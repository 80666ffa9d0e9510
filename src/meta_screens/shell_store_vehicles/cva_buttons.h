// The offers of a rewarded video. Each has a template of its own, a button that fills the node it is put in.
// A video that is running goes on when its button is disposed.
#pragma once

#include "rules/meta_models/meta_model.h"
#include "services/localization/localized_string_id.h"
#include "shell/meta_delegates.h"

namespace Tav {
class ILocalization;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class ICvaButton : public virtual IDisposable {
public:
    Observable<int> cvaStatus;  ///< Each button says what its numbers mean.
    Observable<std::string> cvaButtonText;
    ReactiveCommand<> cvaActivate;

    // The button executes these itself.
    ReactiveCommand<> startWatch;
    ReactiveCommand<bool> endWatch;  ///< True when the video counted as watched.
};

enum class DoubleDamageStatus { Unavailable, Available, Active, DailyLimitReached };
using DoubleRewardStatus = DoubleDamageStatus;

class CvaButtonViewModel : public WithCompositeDisposable, public ICvaButton {
public:
    static constexpr const char* LID_DAILY_LIMIT_REACHED = "LID_DAILY_LIMIT_REACHED";

protected:
    CvaButtonViewModel(const MetaProperty& meta, const IAdsPlacements& placement);

    /// Makes `cvaActivate`.
    void EnableWhile(const Observable<bool>& condition);
    /// For a button that follows the video's status: its caption, and when it can be pressed.
    void FollowVideoStatus(const Ptr<ILocalization>& localization, LocalizedStringId availableCaption);
    DoubleDamageStatus VideoStatus() const;
    CvaMetaModel& cva() const { return meta_.Value()->cva(); }

    MetaProperty meta_;
    IAdsPlacements placement_;

private:
    virtual Task<bool> ShowVideo() = 0;
    Task<> Watch();
};

/// Extra damage in the next match; its status is a DoubleDamageStatus. While it lives, a premium player's
/// free boosts are spent as soon as the booster is off.
class CvaButtonDoubleDamageViewModel final : public CvaButtonViewModel {
public:
    CvaButtonDoubleDamageViewModel(const MetaProperty& meta, ShowCvaBonusFanfare showFanfare,
                                   const IAdsPlacements& placement, const Ptr<ILocalization>& localization,
                                   Ptr<PlayRules> rules);

private:
    Task<bool> ShowVideo() override;
    DoubleDamageStatus GetInternalStatus();

    Ptr<PlayRules> rules_;
};

/// The last mission's reward once more, and only once; its status is a DoubleRewardStatus. Observing the
/// status spends one of a premium player's free doublings.
class CvaButtonDoubleRewardViewModel final : public CvaButtonViewModel {
public:
    CvaButtonDoubleRewardViewModel(const MetaProperty& meta, const IAdsPlacements& placement,
                                   const Ptr<ILocalization>& localization, Ptr<PlayRules> rules);

private:
    Task<bool> ShowVideo() override;
    DoubleRewardStatus GetInternalStatus();

    Ptr<PlayRules> rules_;
    ReactiveProperty<bool> doubleRewardReceived_;
};

/// Grants nothing itself. Its status is a CvaStatus, and always 2 during premium time.
class CvaButtonDoubleAfkRewardViewModel final : public CvaButtonViewModel {
public:
    CvaButtonDoubleAfkRewardViewModel(const MetaProperty& meta, const IAdsPlacements& placement,
                                      const Ptr<ILocalization>& localization, Ptr<PlayRules> rules);

private:
    Task<bool> ShowVideo() override;
};

/// Its status is a CvaStatus.
class CvaButtonEnergyViewModel final : public CvaButtonViewModel {
public:
    CvaButtonEnergyViewModel(const MetaProperty& meta, const IAdsPlacements& placement,
                             const Ptr<ILocalization>& localization);

private:
    Task<bool> ShowVideo() override;
};

void RegisterCvaButtons(TypeRegistry& types);

}  // namespace Tav::Kel
