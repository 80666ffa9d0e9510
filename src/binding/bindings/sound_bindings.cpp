// Sounds and music that follow streams, or a node's being shown.
#include "binding/binder/binding_support.h"
#include "engine/scene/node_streams.h"
#include "runtime/base/ordered_map.h"
#include "services/sound/ui_sound.h"

namespace Tav {

using namespace BindingSupport;

namespace {

// With `interruptSelf` a sound still running starts over; without it, what a second `Play` does is
// left to the sound.
void Play(IUISound& sound, bool interruptSelf) {
    if (interruptSelf) {
        sound.Stop();
    }
    sound.Play();
}

// A null sound is accepted, as callers pass on whatever the factory gave. Stopping comes first,
// while the sound is not yet disposed.
void Release(const Ptr<IUISound>& sound, bool stop) {
    if (!sound) {
        return;
    }
    if (stop) {
        sound->Stop();
    }
    sound->Dispose();
}

// Music has no object per id: one player serves the binding, and `Stop` names no id, so it
// addresses the player and not this piece. A missing player is noticed only when a value arrives
// or at disposal.
void BindMusic(ITypedBinder& binder, const std::string& musicId, const Observable<bool>& isPlaying,
               bool interruptSelf, bool stopOnDispose, CompositeDisposable& container) {
    const Ptr<IUIMusic> music = binder.uiMusic();
    isPlaying.Subscribe(container, Guarded<bool>(binder, [music, musicId, interruptSelf](bool play) {
                            if (play) {
                                Require(music).Play(musicId, interruptSelf);
                            } else {
                                Require(music).Stop();
                            }
                        }));
    if (stopOnDispose) {
        container.Add([music] { Require(music).Stop(); });
    }
}

}  // namespace

void ITypedBinder::BindSoundToObservable(const std::string& soundId, const Observable<bool>& observable,
                                         bool shouldInterruptSelf, bool isMusic, bool stopOnFalseValue,
                                         bool stopOnDispose, CompositeDisposable& container) {
    RequireText(!soundId.empty(), "soundId");
    if (isMusic) {
        BindMusic(*this, soundId, observable, shouldInterruptSelf, stopOnDispose, container);
        return;
    }
    // Made once, up front, and reused for each `true`; the container releases it at the end.
    const Ptr<IUISound> sound = Require(uiSoundFactory()).Create(soundId);
    observable.Subscribe(container, Guarded<bool>(*this, [=](bool play) {
                             if (sound && play) {
                                 Play(*sound, shouldInterruptSelf);
                             } else if (sound && stopOnFalseValue) {
                                 sound->Stop();
                             }
                         }));
    container.Add([sound, stopOnDispose] { Release(sound, stopOnDispose); });
}

void ITypedBinder::BindSoundToObjectEnablement(const std::string& soundId, SceneNode* targetObject,
                                               bool playAtStartIfEnabled, bool stopOnDisable,
                                               bool playOnlyOnce, bool shouldInterruptSelf, bool isMusic,
                                               bool stopOnDispose, CompositeDisposable& container) {
    RequireText(!soundId.empty(), "soundId");
    if (!IsAlive(targetObject)) {
        throw ArgumentException("Argument must not be null. Parameter name: targetObject");
    }
    // Read once, at binding; the two starting values below depend on it.
    const bool isActive = targetObject->activeInHierarchy();
    Observable<bool> plays = WhenEnabled(*targetObject).Select([] { return true; });
    if (isActive && playAtStartIfEnabled) {
        plays = plays.StartWith(true);
    }
    // Placed after the start value, which therefore counts as the one play, and before the stops
    // are merged in, so that these go on: shown, hidden, shown again gives true, false and nothing
    // more.
    if (playOnlyOnce) {
        plays = plays.Take(1);
    }
    if (stopOnDisable) {
        const Observable<bool> stops = WhenDisabled(*targetObject).Select([] { return false; });
        // A node hidden at the start yields a stop at once. For a shown one that would silence the
        // sound just started.
        plays = plays.Merge(isActive ? stops : stops.StartWith(false));
    }
    BindSoundToObservable(soundId, plays, shouldInterruptSelf, isMusic, stopOnDisable, stopOnDispose,
                          container);
}

void ITypedBinder::BindSound(const Observable<std::string>& observable, bool shouldInterruptSelf,
                             bool stopOnDispose, CompositeDisposable& container) {
    if (observable.IsNull()) {
        throw ArgumentException("observable");
    }
    // Shared by the listener, which fills it, and the disposer, which releases what it holds.
    const auto usedSounds = Make<OrderedMap<std::string, Ptr<IUISound>>>();
    observable.Subscribe(
        container, [factory = uiSoundFactory(), usedSounds, shouldInterruptSelf](const std::string& id) {
            // An empty id is passed over and stops nothing.
            if (id.empty()) {
                return;
            }
            // Each id is created once, even if the factory gives null: "a", "b", "a" asks it twice
            // and plays up to three times.
            if (!usedSounds->contains(id)) {
                usedSounds->try_emplace(id, Require(factory).Create(id));
            }
            if (const Ptr<IUISound> sound = usedSounds->at(id)) {
                Play(*sound, shouldInterruptSelf);
            }
        });
    container.Add([usedSounds, stopOnDispose] {
        for (const auto& [id, sound] : *usedSounds) {
            Release(sound, stopOnDispose);
        }
    });
}

}  // namespace Tav
