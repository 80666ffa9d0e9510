/*
 * Describes the commands to the reflection registry, each as a subclass of SyncCMD with the
 * members that are to travel. It has to run before a SerializationCore is built over SyncCMD,
 * since that table takes its subclasses from the registry.
 */
#include "simulation/sync/sync_commands.h"

#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {
namespace {

template <class Command>
void RegisterLaunchCommand(TypeRegistry& types, const char* name) {
    // A field that is not listed here is unknown to the serializers and keeps its default on the
    // other side.
    types.Class<Command, SyncCMD>(name)
        .template Member<&Command::cardIndex>("cardIndex")
        .template Member<&Command::input>("input");
}

}  // namespace

// A pure virtual destructor still needs a body, because the destructors of the subclasses call it.
SyncCMD::~SyncCMD() = default;

void RegisterSyncCommands(TypeRegistry& types) {
    types.Class<SyncCMD>("SyncCMD").Member<&SyncCMD::clientTimestampMS>("clientTimestampMS");
    types.Class<SyncCMD_EnqueueMoveCommand, SyncCMD>("SyncCMD_EnqueueMoveCommand")
        .Member<&SyncCMD_EnqueueMoveCommand::input>("input");
    types.Class<SyncCMD_EnqueueMoveCommandSync, SyncCMD>("SyncCMD_EnqueueMoveCommandSync")
        .Member<&SyncCMD_EnqueueMoveCommandSync::input>("input");
    RegisterLaunchCommand<SyncCMD_EnqueueLaunchProjectileCommand>(types,
                                                                  "SyncCMD_EnqueueLaunchProjectileCommand");
    RegisterLaunchCommand<SyncCMD_EnqueueLaunchProjectileCommand2>(types,
                                                                   "SyncCMD_EnqueueLaunchProjectileCommand2");
    types.Class<SyncCMD_Abandon, SyncCMD>("SyncCMD_Abandon");
}

}  // namespace Tav::Kel
