// The screen of battle modes, and the list of one trial mode's missions. Both are background screens.
#pragma once

#include "binding/lists/selection_collection.h"
#include "binding/views/view.h"
#include "rules/meta_models/meta_model.h"
#include "shell/meta_delegates.h"

namespace Tav {
class GameAnalytics;
class ILocalization;
class IReference;
}  // namespace Tav

namespace Tav::Kel {

class ICurrencyBarViewModel;
class IMetaTutorialController;
class IMetaTutorialModel;
class IRootViewModel;
class PlayRules;
struct CurrencyBarViewModelFactory;

/// The number of stages that a region is shown to have, whatever its record says.
constexpr int StagesPerRegion = 40;

/// The place of a campaign mission in a region: 1 for its first, and 0 or less before that.
int StageInRegion(const RegionRef& region, int missionIndex);

/// How many stages of the region the saved game holds as cleared: its furthest stage, from 0 to all of them.
int BestStageInRegion(const RegionRef& region, const MissionsMetaModel& missions);

/// Where a campaign mission lies: its region, and its stage there, counted from 1.
struct RegionStage {
    const RegionRef* region = nullptr;
    int stage = 0;
};

/// Throws when no region holds a campaign mission of that index.
RegionStage FindRegionStage(const IReference& reference, int missionIndex);

using BattleModeAction = std::function<void(const BattleModeRef*)>;

class BattleSelectionItemViewModel final : public WithCompositeDisposable {
public:
    BattleSelectionItemViewModel(BattleModeAction goTo, const BattleModeRef* mode, const MetaProperty& model,
                                 const Ptr<ILocalization>& localization,
                                 const Ptr<IMetaTutorialModel>& tutorialModel,
                                 const Ptr<IMetaTutorialController>& tutorialController,
                                 const Ptr<GameAnalytics>& gameAnalytics, const Ptr<PlayRules>& rules);

    std::string templateName;  ///< Bound as "template".
    Observable<std::string> title;
    /// The campaign's progress, or what unlocks a trial.
    Observable<std::string> header;
    Observable<bool> locked;
    Observable<bool> doubleRewards;
    Observable<bool> playArrowEnabled;
    ReactiveCommand<> click;
};

/// Shows a mode in the template that its record names.
class BattleSelectionItemView final : public View<BattleSelectionItemViewModel> {
public:
    Handle<Transform> parent;

    void Bind(const Ptr<BattleSelectionItemViewModel>& item, ITypedBinder& binder,
              CompositeDisposable& container) override;
};

/// The back key leaves it too, unless a dialog is open.
class BattleSelectionViewModel final : public WithCompositeDisposable {
public:
    BattleSelectionViewModel(const MetaProperty& metaModel, std::function<void()> goBack,
                             BattleModeAction showModes, Ptr<ILocalization> localization,
                             Ptr<IMetaTutorialModel> tutorialModel,
                             Ptr<IMetaTutorialController> tutorialController,
                             Ptr<GameAnalytics> gameAnalytics, Ptr<PlayRules> rules,
                             Ptr<IRootViewModel> root);

    ReactiveCommand<> back;
    DisposableSelectionCollectionModel<Ptr<BattleSelectionItemViewModel>> items;
};

class ITrialItemViewModel : public virtual IDisposable {};

struct TrialItemFactory : Delegate<Ptr<ITrialItemViewModel>(const IMissionMetaModel&)> {
    using Delegate::Delegate;
};

class TrialsItemViewModel final : public WithCompositeDisposable, public ITrialItemViewModel {
public:
    TrialsItemViewModel(const IMissionMetaModel& mission, const MetaProperty& metaModel,
                        ShowMissionDescription showMissionDescription, const Ptr<ILocalization>& localization,
                        const Ptr<IMetaTutorialModel>& tutorialModel,
                        const Ptr<IMetaTutorialController>& tutorialController);

    /// Up to and including the next one to play.
    Observable<bool> unlocked;
    Observable<std::string> title;
    Observable<std::string> icon;
    ReactiveCommand<> click;
    Observable<bool> arrowEnabled;
};

class TrialsViewModel final : public WithCompositeDisposable {
public:
    TrialsViewModel(const MetaProperty& metaModel, ShowBattleScreen showBattleScreen, MissionType type,
                    const TrialItemFactory& itemFactory, const Ptr<IMetaTutorialModel>& tutorialModel,
                    const Ptr<GameAnalytics>& gameAnalytics,
                    const CurrencyBarViewModelFactory& currencyBarFactory, const Ptr<PlayRules>& rules);

    Observable<LocalizedStringId> title;  ///< Silent for the campaign.
    DisposableSelectionCollectionModel<Ptr<ITrialItemViewModel>> items;
    Ptr<ICurrencyBarViewModel> currencyBar;
    ReactiveCommand<> close;
};

void RegisterBattleSelection(TypeRegistry& types);

}  // namespace Tav::Kel
