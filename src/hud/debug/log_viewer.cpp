/*
 * One list, `logs`, serves two levels of the log: the categories, or the records of one category.
 * Switching to a category refills the list and then follows its additions, while going back
 * refills it with the categories. The registration at the end makes members and methods available
 * under their names.
 */
#include "hud/debug/log_viewer.h"

#include "engine/canvas/widgets/selectable.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/canvas/widgets/text.h"
#include "runtime/reflection/facets.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

LoggerRecordViewModel::LoggerRecordViewModel(const std::string& recordText, std::function<void()> click)
    : click_(std::move(click)) {
    // Assigned in the body because `text` belongs to the base class and cannot stand in the
    // initializer list.
    text = ReactiveProperty<std::string>(recordText);
}

void LoggerRecordViewModel::OnClick() const {
    if (click_) click_();
}

Disposable LoggerCollectionViewModel::SwitchToCategory(
    const ReadOnlyReactiveCollection<Ptr<ILoggerRecord>>& collection) {
    logs.Clear();
    for (const Ptr<ILoggerRecord>& record : collection) logs.Add(record);
    // Only additions are followed; removals from the collection do not reach the list. The caller
    // must dispose the result before switching again or going back, or the old category keeps
    // adding its records to the new contents.
    return collection.ObserveAdd().Subscribe(
        [shown = logs](const CollectionAddEvent<Ptr<ILoggerRecord>>& added) { shown.Add(added.value); });
}

void LoggerCollectionViewModel::HistoryBack() {
    logs.Clear();
    for (const Ptr<ILoggerRecord>& category : categories) logs.Add(category);
}

void CheatControllView::Bind(const Ptr<Object>&, ITypedBinder&, CompositeDisposable&) {
    rootButton->SetActive(false);
    rootSlider->SetActive(false);
}

void RegisterLogViewer(TypeRegistry& types) {
    types.Class<LoggerRecordViewModel>("LoggerRecordViewModel")
        .Member<&LoggerRecordViewModel::text>("text")
        .Method<&LoggerRecordViewModel::OnClick>("OnClick");
    types.Class<LoggerCollectionViewModel>("LoggerCollectionViewModel")
        .Member<&LoggerCollectionViewModel::logs>("logs")
        .Method<&LoggerCollectionViewModel::HistoryBack>("HistoryBack");
    types.Class<CheatControllView, ViewBase>("CheatControllView")
        .Member<&CheatControllView::button>("button")
        .Member<&CheatControllView::buttonText>("buttonText")
        .Member<&CheatControllView::slider>("slider")
        .Member<&CheatControllView::sliderText>("sliderText")
        .Member<&CheatControllView::rootButton>("rootButton")
        .Member<&CheatControllView::rootSlider>("rootSlider");
    types.Class<CheatView, Component>("CheatView");
}

}  // namespace Tav::Kel
