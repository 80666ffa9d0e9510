// Sound as views know it: short sounds by id, and the one channel of music.
#pragma once

#include <string>

#include "runtime/base/disposable.h"

namespace Tav {

class IUISound : public virtual IDisposable {
public:
    /// Plays over whatever it played before.
    virtual void Play() = 0;
    /// Stops the last play only.
    virtual void Stop() = 0;
};

class IUISoundFactory : public virtual Object {
public:
    virtual Ptr<IUISound> Create(const std::string& soundId) = 0;
};

class IUIMusic : public virtual Object {
public:
    /// Another id replaces the current music; the current one starts again only if `interruptItself`.
    virtual void Play(const std::string& musicId, bool interruptItself) = 0;
    virtual void Stop() = 0;
};

class IMusicPlayer : public IUIMusic {};

}  // namespace Tav
