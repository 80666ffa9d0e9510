// The saved game of a new player. Reference data that lacks a record it needs makes these throw.
#pragma once

#include "foundation/portable_core/time_context.h"
#include "reference/reference.h"
#include "rules/state/game_state.h"

namespace Tav::Kel {

namespace GameStateInitializer {

/// Leaves `version` unset: the loader stamps it.
GameState CreateInitial(const IReference& reference, const ITimeContext& timeContext);

/// A new game that keeps the age, the money spent and the play time of `gameState`.
GameState ResetToInitial(const GameState& gameState, const IReference& reference,
                         const ITimeContext& timeContext);

/// Gives a state without pet data an empty record.
void InitializePetsState(GameState& gameState);

/// Takes from `initial` each record, id and time that a loaded file left out.
void FillMissing(GameState& gameState, const GameState& initial);

VehiclesState VehiclesStateDefaultFactory(const IReference& reference, const InitialRef& initialRef);
Portable::PlayerState PlayerStateDefaultFactory(const IReference& reference);
PlayersLeaderboardState PlayersLeaderboardDefaultFactory();

}  // namespace GameStateInitializer

}  // namespace Tav::Kel
