// Where the game rules get the current time from.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "runtime/base/date_time.h"
#include "runtime/base/object.h"

namespace Tav {

class ITimeContext : public virtual Object {
public:
    virtual DateTime localTime() const = 0;
    virtual DateTime utcTime() const = 0;
};

/// The publisher's server clock, asked again at every read.
class PLXNTimeContext final : public ITimeContext {
public:
    /// `serverTime` gives the seconds since 1970-01-01.
    explicit PLXNTimeContext(std::function<int64_t()> serverTime) : serverTime_(std::move(serverTime)) {}

    DateTime localTime() const override { return utcTime().ToLocalTime(); }
    DateTime utcTime() const override {
        return DateTime::UnixEpoch().AddSeconds(static_cast<double>(serverTime_()));
    }

private:
    std::function<int64_t()> serverTime_;
};

}  // namespace Tav
