// The match clock: whole milliseconds of scaled game time that stand still between two updates.
#pragma once

#include <cstdint>

#include "runtime/base/object.h"

namespace Tav::Kel {

class IClock : public virtual Object {
public:
    virtual int32_t currentTimeMS() const = 0;
};

class IClockControl : public IClock {
public:
    /// The scale is that of the whole game; 0 freezes the match.
    virtual float timeScale() const = 0;
    virtual void SetTimeScale(float timeScale) = 0;
    virtual void Update() = 0;
};

/// Where a clock gets its time from: the engine in the game, a counter in tests.
class IGameTimeSource : public virtual Object {
public:
    /// Seconds since the application started, advancing with the time scale.
    virtual double time() const = 0;
    virtual float timeScale() const = 0;
    virtual void SetTimeScale(float timeScale) = 0;
};

/// Shows the game time as it was at construction or at the last `Update`.
class Clock_Offline : public IClockControl {
public:
    explicit Clock_Offline(Ptr<IGameTimeSource> source);

    int32_t currentTimeMS() const override { return currentTimeMS_; }
    void SetCurrentTimeMS(int32_t timeMS) { currentTimeMS_ = timeMS; }
    float timeScale() const override;
    void SetTimeScale(float timeScale) override;
    void Update() override;

private:
    Ptr<IGameTimeSource> source_;
    int32_t currentTimeMS_ = 0;
};

/// Runs at the pace of the game time, but starts from the timestamp of a recorded match.
class Clock_Replay : public Clock_Offline {
public:
    Clock_Replay(Ptr<IGameTimeSource> source, int32_t startTS);

    void Update() override;

private:
    int32_t startTime_;
    int32_t startTS_;
};

}  // namespace Tav::Kel
