// View models with one member of every kind, and a fixture that knows them.
#pragma once

#include "binding/lists/selection_container.h"
#include "binding/tooltips/tooltip_service.h"
#include "services/resources/game_texture.h"
#include "support/binding/view_test.h"

namespace Tav::Testing {

using Texts = std::vector<std::string>;

// Idle comes first and so has the value 0, which a value-initialised Gait takes.
enum class Gait { Idle, Walk, Run };

/// Its template shows `label`, and selects it on a click.
struct RowViewModel : WithCompositeDisposable, ISelectable {
    explicit RowViewModel(std::string text) : label(std::move(text)) {}

    std::string label;
};

struct NoteViewModel : WithCompositeDisposable, ITooltipViewModel {
    std::string label = "note";
};

/// It has no template.
struct StrayViewModel : RowViewModel {
    StrayViewModel() : RowViewModel("stray") {}
};

struct SampleViewModel : WithCompositeDisposable {
    // Plain members send no notification when they change, in contrast to the reactive ones below,
    // so tests set them before the view is shown.
    bool plainFlag = true;
    int plainCount = 1234;
    std::string plainText = "plain";
    std::optional<std::string> noText;
    LocalizedStringId plainId = "hello";
    // ChangeEverything in the value bind tests hands this same object to `child`, so both then
    // share one row.
    Ptr<RowViewModel> plainChild = Make<RowViewModel>("only");
    float volume = 0;

    ReactiveProperty<bool> flag;
    ReactiveProperty<int> count;
    ReactiveProperty<int64_t> total{10};
    ReactiveProperty<float> share{0.5f};
    ReactiveProperty<std::string> text;
    ReactiveProperty<Color> tint{Color::red};
    ReactiveProperty<Gait> gait;
    ReactiveProperty<LocalizedStringId> id{"hello"};
    ReactiveProperty<Ptr<IGameTexture>> texture;
    ReactiveProperty<Ptr<RowViewModel>> child;
    Subject<> ping;
    Subject<Vector2> position;
    Subject<VFXParticleEvt> gained;
    // Built from `flag`, which must stay declared above it: members are initialised in declaration
    // order.
    ReactiveCommand<> command{flag};
    ReactiveCommand<Vector2> drag;
    SelectionCollectionModel<Ptr<RowViewModel>> rows;
    SelectionCollectionModel<LocalizedStringId> ids;
    ITooltipObserver tooltip;

    // Call log in order of arrival. Enter adds its bare argument, with no method name in front.
    Texts calls;
    std::function<void()> onRun;

    void Run();
    void Stop() { calls.push_back("Stop"); }
    void Enter(const std::string& entered) { calls.push_back(entered); }
    void Move(Vector2 delta);
    int Ask() const { return 0; }
};

class SampleViewTest : public ViewTest {
protected:
    SampleViewTest();
    void SetUp() override;

    // Binds whatever `sample` points to at the call, so a test that replaces it must do so before
    // showing the content.
    SceneNode& ShowSample(const std::string& content) { return ShowXml(sample, content); }

    Ptr<SampleViewModel> sample = Make<SampleViewModel>();
};

}  // namespace Tav::Testing
