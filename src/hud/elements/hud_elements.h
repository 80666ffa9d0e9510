// What a mission script can add to the HUD while the match runs, and then drive.
#pragma once

#include "binding/views/view.h"
#include "foundation/di/delegate.h"
#include "match/scripting/hud_contracts.h"
#include "runtime/math/color.h"
#include "runtime/reactive/reactive_collection.h"
#include "runtime/reactive/reactive_property.h"

namespace Tav {
class Animator;
class ILocalization;
class Slider;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class HUDElementPresenter : public WithCompositeDisposable, public virtual IHUDElementPresenter {
public:
    ReactiveProperty<bool> isVisible{true};

    Ptr<HUDElementPresenter> content() { return Share(this); }
    Observable<Unit> onDestroy() const override { return onDestroy_; }
    void SetVisible(bool value) override { isVisible.SetValue(value); }
    void Destroy() override { onDestroy_.OnNext(); }

private:
    Subject<> onDestroy_;
};

class BossHealthBarViewModelViewModel final : public HUDElementPresenter, public IHealthBarPresenter {
public:
    BossHealthBarViewModelViewModel();

    Observable<float> ratio;  ///< 0 to 1; 0 while the range is empty.
    ReactiveProperty<float> value;
    ReactiveProperty<float> minValue;
    ReactiveProperty<float> maxValue;
    ReactiveProperty<Color> color{Color::white};

    void SetValues(float newValue, float newMinValue, float newMaxValue) override;
};

class WavesCounterViewModel final : public HUDElementPresenter, public IWaveCounterPresenter {
public:
    explicit WavesCounterViewModel(Ptr<ILocalization> localization)
        : localization_(std::move(localization)) {}

    ReactiveProperty<int> count;
    ReactiveProperty<int> totalCount;
    ReactiveProperty<std::string> timeLeft;
    ReactiveProperty<bool> timerVisible;

    void SetWavesCount(int newCount, int newTotalCount) override;
    void SetTimerVisible(bool value) override { timerVisible.SetValue(value); }
    void SetTimer(float secondsLeft) override;

private:
    Ptr<ILocalization> localization_;
};

class WavesProgressBarViewModel final : public HUDElementPresenter, public IWavesProgressBarPresenter {
public:
    struct Wave : virtual Object {
        int index = 0;
        float time = 0;      ///< Its point on the bar.
        float timePrev = 0;  ///< That of the wave before; 0 for the first.
        bool isFirst = false;
        bool isLast = false;

        bool hasTimer() const { return time > 0; }
    };

    ReactiveProperty<float> value = AddTo(ReactiveProperty<float>(), *this);
    ReactiveProperty<float> maxValue = AddTo(ReactiveProperty<float>(), *this);
    ReactiveCollection<Ptr<Wave>> indicators;

    void SetValue(float newValue) override { value.SetValue(newValue); }
    void SetMaxValue(float newValue) override { maxValue.SetValue(newValue); }
    void SetIndicators(const std::vector<float>& values) override;
};

/// The indicators divide the bar in proportion to the gaps between the waves.
class WavesProgressBarView final : public View<WavesProgressBarViewModel> {
public:
    Handle<Slider> slider;
    Handle<Animator> animator;  ///< Its flag "isCompleted" is set when the bar is full.
    Handle<SceneNode> indicatorsParent;
    Handle<SceneNode> indicatorTemplate;  ///< With a view, a layout element, and an animator with that flag.

    void Bind(const Ptr<WavesProgressBarViewModel>& viewModel, ITypedBinder& typedBinder,
              CompositeDisposable& container) override;
};

// The kinds of element that the factories make.
using IBossHealthBarViewModel = BossHealthBarViewModelViewModel;
using IWavesCounterViewModel = WavesCounterViewModel;
using IWavesProgressBarViewModel = WavesProgressBarViewModel;

struct BossHealthBarViewModelFactory : Delegate<Ptr<IBossHealthBarViewModel>()> {
    using Delegate::Delegate;
};
struct WavesCounterViewModelFactory : Delegate<Ptr<IWavesCounterViewModel>()> {
    using Delegate::Delegate;
};
struct WavesProgressBarViewModelFactory : Delegate<Ptr<IWavesProgressBarViewModel>()> {
    using Delegate::Delegate;
};

void RegisterHudElements(TypeRegistry& types);

}  // namespace Tav::Kel
