/*
 * Works out what a damage booster adds and presents it in a dialog that closes on its second skip.
 * The arithmetic is done in integers, so a float percentage can't push the rounded result up or
 * down by one. The view model computes its texts once, when it is built, so the meta property must
 * already hold a model by then. The view feeds the animation's final event into the same command
 * that skips use.
 */
#include "meta_screens/shell_store_vehicles/cva_bonus_fanfare.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include "content/combat/vehicles.h"
#include "content/meta/config.h"
#include "rules/meta_models/inventory_models.h"
#include "runtime/base/arithmetic.h"
#include "runtime/base/format.h"
#include "runtime/math/mathf.h"
#include "runtime/reflection/type_registry.h"
#include "widgets/animation/animation_events.h"

namespace Tav::Kel {

namespace {

/// Rounds up; `divisor` is positive.
int64_t CeilDivide(int64_t value, int64_t divisor) {
    // Integer division truncates toward zero, which is already the ceiling for a negative value:
    // -7 / 2 gives -3, while 7 / 2 gives 3 and needs the extra 1.
    return value / divisor + (value % divisor > 0 ? 1 : 0);
}

/// ceil(damage × percent / 100), with nothing rounded before the ceiling: the percent is split into a whole
/// mantissa and a power of two. Beyond the range of int64_t it saturates.
int64_t CeilPercentOf(int damage, float percent) {
    // Infinity and NaN have no mantissa to split, so they take the floating-point route.
    if (!std::isfinite(percent)) return ToLong(std::ceil(damage * static_cast<double>(percent) / 100));
    constexpr int mantissaBits = std::numeric_limits<float>::digits;
    int exponent = 0;
    // For 150 percent frexp gives 0.5859375 and exponent 8, so the mantissa becomes 9830400 and
    // the exponent 8 - 24 = -16.
    const auto mantissa = static_cast<int64_t>(std::ldexp(std::frexp(percent, &exponent), mantissaBits));
    exponent -= mantissaBits;
    const int64_t scaled =
        damage * mantissa;  // Below 2^55 in magnitude, and percent = mantissa × 2^exponent.
    if (scaled == 0) return 0;
    if (exponent >= 0) {
        int64_t product = 0;
        // The exponent is tested first, because shifting 1 by 63 or more does not fit a signed
        // 64-bit value.
        if (exponent > 62 || __builtin_mul_overflow(scaled, int64_t{1} << exponent, &product)) {
            return scaled > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
        }
        return CeilDivide(product, 100);
    }
    // 100 × 2^55 exceeds any `scaled`, so a larger divisor leaves a fraction in (-1, 1).
    if (-exponent > 55) return scaled > 0 ? 1 : 0;
    // The shift is at most 55 here, and 100 × 2^55 still fits. Damage 33 at 150 percent gives
    // 324403200 / 6553600 = 49.5, rounded up to 50.
    return CeilDivide(scaled, int64_t{100} << -exponent);
}

}  // namespace

int BonusDamage(int damage, float damageBonus) {
    // Clamping first lets the narrowing cast below keep the value. For damage 33 and a bonus of
    // 150 the result is 50 - 33 = 17.
    const int64_t boosted =
        std::clamp<int64_t>(CeilPercentOf(damage, damageBonus), std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max());
    return WrapSub(static_cast<int32_t>(boosted), damage);
}

CvaBonusFanfareViewModel::CvaBonusFanfareViewModel(const MetaProperty& meta) {
    const IMetaModel& model = *meta.Value();
    const VehicleUpgradeRef& upgrade = Require(model.vehicles().GetVehicleUpgradeRef());
    const int bonus =
        BonusDamage(Mathf::CeilToInt(upgrade.uiDamage), Require(model.initialRef()->cvaConfig).damageBonus);
    damage = Observables::Return(Format("{0}<color=green> (+{1:####})", upgrade.uiDamage, bonus));
    healths = Observables::Return(ToText(upgrade.health));
    // Skip drops the first execution and Take ends the subscription after the second, so further
    // taps don't execute close again.
    onAnimationSkip.Skip(1).Take(1).Subscribe(*this, [this] { close.Execute(); });
}

void CvaBonusFanfareView::Bind(const Ptr<CvaBonusFanfareViewModel>& viewModel, ITypedBinder&,
                               CompositeDisposable& container) {
    // If the player has already skipped once, this event is the second execution and closes the
    // dialog.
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
