// The shaders of the assets by name. Each is read when it is first asked for and kept until the engine stops.
#pragma once

#include <map>

#include "engine/engine.h"
#include "engine/graphics/shaders/shader_definition.h"

namespace Tav {

class ShaderLibrary : public EngineModule {
public:
    ShaderLibrary();

    Ptr<Shader> Find(std::string_view name);
    std::vector<Ptr<Shader>> All();
    Ptr<Material> DefaultMaterial(std::string_view shaderName);

    PropertySet globals;

private:
    struct Entry {
        Ptr<ShaderFile> file;
        Ptr<Shader> shader;
        Ptr<Material> defaultMaterial;
    };

    void BuildIndex();
    Entry* Load(std::string_view name);

    std::map<std::string, Entry, std::less<>> entries_;
    bool isIndexed_ = false;
};

}  // namespace Tav
