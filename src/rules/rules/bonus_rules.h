// What the player gets without playing: the damage booster, the energy of a video, and idle rewards.
#pragma once

#include <vector>

#include "content/amounts.h"
#include "content/fwd.h"

namespace Tav::Kel {

class PlayRules;

/// The booster lasts, across restarts, until a match has used it.
class BoostersRules {
public:
    explicit BoostersRules(PlayRules& rules) : rules_(rules) {}

    void GiveExtraDamage();
    void ConsumeExtraDamage();
    bool IsActiveExtraDamage() const;

private:
    PlayRules& rules_;
};

class CvaRules {
public:
    explicit CvaRules(PlayRules& rules) : rules_(rules) {}

    /// The reward for a video watched in the energy shop.
    void GiveEnergy();

private:
    PlayRules& rules_;
};

/// Each idle reward fills a storage of its own, up to that storage's limit.
class AfkRewardRules {
public:
    explicit AfkRewardRules(PlayRules& playRules) : playRules_(playRules) {}

    const std::vector<const AfkRewardRef*>& afkRewardRefs() const;
    int64_t GetSecondsPassedSinceLastConsume() const;
    /// What is waiting, by the item it is paid in. Never negative, whatever the clock did.
    Amounts CalculateRewards() const;
    /// Gives what is waiting, doubled after a video, and returns it. The storages start filling anew.
    Amounts Consume(bool cvaWatched);
    /// A last collection that the clock reads as still to come moves to now, as the storages' starts do.
    /// True when it moved.
    bool CatchUpWithClock();

private:
    PlayRules& playRules_;
};

}  // namespace Tav::Kel
