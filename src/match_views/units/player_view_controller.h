// Makes the view of one unit follow the simulation: it glides between the steps, switches between its living
// and its defeated look, plays its shots and keeps its markers.
#pragma once

#include "content/fwd.h"
#include "engine/scene/handle.h"
#include "foundation/fsm/fsm.h"
#include "match/runtime/world_property.h"

namespace Tav::Kel {

class ITankMarkerViewController;
class PersistentSettings;
class PlayerView;
class SceneNodePool;

class PlayerViewController final : public WithCompositeDisposable {
public:
    PlayerViewController(ReadOnlyWorldProperty world, int unitId, PlayerView& view,
                         const TanksConfigRef& tanksConfig, const PersistentSettings& persistentSettings,
                         Ptr<SceneNodePool> sceneNodePool);

    /// With a view of its own, made from the unit's vehicle and destroyed with the controller.
    static Ptr<PlayerViewController> CreateWithView(const ReadOnlyWorldProperty& world, int unitId,
                                                    const TanksConfigRef& tanksConfig,
                                                    const PersistentSettings& persistentSettings,
                                                    Ptr<SceneNodePool> sceneNodePool);

    PlayerView& GetView() const { return *view_; }

private:
    enum class FsmState { Alive, Dead };
    struct EvtDoShot {};
    struct EvtUpdateState {};

    IReadOnlyPlayer& unit() const { return *player_.Value(); }

    ITankMarkerViewController& LoadMarker(const std::string& templateName);
    void DeclareStates();
    void PlayEffectAnimations();
    void RunUpdate(const TransitionControl<FsmState>& control);
    void RunDeadUpdate(const TransitionControl<FsmState>& control);
    void UpdateView();

    ReadOnlyWorldProperty world_;
    ReadOnlyReactiveProperty<IReadOnlyPlayer*> player_;
    Handle<PlayerView> view_;
    const TanksConfigRef& tanksConfig_;
    Ptr<SceneNodePool> pool_;
    Handle<ITankMarkerViewController> marker_;  ///< Only the own unit has one.
    Handle<ITankMarkerViewController> targetMarker_;
    Fsm<FsmState> fsm_;
};

}  // namespace Tav::Kel
