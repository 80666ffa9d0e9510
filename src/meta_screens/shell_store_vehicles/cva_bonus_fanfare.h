// Shows the selected vehicle's figures with the damage booster that a video has just switched on.
#pragma once

#include "binding/views/view.h"
#include "rules/meta_models/meta_model.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav {
class AnimationEventReciever;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

/// What the booster adds to a damage figure: ceil(damage × damageBonus / 100) − damage, exactly for every
/// float. `damageBonus` is in percent of the normal damage.
int BonusDamage(int damage, float damageBonus);

class CvaBonusFanfareViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    explicit CvaBonusFanfareViewModel(const MetaProperty& meta);

    ReactiveCommand<> onAnimationSkip;  ///< The second execution closes the dialog.
    Observable<std::string> damage;
    Observable<std::string> healths;
};

/// Counts the end of the entry animation as a skip, so that from then on one tap closes the dialog.
class CvaBonusFanfareView final : public View<CvaBonusFanfareViewModel> {
public:
    Handle<AnimationEventReciever> finalAnimatorEvents;
    std::string finalEventName = "finalState";

    void Bind(const Ptr<CvaBonusFanfareViewModel>& viewModel, ITypedBinder& typedBinder,
              CompositeDisposable& container) override;
};

void RegisterCvaBonusFanfare(TypeRegistry& types);

}  // namespace Tav::Kel
