// Every sound of the game, by the id of its effect. Times are seconds of real time, whatever the time scale.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "runtime/base/disposable.h"
#include "runtime/math/vector.h"

namespace Tav {

class AudioListener;
class IResourceLoader;

enum class DuckingType {
    Enabled,   ///< Lowered while a sender plays.
    Disabled,  ///< Never lowered.
    Sender,    ///< Lowers the others while an instance of it plays.
};

/// A sound that can be started, stopped, moved and levelled. Disposing it does not stop it.
class ISoundEffectInstance : public virtual IDisposable {
public:
    virtual std::vector<std::string> tags() const = 0;
    virtual bool loop() const = 0;
    virtual void AddTag(const std::string& tag) = 0;
    virtual void RemoveTag(const std::string& tag) = 0;
    virtual float volume() const = 0;
    /// Takes the place of the effect's own volume.
    virtual void SetVolume(float value) = 0;
    virtual Vector3 position() const = 0;
    virtual void SetPosition(Vector3 value) = 0;
    /// False once it fades out or plays its tail.
    virtual bool isPlaying() const = 0;
    /// Does nothing while it plays.
    virtual void Play() = 0;
    virtual void Play(int clipIndex) = 0;
    virtual void Stop() = 0;
    virtual bool IsDisposed() const = 0;
};

/// A play that the effect's interval, probability or pool refuses is dropped in silence.
class ISoundEffect : public virtual IDisposable {
public:
    void Play() { Play(Vector3()); }
    virtual void Play(Vector3 position) = 0;
    virtual Ptr<ISoundEffectInstance> SpawnInstance() = 0;
};

/// A tag that is not configured throws KeyNotFoundException where it is given a volume or asked for one.
class ISoundManager : public virtual Object {
public:
    /// Both are null for an unknown id.
    virtual Ptr<ISoundEffect> GetEffect(const std::string& id) = 0;
    virtual Ptr<ISoundEffectInstance> GetEffectInstance(const std::string& id) = 0;

    virtual void SetupListener(const std::string& cfg, AudioListener& listener) = 0;

    virtual float GetVolume(const std::string& tag) const = 0;
    /// Clamped to 0..1, and heard from the next frame on.
    virtual void SetVolume(float value) = 0;
    virtual void SetVolume(float value, const std::string& tag) = 0;
    void SetVolume(float value, std::span<const std::string> tags);

    /// Pauses what plays now; what is started afterwards plays.
    virtual void PauseSoundSystem(float fadeOutTime) = 0;
    virtual void PauseSoundSystem(const std::string& tag, float fadeOutTime) = 0;
    void PauseSoundSystem(std::span<const std::string> tags, float fadeOutTime);
    virtual void ResumeSoundSystem(float fadeInTime) = 0;
    /// A sound stays paused while any of its tags is.
    virtual void ResumeSoundSystem(const std::string& tag, float fadeInTime) = 0;
    void ResumeSoundSystem(std::span<const std::string> tags, float fadeInTime);

    /// Frees the pools and clips of the effects that nobody holds. Each change of scene does it.
    virtual void UnloadUnusedAssets() = 0;
    virtual std::vector<std::string> GetAvalibleEffects() const = 0;
};

/// The one sound manager. It ends with the engine at the latest.
namespace SoundManager {

/// Null before `Init`.
Ptr<ISoundManager> Instance();
bool IsActive();

/// Replaces a manager that exists. Throws AssetException if there is no configuration at the path.
void Init();
void Init(const std::string& configPath);
void Init(Ptr<IResourceLoader> resourceLoader);
void Init(const std::string& configPath, Ptr<IResourceLoader> resourceLoader);
void Shutdown();

}  // namespace SoundManager
}  // namespace Tav
