/*
 * Carries values set by a mission into reactive properties, and from there to the bars, labels and
 * wave marks on screen. The setters only store or convert; derived values such as the boss ratio
 * and the slider's position follow by subscription. For the waves, the view model rebuilds its
 * list of marks, and the view makes a scene node for each mark and ties the node's life to that
 * mark's view. The registration at the end names the members for reflection.
 */
#include "hud/elements/hud_elements.h"

#include "binding/binder/typed_binder.h"
#include "engine/animation/animator.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/widgets/slider.h"
#include "match_views/templates.h"
#include "rules/client/text_format_utils.h"
#include "runtime/reflection/facets.h"
#include "runtime/reflection/type_registry.h"
#include "widgets/selection/selection_pipelines.h"

namespace Tav::Kel {
namespace {

using Wave = WavesProgressBarViewModel::Wave;

constexpr AnimatorId kIsCompleted = "isCompleted";

// A whole of zero gives 0 instead of a division by zero. The result is not clamped: 3 of 2 gives
// 1.5.
float ShareOf(float part, float whole) {
    return whole != 0 ? part / whole : 0;
}

}  // namespace

// Built in the body because `ratio` is declared before the three properties, and an initializer
// would use them before they are constructed. A value of 30 between 10 and 50 gives 20 / 40 = 0.5.
BossHealthBarViewModelViewModel::BossHealthBarViewModelViewModel() {
    ratio = Observables::CombineLatest(value, minValue, maxValue, [](float now, float least, float most) {
        return Mathf::Clamp01(ShareOf(now - least, most - least));
    });
}

// The ratio follows each property on its own, so it can pass through intermediate values until the
// last of the three is written.
void BossHealthBarViewModelViewModel::SetValues(float newValue, float newMinValue, float newMaxValue) {
    value.SetValue(newValue);
    minValue.SetValue(newMinValue);
    maxValue.SetValue(newMaxValue);
}

void WavesCounterViewModel::SetWavesCount(int newCount, int newTotalCount) {
    count.SetValue(newCount);
    totalCount.SetValue(newTotalCount);
}

// Sets the text alone. Whether the timer is seen is decided separately, through `SetTimerVisible`.
void WavesCounterViewModel::SetTimer(float secondsLeft) {
    timeLeft.SetValue(
        TextFormatUtils::FormatTimeLeftString(TimeSpan::FromSeconds(secondsLeft), *localization_));
}

// Replaces the earlier marks, and an empty list leaves none. Times are expected in ascending
// order, as the view uses the gaps for widths. For 10, 25 and 40 the previous times are 0, 10 and
// 25. A single wave is both first and last.
void WavesProgressBarViewModel::SetIndicators(const std::vector<float>& values) {
    indicators.Clear();
    for (size_t i = 0; i < values.size(); ++i) {
        const auto wave = Make<Wave>();
        wave->index = static_cast<int>(i);
        wave->time = values[i];
        wave->timePrev = i > 0 ? values[i - 1] : 0;
        wave->isFirst = i == 0;
        wave->isLast = i + 1 == values.size();
        // Added once it is filled in, because the view reads the times while it builds the mark.
        indicators.Add(wave);
    }
}

void WavesProgressBarView::Bind(const Ptr<WavesProgressBarViewModel>& viewModel, ITypedBinder& typedBinder,
                                CompositeDisposable& container) {
    const ReactiveProperty<float> value = viewModel->value;
    typedBinder.BindSliderValueToObservableFloat(value.CombineLatest(viewModel->maxValue, ShareOf), slider,
                                                 container);
    value.CombineLatest(viewModel->maxValue, std::greater_equal<float>())
        .Subscribe(container, [bar = animator](bool isFull) { bar->SetBool(kIsCompleted, isFull); });

    // Captures `this` and the binder by reference, so both must outlive the collection built from
    // it below.
    const auto showIndicator = [this, value, &typedBinder](const Ptr<Wave>& wave) {
        SceneNode& node = Instantiate(*indicatorTemplate, indicatorsParent);
        const Ptr<ISceneNodeView> view = typedBinder.CreateFromExisting(wave, &node);
        // For waves at 10, 25 and 40 the widths relate as 10 : 15 : 15, so the pieces end at 25%,
        // 62.5% and 100%. They line up with the slider when the bar's maximum equals the last
        // wave's time.
        RequireComponent<LayoutElement>(node).SetFlexibleWidth(wave->time - wave->timePrev);
        // Held by the mark's own view, so it ends with that mark and not with the whole bar. The
        // flag is also cleared again if the value falls below the wave's time.
        value.Subscribe(view->binds(),
                        [time = wave->time, mark = Handle<Animator>(&RequireComponent<Animator>(node))](
                            float now) { mark->SetBool(kIsCompleted, now >= time); });
        // The node was instantiated here, so disposing the view's binds has to destroy it.
        // Otherwise it would stay under the parent.
        view->binds().Add([indicator = Handle<SceneNode>(&node)] { Tav::Destroy(indicator); });
        return view;
    };
    AddTo(ToDisposableSelectionCollection(viewModel->indicators, showIndicator), container);
}

void RegisterHudElements(TypeRegistry& types) {
    types.Class<HUDElementPresenter, IHUDElementPresenter>("HUDElementPresenter")
        .Member<&HUDElementPresenter::isVisible>("isVisible")
        .Property<&HUDElementPresenter::content>("content");
    using BossBar = BossHealthBarViewModelViewModel;
    types.Class<BossBar, HUDElementPresenter, IHealthBarPresenter>("BossHealthBarViewModelViewModel")
        .Member<&BossBar::ratio>("ratio")
        .Member<&BossBar::value>("value")
        .Member<&BossBar::minValue>("minValue")
        .Member<&BossBar::maxValue>("maxValue")
        .Member<&BossBar::color>("color");
    types.Class<WavesCounterViewModel, HUDElementPresenter, IWaveCounterPresenter>("WavesCounterViewModel")
        .Member<&WavesCounterViewModel::count>("count")
        .Member<&WavesCounterViewModel::totalCount>("totalCount")
        .Member<&WavesCounterViewModel::timeLeft>("timeLeft")
        .Member<&WavesCounterViewModel::timerVisible>("timerVisible");
    // `indicators` is not registered, as the view reads it directly in `Bind`.
    types
        .Class<WavesProgressBarViewModel, HUDElementPresenter, IWavesProgressBarPresenter>(
            "WavesProgressBarViewModel")
        .Member<&WavesProgressBarViewModel::value>("value")
        .Member<&WavesProgressBarViewModel::maxValue>("maxValue");
    types.Class<Wave>("Wave")
        .Member<&Wave::index>("index")
        .Member<&Wave::time>("time")
        .Member<&Wave::timePrev>("timePrev")
        .Member<&Wave::isFirst>("isFirst")
        .Member<&Wave::isLast>("isLast")
        .Property<&Wave::hasTimer>("hasTimer");
    types.Class<WavesProgressBarView, ViewBase>("WavesProgressBarView")
        .Member<&WavesProgressBarView::slider>("slider")
        .Member<&WavesProgressBarView::animator>("animator")
        .Member<&WavesProgressBarView::indicatorsParent>("indicatorsParent")
        .Member<&WavesProgressBarView::indicatorTemplate>("indicatorTemplate");
}

}  // namespace Tav::Kel
