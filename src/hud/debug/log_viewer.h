// Debugging aids of the HUD, which no screen of the game shows: a log with categories, and the views of
// cheats.
#pragma once

#include "binding/lists/selection_collection.h"
#include "binding/views/view.h"
#include "runtime/reactive/reactive_property.h"

namespace Tav {
class Button;
class Slider;
class Text;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class ILoggerRecord : public virtual Object {
public:
    Observable<std::string> text;
};

class LoggerRecordViewModel final : public ILoggerRecord, public virtual IDisposable {
public:
    LoggerRecordViewModel(const std::string& recordText, std::function<void()> click);

    void OnClick() const;
    void Dispose() override {}

private:
    std::function<void()> click_;  ///< May be empty.
};

class LoggerCollectionViewModel final : public WithCompositeDisposable {
public:
    using Records = SelectionCollectionModel<Ptr<ILoggerRecord>>;

    Records logs = AddTo(Records(), *this);
    std::vector<Ptr<ILoggerRecord>> categories;

    /// Shows the records, and those added to them until the result is disposed.
    [[nodiscard]] Disposable SwitchToCategory(
        const ReadOnlyReactiveCollection<Ptr<ILoggerRecord>>& collection);
    /// Shows the categories again.
    void HistoryBack();
};

/// There is no kind of cheat control, so it hides both of its forms.
class CheatControllView final : public View<Object> {
public:
    Handle<Button> button;
    Handle<Text> buttonText;
    Handle<Slider> slider;
    Handle<Text> sliderText;
    Handle<SceneNode> rootButton;
    Handle<SceneNode> rootSlider;

    void Bind(const Ptr<Object>& viewModel, ITypedBinder& typedBinder,
              CompositeDisposable& container) override;
};

class CheatView final : public Component {};

void RegisterLogViewer(TypeRegistry& types);

}  // namespace Tav::Kel
