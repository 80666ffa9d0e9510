#include "meta_screens/shell_store_vehicles/cva_bonus_fanfare.h"

#include <cmath>
#include "content/combat/vehicles.h"
#include "content/meta/config.h"
#include "rules/meta_models/inventory_models.h"
#include "runtime/base/arithmetic.h"
#include "runtime/base/format.h"
#include "runtime/math/mathf.h"
#include "runtime/reflection/type_registry.h"
#include "widgets/animation/animation_events.h"

namespace Tav::Kel {

int BonusDamage(int damage, float damageBonus) {
    return WrapSub(ToInt(std::ceil(damage / 100.0 * damageBonus)), damage);
}

CvaBonusFanfareViewModel::CvaBonusFanfareViewModel(const MetaProperty& meta) {
    const IMetaModel& model = *meta.Value();
    const VehicleUpgradeRef& upgrade = Require(model.vehicles().GetVehicleUpgradeRef());
    const int bonus =
        BonusDamage(Mathf::CeilToInt(upgrade.uiDamage), Require(model.initialRef()->cvaConfig).damageBonus);
    damage = Observables::Return(Format("{0}<color=green> (+{1:####})", upgrade.uiDamage, bonus));
    healths = Observables::Return(ToText(upgrade.health));
    onAnimationSkip.Skip(1).Take(1).Subscribe(*this, [this] { close.Execute(); });
}

void CvaBonusFanfareView::Bind(const Ptr<CvaBonusFanfareViewModel>& viewModel, ITypedBinder&,
                               CompositeDisposable& container) {
    finalAnimatorEvents->ObserveAnimationEvent(finalEventName)
        .Subscribe(container, [skip = viewModel->onAnimationSkip] { skip.Execute(); });
}

void RegisterCvaBonusFanfare(TypeRegistry& types) {
    types.Class<CvaBonusFanfareViewModel, IRootDialogViewModel>("CvaBonusFanfareViewModel")
        .Member<&CvaBonusFanfareViewModel::onAnimationSkip>("onAnimationSkip")
        .Member<&CvaBonusFanfareViewModel::damage>("damage")
        .Member<&CvaBonusFanfareViewModel::healths>("healths");
    types.Class<CvaBonusFanfareView, ViewBase>("CvaBonusFanfareView")
        .Member<&CvaBonusFanfareView::finalAnimatorEvents>("finalAnimatorEvents")
        .Member<&CvaBonusFanfareView::finalEventName>("finalEventName");
}

}  // namespace Tav::Kel
