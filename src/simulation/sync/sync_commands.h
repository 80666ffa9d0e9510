// What a client of a networked match sends, and the names that it shares with the room.
#pragma once

#include <cstdint>

#include "simulation/sync/network_states.h"

namespace Tav::Kel {

namespace SyncProtocolConstants {

// The event codes of the room's messages.
inline constexpr uint8_t SYNC_SERVERAUTH_WORLD_STATE_EVENT = 1;
// Sender and receiver must agree on these numbers, so changing one means changing both ends.
inline constexpr uint8_t SYNC_SERVERAUTH_SYNCCMD = 2;
inline constexpr uint8_t SYNC_SERVERAUTH_RACE_STATE_EVENT = 3;
inline constexpr uint8_t SYNC_SERVERAUTH_WORLD_PARTIAL_STATE_EVENT = 4;

// The properties of the room.
inline constexpr const char* GAME_RESULT_FOR_PLAYER_PROPERTY_NAME = "GameResultForPlayer_{0}";
inline constexpr const char* SIMULATION_PARAMETERS_PROPERTY_NAME = "SimulationParameters";
inline constexpr const char* GAMEPLAY_LOADED_PROPERTY_NAME = "GameplayLoaded";
inline constexpr const char* CHEAT_CONTEXT_PROPERTY_NAME = "CheatContext";
inline constexpr const char* DEBUGROOM_SIMULATION_PLAYER_PARAMETERS_PROPERTY_NAME =
    "SimulationPlayerParameters";

}  // namespace SyncProtocolConstants

// The pure destructor makes the class abstract: a message always holds one of the subclasses, and
// its type tells the receiver which command it is.
struct SyncCMD : virtual Object {
    // Set by the constructor, which the subclasses inherit; without an argument it is 0, so a
    // reader can create a command first and fill it afterwards.
    int32_t clientTimestampMS;

    explicit SyncCMD(int32_t timestampMS = 0) : clientTimestampMS(timestampMS) {}
    ~SyncCMD() override = 0;
};

struct SyncCMD_EnqueueMoveCommand : SyncCMD {
    using SyncCMD::SyncCMD;
    // Null until set. In the binary form the input is a separate object, and the command holds
    // only its number, or -1 for null.
    Ptr<MoveCommandInput> input;
};

struct SyncCMD_EnqueueMoveCommandSync : SyncCMD {
    using SyncCMD::SyncCMD;
    Ptr<SyncCommandInput> input;
};

struct SyncCMD_EnqueueLaunchProjectileCommand : SyncCMD {
    using SyncCMD::SyncCMD;
    int32_t cardIndex = 0;
    Ptr<LaunchProjectileCommandInput> input;
};

// Has the same members as the command above, so only the type distinguishes the two in a message.
struct SyncCMD_EnqueueLaunchProjectileCommand2 : SyncCMD {
    using SyncCMD::SyncCMD;
    int32_t cardIndex = 0;
    Ptr<LaunchProjectileCommandInput> input;
};

// Adds no data; its type is the whole request.
struct SyncCMD_Abandon : SyncCMD {
    using SyncCMD::SyncCMD;
};

void RegisterSyncCommands(TypeRegistry& types);

}  // namespace Tav::Kel
