/*
 * Registers the bot preset, bot name and player records, pairing each field's member pointer with
 * the name it is known by in the type registry.
 */
#include "content/combat/participants.h"

#include "content/registration/record_class.h"

namespace Tav::Kel {

// A field reaches the registry only by being listed here, so a field added to one of these structs
// needs its own line too.
void RegisterParticipantRecords(TypeRegistry& types) {
    RecordClass<AIBotPresetRef>(types, "AIBotPresetRef")
        .Member<&AIBotPresetRef::presetName>("presetName")
        .Member<&AIBotPresetRef::isEnabled>("isEnabled")
        .Member<&AIBotPresetRef::behaviour>("behaviour")
        .Member<&AIBotPresetRef::minRating>("minRating")
        .Member<&AIBotPresetRef::maxRating>("maxRating");
    RecordClass<BotNamesRef>(types, "BotNamesRef").Member<&BotNamesRef::botNameVariant>("botNameVariant");
    RecordClass<PlayerRef>(types, "PlayerRef")
        .Member<&PlayerRef::hp>("hp")
        .Member<&PlayerRef::speed>("speed");
}

}  // namespace Tav::Kel
