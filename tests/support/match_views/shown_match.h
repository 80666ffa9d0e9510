// A match of the game's own content with all of its views, on an engine's virtual clock.
#pragma once

#include "match/runtime/scene_node_pool.h"
#include "match_views/camera/gameplay_camera_view_controller.h"
#include "match_views/units/world_view_controller.h"
#include "match_views/vfx/vfx_controller.h"
#include "runtime/tasks/flow_scope.h"
#include "services/sound/sound_manager.h"
#include "shell/persistent_settings.h"
#include "support/simulation/test_match.h"

namespace Tav::Kel {

/// Knows every id, and writes down "play id" and "stop id".
class SoundLog : public ISoundManager {
public:
    Ptr<ISoundEffect> GetEffect(const std::string& id) override;
    Ptr<ISoundEffectInstance> GetEffectInstance(const std::string& id) override;

    void SetupListener(const std::string&, AudioListener&) override {}
    float GetVolume(const std::string&) const override { return 1; }
    void SetVolume(float) override {}
    void SetVolume(float, const std::string&) override {}
    void PauseSoundSystem(float) override {}
    void PauseSoundSystem(const std::string&, float) override {}
    void ResumeSoundSystem(float) override {}
    void ResumeSoundSystem(const std::string&, float) override {}
    void UnloadUnusedAssets() override {}
    std::vector<std::string> GetAvalibleEffects() const override { return {}; }

    std::vector<std::string> lines;
    bool logsLifetimes = false;  ///< Also logs spawning an instance and disposing either kind.
    float lastVolume = 1;
};

/// Two teams of two in the test arena, with the own unit 0 at (-10, 0, 0) and the opponent 2 at (10, 0, 0).
/// Needs a running engine. The simulation advances with the engine's frames until `isRunning` is cleared.
class ShownMatch {
public:
    static constexpr int opponent = 2;

    /// Makes the types that its assets need known; call it before the engine starts.
    static void RegisterTypes();

    ShownMatch();
    ~ShownMatch();

    /// Tells the views of a change that was made by hand.
    void Publish() const { world.SetValueAndForceNotify(world.Value()); }
    /// Resolves an effect record as a cast of that unit, from one place toward another.
    void CastAt(const EffectRef* effect, int casterId, UVector3 from, UVector3 to);
    /// Disposes the views as the end of a match does.
    void End();

    PlayerView& view(int unitId) const { return services.playerViews->Get(unitId); }

    TestMatch match;
    bool isRunning = true;
    ReactiveProperty<Ptr<IReadOnlyWorld>> world;
    Ptr<PersistentSettings> settings = Make<PersistentSettings>();
    Ptr<SoundLog> sounds = Make<SoundLog>();
    Ptr<SceneNodePool> pool = Make<SceneNodePool>();
    Handle<GameplayCameraView> cameraView;
    VFXServices services;

private:
    int castCount_ = 0;
    FlowScope flows_;
    CompositeDisposable views_;
};

/// The active nodes of that name, in all scenes.
std::vector<SceneNode*> ActiveNodes(std::string_view name);

}  // namespace Tav::Kel
