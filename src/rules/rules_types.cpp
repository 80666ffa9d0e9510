/*
 * Registers the enums and classes of the rules layer with a TypeRegistry under fixed names.
 * RegisterRulesTypes is the entry point: it calls the registration functions of other units, adds
 * the status enums through the helper here and ends with ToggleViewModel. Each entry pairs a text
 * with an enumerator or a member, so the text does not follow when the C++ identifier is renamed.
 */
#include "rules/rules_types.h"

#include "rules/client/ai_bot_preset_holder.h"
#include "rules/client/toggle_view_model.h"
#include "rules/client/ui_utilities.h"
#include "rules/meta_models/badges_model.h"
#include "rules/meta_models/bonus_models.h"
#include "rules/rules/missions_rules.h"
#include "rules/rules/player_rules.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {
namespace {

void RegisterStatusEnums(TypeRegistry& types) {
    using Error = NicknameChangeError;
    // The texts are written out by hand, so a new enumerator has no registered name until it gets
    // an entry here. The alias only shortens the list; the type is still registered under its full
    // name.
    types.Enum<Error>("NicknameChangeError", {{"None", Error::None},
                                              {"TooShort", Error::TooShort},
                                              {"TooLong", Error::TooLong},
                                              {"ProhibitedWords", Error::ProhibitedWords},
                                              {"ProhibitedSymbols", Error::ProhibitedSymbols},
                                              {"Whitespaces", Error::Whitespaces},
                                              {"AlreadyChanged", Error::AlreadyChanged},
                                              {"TheSame", Error::TheSame},
                                              {"TooLowLevel", Error::TooLowLevel}});
    types.Enum<MilestoneStatus>("MilestoneStatus", {{"Locked", MilestoneStatus::Locked},
                                                    {"Unlocked", MilestoneStatus::Unlocked},
                                                    {"Claimed", MilestoneStatus::Claimed}});
    types.Enum<CvaStatus>("CvaStatus", {{"Unavailable", CvaStatus::Unavailable},
                                        {"Available", CvaStatus::Available},
                                        {"DailyLimitReached", CvaStatus::DailyLimitReached}});
}

}  // namespace

void RegisterRulesTypes(TypeRegistry& types) {
    RegisterGameStateTypes(types);
    RegisterStatusEnums(types);
    RegisterLocalClientPrefs(types);
    RegisterAIBotPresetHolders(types);
    RegisterUiUtilities(types);
    RegisterBadges(types);
    // Members are passed as template arguments, so removing or renaming one breaks the build here,
    // while a mistyped text compiles unnoticed.
    types.Class<ToggleViewModel>("ToggleViewModel")
        .Member<&ToggleViewModel::switchState>("switchState")
        .Member<&ToggleViewModel::header>("header")
        .Member<&ToggleViewModel::enable>("enable");
}

}  // namespace Tav::Kel
