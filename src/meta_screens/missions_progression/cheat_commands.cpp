/*
 * Filters typed characters, shortens record ids for display, and supplies the start and end of the
 * chain that defines a command.
 */
#include "meta_screens/missions_progression/cheat_commands.h"

#include "runtime/base/text.h"

namespace Tav::Kel {

char32_t CheatInputValidator::Any(const std::string&, int, char32_t added) {
    return added;
}

char32_t CheatInputValidator::Integers(const std::string&, int, char32_t added) {
    return added >= '0' && added <= '9' ? added : 0;
}

// A second point falls through to Integers, which refuses it with 0.
char32_t CheatInputValidator::Decimals(const std::string& text, int index, char32_t added) {
    return added == '.' && text.find('.') == std::string::npos ? added : Integers(text, index, added);
}

std::string FormatEntityRef(const EntityRef* record, const std::type_info& type) {
    if (!record) return {};
    const std::string className = ShortTypeName(type);
    // For VehicleRef the prefix is "id_vehicle_", so "id_vehicle_scout" becomes "scout". An id
    // without the prefix is returned whole.
    const std::string prefix = "id_" + ToLower(className.substr(0, className.rfind("Ref"))) + "_";
    const std::string& id = record->id.id();
    return id.starts_with(prefix) ? id.substr(prefix.size()) : id;
}

CheatCommandDef<> CheatCommand::Define(std::string description, std::string name) {
    return {{std::move(name), std::move(description)}, {}};
}

// The base class declares info and args, so they are assigned here and not in the initializer
// list.
CheatCommand::CheatCommand(CheatCommandInfo commandInfo, std::vector<Ptr<ICheatCommandParam>> parameters,
                           std::function<void()> callback)
    : callback_(std::move(callback)) {
    info = std::move(commandInfo);
    args = std::move(parameters);
}

}  // namespace Tav::Kel
