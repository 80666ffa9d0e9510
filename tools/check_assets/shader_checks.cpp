/*
 * Loads each .shader asset, then requires and validates every shader name listed in its text. Each
 * name gets its own Try inside the file's, so a problem is tied to the file's location.
 */
#include "check_assets/inspection.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shaders/shader_definition.h"

namespace Tav::Kel {

void CheckShaders(Inspection& inspection) {
    for (const AssetEntry& entry : Resources::List("shaders")) {
        if (entry.kind != ".shader") {
            continue;
        }
        inspection.Try(entry.location, [&] {
            for (const std::string& name : ListShaderNames(Resources::Load<ShaderFile>(entry.path)->text)) {
                inspection.Try(entry.location, [&] { Shader::Require(name)->Validate(); });
            }
        });
    }
}

}  // namespace Tav::Kel
