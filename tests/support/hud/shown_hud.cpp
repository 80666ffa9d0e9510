/*
 * Builds the HUD's view model and presenter over the match held by a `ShownMatch`. The constructor
 * first makes an offline controller and the shared `HUDModel`, then packs both, with the clock and
 * the factories for the widget view models, into one services record for `HUDViewModel`. The
 * presenter comes last, as it takes the view model. Some factories keep references into the
 * `ShownMatch` or to this object, so neither may go while they can still run.
 */
#include "support/hud/shown_hud.h"

#include "content/combat/hud_config.h"
#include "engine/graphics/camera.h"
#include "hud/hud_types.h"
#include "match/runtime/gameplay_results.h"
#include "match_views/camera/gameplay_camera_view.h"
#include "rules/rules_types.h"
#include "runtime/reflection/type_registry.h"
#include "shell/shell_types.h"
#include "simulation/world/clock.h"
#include "widgets/widget_types.h"

namespace Tav::Kel {
namespace {

class TestMatchClock final : public IClock {
public:
    // Reads the match's own millisecond counter at each call, so HUD time moves with the
    // simulation and not with the machine. Only a reference to the match is kept.
    explicit TestMatchClock(const TestMatch& match) : match_(match) {}
    int32_t currentTimeMS() const override { return match_.clockMS; }

private:
    const TestMatch& match_;
};

}  // namespace

void ShownHud::RegisterTypes() {
    ShownMatch::RegisterTypes();
    for (const auto registerLayer :
         {RegisterRulesTypes, RegisterWidgetTypes, RegisterShellTypes, RegisterHudTypes}) {
        registerLayer(TypeRegistry::Global());
    }
}

ShownHud::ShownHud(ShownMatch& shown, const Ptr<ILocalization>& localization, const MissionRef* mission) {
    const ReadOnlyWorldProperty world = shown.world;
    const Handle<Camera> camera = shown.cameraView->cameraMain();
    // This is a record in the match's reference data, and three factories below keep it by
    // reference.
    const HUDConfigRef& config = *shown.match.Get<HUDConfigRef>("id_hudconfig_main");
    const Ptr<IReference> reference = shown.match.setup.reference;
    const auto clock = Make<TestMatchClock>(shown.match);
    controller = Make<GameplayController_Offline>(ReactiveProperty<Ptr<World>>(Share(&shown.match.world())),
                                                  clock, shown.match.simulation.aiManager);
    model = AddTo(Make<HUDModel>(world, false), owned_);

    // `[=]` copies the shared pointers, so the factories still hold the world, camera handle and
    // localization after this constructor returns; `&shown` refers to the caller's object, not to
    // the parameter.
    const HUDViewModel::Services services{
        .world = world,
        .controller = controller,
        .healthBarFactory =
            [=, &shown](const Observable<IReadOnlyPlayer*>& unit) {
                return Make<HealthBarViewModel>(unit, world, camera, *shown.settings);
            },
        .castInputFactory =
            [=, this, &shown, &config](Ptr<InputQueue> queue) {
                return Make<LaunchProjectileInputViewModel>(queue, world, config, shown.settings,
                                                            shown.services.playerViews, shown.sounds,
                                                            reference, model);
            },
        .moveMarkerFactory = [=, &config] { return Make<MoveMarkerViewModel>(world, camera, config); },
        .eventFactory =
            [=](const Ptr<Event>& event) {
                return CreateEventViewModel(event, world, camera, *localization);
            },
        .supplyFactory = [=, this](int id) { return Make<SupplyViewModel>(world, id, *model, camera); },
        .playerFactory =
            [=, &shown](int index) {
                return Make<PlayerViewModel>(index, camera, shown.services.playerViews);
            },
        .movementFactory =
            [=, this, &shown, &config](Ptr<InputQueue> queue, HUDInputMode) {
                return Make<MoveInputJoystickViewModel>(queue, world, config, model, *shown.settings);
            },
        .pauseFactory = [this](bool, CancellationToken) -> Task<> {
            // A pause opens nothing and has nothing to wait for; a test reads the count.
            ++pauseCount;
            co_return;
        },
        .persistentSettings = shown.settings,
        .clock = clock,
        .gameResultAwaiter = Make<GameResultAwaiter>(),
        .hudModel = model,
        .localization = localization,
        .missionRef = mission,
        .reference = reference,
    };
    // `owned_` is the last member, so it is destroyed first, while the public pointers still hold
    // the model, view model and presenter.
    viewModel = AddTo(Make<HUDViewModel>(services), owned_);
    presenter = AddTo(Make<HUDPresenter>(
                          viewModel, model, [] { return Make<IBossHealthBarViewModel>(); },
                          [localization] { return Make<WavesCounterViewModel>(localization); },
                          [] { return Make<WavesProgressBarViewModel>(); }),
                      owned_);
}

}  // namespace Tav::Kel
