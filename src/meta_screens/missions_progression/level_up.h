// Announces a new player level once, on the first screen that notices it.
#pragma once

#include "binding/lists/selection_collection.h"
#include "binding/views/view.h"
#include "rules/meta_models/meta_model.h"
#include "shell/meta_delegates.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav {
class Animation;
class AnimationEventReciever;
class EventAggregator;
class Slider;
class Text;
}  // namespace Tav

namespace Tav::Kel {

class ILocalClientPrefs;
class IRootViewModel;

/// Looks twice a second, until it is disposed. Any other level than the last announced one counts.
class MetaLevelUpHandler final : public WithCompositeDisposable {
public:
    static constexpr const char* PrefsId = "fanfare_level";

    /// The fanfare shows itself through `showLevelUp`, so the screen stack is not used here.
    MetaLevelUpHandler(Ptr<IMetaModel> meta, const Ptr<IRootViewModel>& root,
                       Ptr<ILocalClientPrefs> localPrefs, ShowLevelUpFanfare showLevelUp,
                       Ptr<EventAggregator> aggregator);

private:
    void Check();

    Ptr<IMetaModel> meta_;
    Ptr<ILocalClientPrefs> localPrefs_;
    ShowLevelUpFanfare showLevelUp_;
    Ptr<EventAggregator> aggregator_;
    int64_t lastShowedLevel_;
};

struct LevelUpControllerFactory : Delegate<Ptr<MetaLevelUpHandler>()> {
    using Delegate::Delegate;
};

/// What the present level has added to the health of a vehicle's class.
struct HpVisualData final : virtual Object {
    HpVisualData(const VehicleRef* vehicleRef, const IMetaModel& meta);

    std::string iconRarity;
    std::string iconClass;
    LocalizedStringId typeName;
    int prevHealth;
    int deltaHealth;
};

/// Shows the level before until either skip, and the new one from then on. Building it throws when a vehicle
/// has no upgrade for the level before.
class LevelUpFanfareViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    LevelUpFanfareViewModel(const MetaProperty& meta, const Ptr<IReference>& reference);

    ReadOnlyReactiveProperty<std::string> textLevel;
    ReadOnlyReactiveProperty<int64_t> count;
    ReadOnlyReactiveProperty<int64_t> totalCount;
    Observable<bool> visibleProgress;
    DisposableSelectionCollectionModel<Ptr<HpVisualData>> items;
    ReactiveCommand<> onAnimationSkip;  ///< The player's tap.
    ReactiveCommand<> skipAnimation;    ///< The end of the view's animation.
    Observable<std::string> damage;
    Observable<std::string> health;
};

/// Rolls the experience bar in `periodCount` ticks. A tap while it rolls jumps to the end; a later one
/// closes.
class LevelUpFanfareView final : public View<LevelUpFanfareViewModel> {
public:
    Handle<Slider> progressBar;
    float startDelay = 0;
    int periodCount = 0;
    Handle<Text> textField;
    Handle<Animation> animationTick;  ///< Played once for each tick.
    Handle<AnimationEventReciever> textAnimatorEvents;
    Handle<AnimationEventReciever> finalAnimatorEvents;
    std::string animationEventName = "changeCount";
    std::string finalEventName = "finalState";

    void Bind(const Ptr<LevelUpFanfareViewModel>& fanfare, ITypedBinder& binder,
              CompositeDisposable& container) override;

private:
    void ShowTick(int64_t total);
    void ShowFinalState(const LevelUpFanfareViewModel& fanfare);

    int ticks_ = 0;
};

void RegisterLevelUp(TypeRegistry& types);

}  // namespace Tav::Kel
