/*
 * Sets up a two-against-two match from the game's reference data and attaches the views that draw
 * it. Each engine update runs the simulation for that frame's time and then publishes the world,
 * which is how the views learn of changes. Sounds are not played but written as lines in a
 * `SoundLog`. The constructor's order matters: the camera rig is added before it is loaded, and
 * `services` is filled before the effect factory that takes it.
 */
#include "support/match_views/shown_match.h"

#include "engine/resources/resources.h"
#include "engine/system/time.h"
#include "match_views/camera/gameplay_camera_view.h"
#include "match_views/match_views_types.h"
#include "match_views/supplies/supply_view_controllers.h"
#include "match_views/units/pet_view_controller.h"
#include "match_views/units/player_view_controller.h"
#include "match_views/vfx/vfx_controllers_factory.h"
#include "match_views/vfx/visual_effects_view_controller.h"
#include "rendering/rendering_types.h"
#include "runtime/reflection/type_registry.h"
#include "simulation/effects/effect_resolution.h"
#include "support/services/game_reference.h"

namespace Tav::Kel {
namespace {

// One class serves as both effect and instance; `kind_` only tells them apart in the dispose line,
// which reads "dispose instance" or "dispose effect" and the id.
class LoggedSound final : public ISoundEffect, public ISoundEffectInstance {
public:
    LoggedSound(Ptr<SoundLog> log, std::string id, const char* kind)
        : log_(std::move(log)), id_(std::move(id)), kind_(kind) {}

    void Play() override { log_->lines.push_back("play " + id_); }
    void Play(Vector3) override { Play(); }
    void Play(int) override { Play(); }
    void Stop() override { log_->lines.push_back("stop " + id_); }
    Ptr<ISoundEffectInstance> SpawnInstance() override {
        if (log_->logsLifetimes) log_->lines.push_back("spawn " + id_);
        return log_->GetEffectInstance(id_);
    }
    float volume() const override { return volume_; }
    // `lastVolume` is shared by all sounds of the log, so it holds the latest volume set on any of
    // them.
    void SetVolume(float value) override { log_->lastVolume = volume_ = value; }

    std::vector<std::string> tags() const override { return {}; }
    bool loop() const override { return false; }
    void AddTag(const std::string&) override {}
    void RemoveTag(const std::string&) override {}
    Vector3 position() const override { return {}; }
    void SetPosition(Vector3) override {}
    bool isPlaying() const override { return false; }
    bool IsDisposed() const override { return isDisposed_; }
    void Dispose() override {
        // The flag is set even when lifetimes are not logged, and a second call writes nothing.
        if (std::exchange(isDisposed_, true) || !log_->logsLifetimes) return;
        log_->lines.push_back("dispose " + std::string(kind_) + " " + id_);
    }

private:
    Ptr<SoundLog> log_;
    std::string id_;
    const char* kind_;
    bool isDisposed_ = false;
    float volume_ = 1;
};

MatchSetup GameSetup() {
    MatchSetup setup(2);
    // The reference comes first, because the tanks data and the level record below are taken from
    // it.
    setup.reference = Testing::LoadGameReference();
    setup.tanksData = MakeTestTanksData(*setup.reference);
    setup.parameters.trackRef = setup.Get<TrackRef>("id_track_versus_1");
    for (SimulationPlayerParameters& player : setup.parameters.players) {
        player.vehicleRef = setup.Get<VehicleRef>("id_vehicle_ranger");
        // Takes the first level record, so the reference needs at least one.
        player.playerLvlRef = setup.reference->GetAll<PlayerLvlRef>().front();
        player.actions = {{setup.Get<CardRef>("id_card_cannon"), 1},
                          {setup.Get<CardRef>("id_card_mortar"), 1}};
    }
    return setup;
}

constexpr char rig[] = R"(<Assets folder="">
  <Template name="TestRig">
    <GameplayCameraView cameraMain="Camera">
      <settings FollowPosition="0 0 -45" FollowAngle="55" FollowOffset="0 0 1" FollowFixedSize="19" LookAtPosition="0 40 -30"
                LookAtFixedSize_16_9="27" LookAtFixedSize_4_3="20"/>
    </GameplayCameraView>
    <Camera name="Camera" isMain="true" orthographic="true" farClipPlane="90" clearFlags="SolidColor" backgroundColor="#8fcf5a"/>
  </Template>
</Assets>)";

}  // namespace

Ptr<ISoundEffect> SoundLog::GetEffect(const std::string& id) {
    // Nothing is cached: two calls with one id give two sounds, each with its own volume and
    // disposed flag.
    return Make<LoggedSound>(Share(this), id, "effect");
}

Ptr<ISoundEffectInstance> SoundLog::GetEffectInstance(const std::string& id) {
    return Make<LoggedSound>(Share(this), id, "instance");
}

void ShownMatch::RegisterTypes() {
    RegisterRenderingTypes(TypeRegistry::Global());
    RegisterMatchViewsTypes(TypeRegistry::Global());
}

ShownMatch::ShownMatch() : match(GameSetup()), world(Share(&match.world())) {
    const auto entry = flows_.Enter();
    match.logsEvents = false;
    Observables::EveryUpdate().Subscribe(views_, [this] {
        // Clearing the flag halts publishing as well, so a change made by hand then needs its own
        // `Publish`.
        if (!isRunning) return;
        // Whole milliseconds are simulated: a frame of 1/60 second rounds from 16.67 to 17, so 60
        // frames advance the match by 1020 ms.
        match.RunFrame(Mathf::RoundToInt(Time::deltaTime() * 1000));
        Publish();
    });

    const auto makeUnit = [this, config = match.Get<TanksConfigRef>("id_tanksconfig_main")](int unitId) {
        return PlayerViewController::CreateWithView(world, unitId, *config, *settings, pool);
    };
    const auto units = AddTo(Make<WorldViewController>(world, makeUnit), views_);
    Resources::AddLibrary("rig.xml", rig);
    cameraView = &Instantiate(*Resources::Load<GameplayCameraView>("TestRig"));
    const auto camera = AddTo(Make<GameplayCameraViewController>(world, *cameraView, settings), views_);

    services = {world, units, sounds, camera->GetCameraSettings(), camera, pool};
    views_.Add(Make<VisualEffectsViewController>(world, Make<VFXControllersFactory>(services)));
    views_.Add(Make<SupplyDropViewController>(world, pool, TemplateDictionary()));
    views_.Add(Make<SupplyStarsViewController>(world, pool));
    views_.Add(Make<PetViewController>(world, pool));
}

ShownMatch::~ShownMatch() {
    End();
}

void ShownMatch::End() {
    flows_.Dispose();
    views_.Dispose();
}

void ShownMatch::CastAt(const EffectRef* effect, int casterId, UVector3 from, UVector3 to) {
    // Counting first makes each cast distinct: the first gets 2'000'001 and 1, the second
    // 2'000'002 and 2. `from` and `to` should differ, since the direction is their difference,
    // normalized.
    ++castCount_;
    ResolveEffectAtPoint(match.world(), effect, from, to, (to - from).normalized(),
                         {2'000'000 + castCount_, casterId, castCount_});
}

std::vector<SceneNode*> ActiveNodes(std::string_view name) {
    // Names need not be unique, so every match is returned, and none gives an empty list.
    std::vector<SceneNode*> found;
    for (Transform* transform : Scenes::FindAll<Transform>()) {
        if (transform->name() == name) found.push_back(&transform->sceneNode());
    }
    return found;
}

}  // namespace Tav::Kel
