// Reward particles that burst from a source and are pulled into a destination.
#include <algorithm>
#include <unordered_map>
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

/// One copy of the prototype, from its burst until its container lets it go. Once its particles are down and
/// its system has stopped it releases its sounds and idles.
class PrototypedVFXParticlesToObservableBinding final : public WithCompositeDisposable {
public:
    PrototypedVFXParticlesToObservableBinding(ParticleFlightSettings settings, Observer<Unit> animationBounce)
        : settings_(std::move(settings)), animationBounce_(std::move(animationBounce)) {}

    void Start(const std::string& texture, const BinderServices& services) {
        // First, so that a template error below leaves no copy behind.
        const Handle<SceneNode> copy = &Instantiate(*settings_.prototype, NodeOf(services.vfxLayer));
        Add([copy] { Destroy(copy); });
        system_ = &Require(copy->GetComponent<ParticleSystem>());
        if (settings_.sourcePosition) {
            copy->transform().SetPosition(settings_.sourcePosition->position());
        }
        if (!texture.empty()) {
            Require(copy->GetComponent<ICanvasParticles>()).SetSprite(ResourceManager::LoadSprite(texture));
        }
        // Neither is disposed with the flight: `Update` releases them once they can sound no more.
        startSound_ = CreateSound(services, settings_.startSoundId);
        if (startSound_) {
            startSound_->Play();
        }
        bounceSound_ = CreateSound(services, settings_.bounceSoundId);
        Observables::EveryUpdate().Subscribe(*this, [this] { Update(); });
    }

private:
    static Ptr<IUISound> CreateSound(const BinderServices& services, const std::string& id) {
        return id.empty() ? nullptr : Require(services.uiSoundFactory).Create(id);
    }

    void Update() {
        // The copy or the destination went with its layer: nothing is left to pull.
        if (!system_ || !settings_.destination) {
            return;
        }
        // Afterwards: whoever hears of an arrival may end the flight.
        for (int arrivals = PullParticles(); arrivals > 0 && !IsDisposed(); --arrivals) {
            Bounce();
        }
        ForgetTheDead();
        if (!system_->isPlaying() &&
            std::ranges::all_of(finished_, [](const auto& entry) { return entry.second; })) {
            ReleaseSounds();
        }
    }

    /// Gives the number of particles that have newly arrived.
    int PullParticles() {
        const Vector2 center = settings_.destination->rect().center();
        const Vector3 target = settings_.destination->TransformPoint({center.x, center.y, 0});
        const float seconds = system_->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        int arrivals = 0;
        for (Particle& particle : system_->particles()) {
            if (particle.startLifetime - particle.remainingLifetime < settings_.start) {
                continue;
            }
            bool& arrived = finished_.try_emplace(particle.randomSeed, false).first->second;
            const float distance = Vector3::Distance(particle.position, target);
            particle.position = Vector3::MoveTowards(particle.position, target, seconds * settings_.speed);
            if (distance < settings_.distBounce && !arrived) {
                arrived = true;
                ++arrivals;
            }
        }
        return arrivals;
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

    /// Drops the seeds that no live particle carries.
    void ForgetTheDead() {
        live_.clear();
        for (const Particle& particle : system_->particles()) {
            live_.insert(particle.randomSeed);
        }
        std::erase_if(finished_, [this](const auto& entry) { return !live_.contains(entry.first); });
    }

    /// Once each: the flight holds them no longer.
    void ReleaseSounds() {
        for (Ptr<IUISound>* sound : {&startSound_, &bounceSound_}) {
            if (*sound) {
                std::exchange(*sound, nullptr)->Dispose();
            }
        }
    }

    ParticleFlightSettings settings_;
    std::unordered_map<uint32_t, bool>
        finished_;  ///< By seed, the particles being pulled: whether each has bounced.
    Handle<ParticleSystem> system_;
    Observer<Unit> animationBounce_;
    Ptr<IUISound> startSound_;
    Ptr<IUISound> bounceSound_;
    std::unordered_set<uint32_t> live_;  ///< Reused each frame, to find the seeds of the dead.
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
    // Every flight stays in the container until it is disposed, which also ends this subscription.
    observable.Subscribe(container, [binder = Share(this), settings, animationBounce,
                                     &container](const VFXParticleEvt& event) {
        const auto flight = Make<PrototypedVFXParticlesToObservableBinding>(settings, animationBounce);
        flight->Start(event.texture, binder->services());
        container.Add(flight);
    });
}

}  // namespace Tav
