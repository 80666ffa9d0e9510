// The names of the match's facades, for headers that only pass them along.
//
// A reader of the match holds a const facade: constness is what keeps views and the HUD from writing.
#pragma once

namespace Tav::Kel {

class World;
class Player;

using IReadOnlyWorld = const World;
using IPlayer = Player;
using IReadOnlyPlayer = const Player;
using IPlayerDeck = Player;
using IReadOnlyPlayerDeck = const Player;

struct WorldState;
struct RaceStandings;
struct UnitState;
struct PlayerState;
struct PetState;
struct Event;
struct CastContext;

struct BaseEffectState;
struct BasePlayerEffectState;

using IEffectState = BaseEffectState;
using IEffectOnPlayer = BasePlayerEffectState;

}  // namespace Tav::Kel
