// Matches that bots play by themselves, and a fingerprint of where they got to.
#pragma once

#include <memory>

#include "simulation/ai/ai_settings.h"
#include "support/simulation/test_match.h"

namespace Tav::Kel {

/// The default tuning in every band, using the whole deck.
AIBotPreset MakeTestBotPreset();

/// Three against three with supplies, a pet on each side and mixed levels. Nobody has a bot yet.
std::unique_ptr<TestMatch> MakeTeamMatch(int seed);

/// The same with a bot in every participant.
std::unique_ptr<TestMatch> MakeBotMatch(int seed);

/// Covers the exact bits of what a match decides: units, statistics, pets, drops and effects. Unlike the
/// bytes of a state message, it does not change when a record or a member is added.
uint32_t StateHash(const WorldState& state);

}  // namespace Tav::Kel
