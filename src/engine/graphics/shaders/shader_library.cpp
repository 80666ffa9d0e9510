/*
 * Finds shaders by name and parses each one when it is first asked for. The index maps the names
 * found in the shader files to their files; `Load` then fills in the shader and its default
 * material, which all later callers share. The constructor registers the loaders that let assets
 * refer to both.
 */
#include "engine/graphics/shaders/shader_library.h"

#include <fmt/format.h>

#include "engine/resources/resources.h"
#include "engine/resources/value_text.h"

namespace Tav {
namespace {

Ptr<Asset> LoadMaterial(const AssetElement& element) {
    if (!element.children.empty()) element.children.front().Fail("a material has only attributes");
    // The shader is resolved before the other attributes because they are checked against it, so
    // their order in the element does not matter.
    const auto material = Make<Material>(Shader::Find(element.Require("shader")));
    if (!material->shader) element.Fail(fmt::format("there is no shader '{}'", element.Require("shader")));
    // Applied to keywords as well as uniforms, so a misspelt name is reported at its place instead
    // of being stored without effect.
    const auto requireInShader = [&](std::string_view name, const AssetLocation& location) {
        if (!material->HasProperty(name)) {
            location.Fail(fmt::format("the shader '{}' has no {}", element.Require("shader"), name));
        }
    };
    for (const auto& [name, value, location] : element.attributes) {
        if (name == "queue") {
            material->SetRenderQueue(ParseRenderQueue(value, location));
        } else if (name == "keywords") {
            for (const std::string_view keyword : SplitWords(value)) {
                requireInShader(keyword, location);
                material->EnableKeyword(keyword);
            }
        } else if (name != "shader") {
            requireInShader(name, location);
            ParseProperty(*material, name, value, location);
        }
    }
    return material;
}

}  // namespace

ShaderLibrary::ShaderLibrary() {
    Resources::RegisterFileLoader<ShaderFile>({".shader"}, [](const AssetFile& file) {
        const auto shaderFile = Make<ShaderFile>();
        shaderFile->fileName = file.path + file.extension;
        shaderFile->text = file.Read();
        return shaderFile;
    });
    Resources::RegisterFileLoader<ShaderInclude>({".glsl"}, [](const AssetFile& file) {
        const auto include = Make<ShaderInclude>();
        include->text = file.Read();
        return include;
    });
    Resources::RegisterPathLoader<Shader>([](const std::string& name) { return Shader::Find(name); });
    Resources::RegisterElementLoader<Material>("Material", LoadMaterial);
    // A material given by path is the default one of the shader with that name.
    Resources::RegisterPathLoader<Material>([](const std::string& name) { return Material::Default(name); });
}

void ShaderLibrary::BuildIndex() {
    if (isIndexed_) return;
    // If an earlier attempt threw, its entries are still here and would be taken for duplicates.
    // The flag is set last, so a failed build is tried again.
    entries_.clear();
    for (const AssetEntry& asset : Resources::List("shaders")) {
        if (asset.kind != ".shader") continue;
        const Ptr<ShaderFile> file = Resources::Load<ShaderFile>(asset.path);
        for (const std::string& name : ListShaderNames(file->text)) {
            // Stores the new file and returns the old one. A non-null old file means the name was
            // taken, even if by the same file.
            if (std::exchange(entries_[name].file, file)) {
                throw AssetException(fmt::format("{}: there is a shader '{}' already", file->fileName, name));
            }
        }
    }
    isIndexed_ = true;
}

ShaderLibrary::Entry* ShaderLibrary::Load(std::string_view name) {
    BuildIndex();
    const auto found = entries_.find(name);
    if (found == entries_.end()) return nullptr;
    Entry& entry = found->second;
    if (!entry.shader) {
        // If parsing throws, the entry keeps its null shader, and the next request parses it
        // again.
        entry.shader = ParseShader(name, entry.file->fileName, entry.file->text);
        entry.defaultMaterial = Make<Material>(entry.shader);
    }
    return &entry;
}

Ptr<Shader> ShaderLibrary::Find(std::string_view name) {
    const Entry* entry = Load(name);
    return entry ? entry->shader : nullptr;
}

Ptr<Material> ShaderLibrary::DefaultMaterial(std::string_view shaderName) {
    const Entry* entry = Load(shaderName);
    return entry ? entry->defaultMaterial : nullptr;
}

std::vector<Ptr<Shader>> ShaderLibrary::All() {
    BuildIndex();
    std::vector<Ptr<Shader>> shaders;
    // Parses whatever has not been used yet, so one broken shader makes the whole call throw. The
    // index is already built, so `Find` does not alter the map during the loop.
    for (const auto& entry : entries_) shaders.push_back(Find(entry.first));
    return shaders;
}

}  // namespace Tav
