/*
 * Makes the build's settings known to the type registry, so that they can be handled by name.
 */
#include "rendering/model_viewer/runtime_game_properties.h"

#include "runtime/reflection/type_registry.h"

namespace Tav {

void RegisterRuntimeGameProperties(TypeRegistry& types) {
    // The strings are separate from the C++ identifiers: renaming a value or field in code leaves
    // its registered name as it was, and a new one must be added here.
    types.Enum<ServerProtocolType>("ServerProtocolType", {{"VexOn", ServerProtocolType::VexOn},
                                                          {"Offline", ServerProtocolType::Offline}});
    types.Class<RuntimeGameProperties, Asset>("RuntimeGameProperties")
        .Member<&RuntimeGameProperties::baseUrl>("baseUrl")
        .Member<&RuntimeGameProperties::environmentJson>("environmentJson")
        .Member<&RuntimeGameProperties::serverProtocolType>("serverProtocolType")
        .Member<&RuntimeGameProperties::referenceXml>("referenceXml")
        .Member<&RuntimeGameProperties::plxnAppId>("plxnAppId")
        .Member<&RuntimeGameProperties::plxnSecret>("plxnSecret")
        .Member<&RuntimeGameProperties::adNetwork>("adNetwork")
        .Member<&RuntimeGameProperties::hiddenPageTaps>("hiddenPageTaps");
}

}  // namespace Tav
