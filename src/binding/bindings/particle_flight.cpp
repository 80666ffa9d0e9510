// Reward particles that burst from a source and are pulled into a destination.
#include <unordered_set>

#include "binding/binder/binding_support.h"
#include "binding/bindings/widget_contracts.h"
#include "engine/animation/animation.h"
#include "engine/animation/particle_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/system/time.h"
#include "services/resources/resource_manager.h"
#include "services/sound/ui_sound.h"

namespace Tav {

using namespace BindingSupport;

namespace {

/// One copy of the prototype, from its burst until its last particle has died.
class ParticleFlight final : public WithCompositeDisposable {
public:
    ParticleFlight(ParticleFlightSettings settings, Observer<Unit> animationBounce)
        : settings_(std::move(settings)), animationBounce_(std::move(animationBounce)) {}

    /// The flight takes itself out of `flights` when it is over.
    void Start(const std::string& texture, const BinderServices& services,
               const Ptr<CompositeDisposable>& flights) {
        const Handle<SceneNode> copy = &Instantiate(*settings_.prototype, NodeOf(services.vfxLayer));
        Add([copy] { Destroy(copy); });
        system_ = &Require(copy->GetComponent<ParticleSystem>());
        if (settings_.sourcePosition) {
            copy->transform().SetPosition(settings_.sourcePosition->position());
        }
        if (!texture.empty()) {
            Require(copy->GetComponent<ICanvasParticles>()).SetSprite(ResourceManager::LoadSprite(texture));
        }
        if (const Ptr<IUISound> startSound = CreateSound(services, settings_.startSoundId)) {
            startSound->Play();
        }
        bounceSound_ = CreateSound(services, settings_.bounceSoundId);
        flights_ = flights;
        Observables::EveryUpdate().Subscribe(*this, [this] { Update(); });
        flights->Add(Share(this));
    }

private:
    Ptr<IUISound> CreateSound(const BinderServices& services, const std::string& id) {
        const Ptr<IUISound> sound = id.empty() ? nullptr : Require(services.uiSoundFactory).Create(id);
        return sound ? AddTo(sound, *this) : nullptr;
    }

    void Update() {
        if (!system_ || !settings_.destination || !system_->isPlaying()) {
            flights_.lock()->Remove(Share(this));
            return;
        }
        // Afterwards: whoever hears of an arrival may end the flight, and with it the particles.
        for (int arrivals = PullParticles(); arrivals > 0 && !IsDisposed(); --arrivals) {
            Bounce();
        }
    }

    /// Gives the number of particles that have newly arrived.
    int PullParticles() {
        const Vector2 center = settings_.destination->rect().center();
        const Vector3 target = settings_.destination->TransformPoint({center.x, center.y, 0});
        const float seconds = system_->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        const size_t arrivedBefore = arrived_.size();
        for (Particle& particle : system_->particles()) {
            if (particle.startLifetime - particle.remainingLifetime < settings_.start) {
                continue;
            }
            if (Vector3::Distance(particle.position, target) < settings_.distBounce) {
                arrived_.insert(particle.randomSeed);
            }
            particle.position = Vector3::MoveTowards(particle.position, target, seconds * settings_.speed);
        }
        return static_cast<int>(arrived_.size() - arrivedBefore);
    }

    void Bounce() {
        if (settings_.bounceAnimation) {
            settings_.bounceAnimation->Play(Require(settings_.bounceClip).name);
            animationBounce_.OnNext(Unit());
        }
        if (bounceSound_) {
            bounceSound_->Play();
        }
    }

    ParticleFlightSettings settings_;
    Observer<Unit> animationBounce_;
    WeakPtr<CompositeDisposable> flights_;
    Handle<ParticleSystem> system_;
    Ptr<IUISound> bounceSound_;
    std::unordered_set<uint32_t> arrived_;  ///< The seeds of the particles that have bounced.
};

}  // namespace

void ITypedBinder::BindVFXParticleToObservable(const Observable<VFXParticleEvt>& observable,
                                               const ParticleFlightSettings& settings,
                                               const Observer<Unit>& animationBounce,
                                               CompositeDisposable& container) {
    RequireWhenBinding(!observable.IsNull(), "observable", nullptr, "prototyped vfx");
    RequireWhenBinding(settings.prototype != nullptr, "prototype", nullptr, "prototyped vfx");
    RequireWhenBinding(settings.destination != nullptr, "destination", settings.prototype,
                       "prototyped vfx (prototype: ", ")");
    const auto flights = Make<CompositeDisposable>();
    observable.Subscribe(container, [binder = Share(this), settings, animationBounce,
                                     flights](const VFXParticleEvt& event) {
        Make<ParticleFlight>(settings, animationBounce)->Start(event.texture, binder->services(), flights);
    });
    container.Add(flights);
}

}  // namespace Tav
