// One region of the campaign: its reward stations, and the button that starts a run through it. A dialog.
#pragma once

#include "meta_screens/missions_progression/path_node.h"
#include "meta_screens/shell_store_vehicles/currency_bar.h"
#include "meta_screens/shell_store_vehicles/item_view_model.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav {
class GameAnalytics;
}

namespace Tav::Kel {

class ICvaButton;
class PlayRules;

/// `onClick` claims the rewards, and does nothing unless `isUnlocked`.
class MilestoneItemViewModel final : public PathNodeViewModel {
public:
    MilestoneItemViewModel(const RegionRef* region, const RegionMilestoneRef* milestone,
                           const RegionMilestoneRef* lastMilestone, const MetaProperty& metaModel,
                           const IMetaTutorialController& tutorialController,
                           const IMetaTutorialModel& tutorialModel,
                           const Ptr<IItemViewModelFactory>& itemFactory);

    const RegionMilestoneRef* milestoneRef;
    Observable<bool> isClaimed;
    Observable<bool> isUnlocked;  ///< Reached, and not yet claimed.
    ItemList rewards;
};

class MilestoneViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    /// Takes over `offer`. `startRun` is called once the region's price has been paid.
    MilestoneViewModel(std::function<void()> back, const BattleModeRef* mode, const MetaProperty& metaModel,
                       const Ptr<IMetaTutorialModel>& tutorialModel,
                       const Ptr<IMetaTutorialController>& tutorialController,
                       const Ptr<GameAnalytics>& gameAnalytics, const Ptr<IItemViewModelFactory>& itemFactory,
                       std::function<void()> startRun, const Ptr<ICvaButton>& offer,
                       ShowBuyEnergy showBuyEnergy, const CurrencyBarViewModelFactory& currencyBarFactory,
                       const Ptr<ILocalization>& localization, const Ptr<PlayRules>& rules);

    /// The selection starts on the next milestone to reach, or else on the first.
    ISelectionCollectionModel<Ptr<MilestoneItemViewModel>> elements;
    Observable<int> scrollToIndex;
    Observable<std::string> region;
    Observable<std::string> stage;  ///< How many of the region's stages have been completed.
    Observable<std::string> title;
    /// Pays and starts, or opens the energy shop.
    ReactiveCommand<> play;
    ItemList startPrice;
    Observable<Ptr<ICvaButton>> cvaButton;
    Ptr<ICurrencyBarViewModel> currencyBar;
    // One event for each rise.
    Observable<VFXParticleEvt> emitSc;
    Observable<VFXParticleEvt> emitHc;
    Observable<VFXParticleEvt> emitScrap;
    Observable<VFXParticleEvt> emitEnergy;
    Observable<VFXParticleEvt> emitVfxExp;
    Observable<bool> playArrowEnabled;
};

void RegisterMilestonesScreen(TypeRegistry& types);

}  // namespace Tav::Kel
