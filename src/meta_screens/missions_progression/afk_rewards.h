// The rewards that pile up while the player is away: the home screen's button, and the dialog that collects
// them. Both refresh every second.
#pragma once

#include "binding/lists/selection_collection.h"
#include "rules/meta_models/meta_model.h"
#include "shell/item_view_model_contracts.h"
#include "shell/meta_delegates.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav {
class ILocalization;
}

namespace Tav::Kel {

class ICvaButton;
class PlayRules;

class AfkRewardHomeButton final : public WithCompositeDisposable {
public:
    AfkRewardHomeButton(const MetaProperty& metaModel, ShowAfkRewards show);

    Observable<bool> visibleBadge;
    Observable<float> afkTimer;  ///< 0 to 1: how full the storages are.
    ReactiveCommand<> showAfkRewards;
};

class IAfkRewardViewModel : public virtual IDisposable {};

/// The rate of one reward: `count` for each `intervalStr`.
class AfkRewardViewModel final : public WithCompositeDisposable, public IAfkRewardViewModel {
public:
    AfkRewardViewModel(const AfkRewardRef* rewardRef, const Ptr<IItemViewModelFactory>& itemFactory,
                       const Ptr<ILocalization>& localization);

    Ptr<IItemViewModel> item;
    int64_t count;
    std::string intervalStr;  ///< The name of the interval's largest unit.
};

struct AfkRewardViewModelFactory : Delegate<Ptr<IAfkRewardViewModel>(const AfkRewardRef*)> {
    using Delegate::Delegate;
};

class IAfkRewardsViewModel : public virtual IDisposable {
public:
    Observable<bool> hasRewards;
    Observable<Unit> onCollected;
};

struct AfkRewardsViewModelFactory : Delegate<Ptr<IAfkRewardsViewModel>()> {
    using Delegate::Delegate;
};

/// `collect` doubles in premium time. The end of the video collects too, doubled only if it was watched.
class AfkRewardsViewModel final : public WithCompositeDisposable, public IAfkRewardsViewModel {
public:
    AfkRewardsViewModel(const MetaProperty& meta, const AfkRewardViewModelFactory& rewardFactory,
                        const Ptr<IItemViewModelFactory>& itemFactory,
                        const std::function<Ptr<ICvaButton>()>& cvaButtonFactory,
                        const Ptr<PlayRules>& rules);

    DisposableSelectionCollectionModel<Ptr<IAfkRewardViewModel>> timers;
    DisposableSelectionCollectionModel<Ptr<IItemViewModel>> rewards;
    ReactiveCommand<> collect;
    Observable<std::string> timePassedStr;
    Ptr<ICvaButton> cvaButton;
};

/// Closes on each collection.
class AfkRewardsDialogViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    explicit AfkRewardsDialogViewModel(const AfkRewardsViewModelFactory& afkRewardsFactory);

    Ptr<IAfkRewardsViewModel> content;
    Observable<bool> canCollect;
};

void RegisterAfkRewards(TypeRegistry& types);

}  // namespace Tav::Kel
