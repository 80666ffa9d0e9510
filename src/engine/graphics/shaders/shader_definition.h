// A shader as read from its text: sub-shaders, passes and their GLSL, with the variants compiled so far.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/device/device.h"
#include "engine/resources/asset_element.h"

namespace Tav {

struct ShaderPass {
    RenderState state;
    std::string vertex;
    std::string fragment;
    /// The declared keywords that this pass's text mentions. A variant is a bit mask over them.
    std::vector<PropertyId> keywords;
    /// Null for a variant that failed to compile.
    std::map<uint64_t, std::unique_ptr<DeviceProgram>> variants;

    /// Whether many copies of a mesh can be drawn with it at once: the fragment stage reads nothing that
    /// belongs to one renderer, and neither stage reads the target as it was before the draw.
    bool CanInstance() const;
    mutable std::optional<bool> canInstance;  ///< The answer, once it has been asked for.
};

struct SubShader {
    std::map<std::string, std::string, std::less<>> tags;
    std::vector<ShaderPass> passes;

    std::string_view GetTag(std::string_view tag) const;
};

struct ShaderDefinition {
    std::string name;
    int queue = RenderQueue::Geometry;
    PropertySet defaults;
    std::vector<SubShader> subShaders;  ///< At least one, each with at least one pass.
    /// The shader's own, then its includes. Compilers may ignore a `#line`'s source number, so the lines of
    /// file n are numbered from n * `LinesPerFile` instead.
    std::vector<std::string> files;
    static constexpr int LinesPerFile = 10000;
    /// The bit of a variant that reads the per-renderer uniforms from the copies of an instanced draw.
    static constexpr uint64_t InstancedVariant = 1ull << 63;

    /// Whether any pass's text has that identifier.
    bool Mentions(std::string_view identifier) const;
    /// Throws with the compiler's message.
    std::unique_ptr<DeviceProgram> Compile(const ShaderPass& pass, uint64_t variant) const;
    /// The pass's variant for the keywords that are on globally or in `material`, for single or instanced
    /// draws. Null if it does not compile, or cannot be instanced.
    DeviceProgram* ProgramFor(ShaderPass& pass, const PropertySet& material, bool instanced = false) const;
};

/// The text of a ".shader" file.
struct ShaderFile : Asset {
    std::string fileName;
    std::string text;
};

/// The text of a ".glsl" file.
struct ShaderInclude : Asset {
    std::string text;
};

/// The names that the text gives to its shaders.
std::vector<std::string> ListShaderNames(std::string_view text);
/// Reads one shader out of a file's text. Throws an `AssetException` with file and line.
Ptr<Shader> ParseShader(std::string_view name, std::string_view fileName, std::string_view text);

/// Reads a queue such as "Transparent", "Geometry+10" or "2450".
int ParseRenderQueue(std::string_view text, const AssetLocation& location);
/// Sets a uniform from its text: one to four numbers, a colour, or the path of a texture.
void ParseProperty(PropertySet& into, PropertyId id, std::string_view text, const AssetLocation& location);
bool ContainsIdentifier(std::string_view source, std::string_view identifier);

}  // namespace Tav
