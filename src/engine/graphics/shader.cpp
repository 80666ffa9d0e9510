/*
 * Turns shader text into device programs on demand and holds the values that feed them. A draw
 * hands `ProgramFor` a pass and its material: keywords enabled there or in the globals form a bit
 * mask, and the program for that mask is compiled once and kept in the pass. `Compile` puts
 * preludes, built-in declarations and keyword defines before the pass's own code, and maps a
 * compiler error back to a source file and line. Names are interned in one process-wide table, so
 * property sets compare indices instead of text.
 */
#include "engine/graphics/shader.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <deque>
#include <unordered_map>

#include "engine/graphics/graphics_system.h"
#include "engine/graphics/shaders/builtin_uniforms.h"
#include "engine/graphics/shaders/shader_library.h"
#include "engine/resources/asset_element.h"
#include "engine/system/engine_log.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

// `varying` lets one declaration serve both stages.
constexpr std::string_view kVertexPrelude = R"(#define VERTEX
#define varying out
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTangent;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aUv0;
layout(location = 5) in vec4 aUv1;
layout(location = 6) in vec4 aUv2;
)";
constexpr std::string_view kFragmentPrelude = R"(#define FRAGMENT
#define varying in
out vec4 fragColor;
)";
constexpr std::string_view kCommonPrelude = R"(#version 300 es
precision highp float;
precision highp int;
precision highp sampler2D;
precision highp samplerCube;
)";

// A deque does not move its strings as it grows, so the views used as keys stay valid; in a vector
// they would dangle. The empty name is entered first, so index 0 matches a default `PropertyId`.
struct NameTable {
    std::deque<std::string> names{""};
    std::unordered_map<std::string_view, uint32_t> indices{{"", 0}};
};

// Built on first use, so `PropertyId` constants in other source files can be made during static
// initialization, whatever its order.
NameTable& Names() {
    static NameTable table;
    return table;
}

template <class T>
const T* FindIn(const std::vector<std::pair<PropertyId, T>>& entries, PropertyId id) {
    for (const auto& [key, value] : entries) {
        if (key == id) return &value;
    }
    return nullptr;
}

template <class T>
void SetIn(std::vector<std::pair<PropertyId, T>>& entries, PropertyId id, T value) {
    const auto found = std::ranges::find(entries, id, &std::pair<PropertyId, T>::first);
    if (found == entries.end()) {
        entries.emplace_back(id, std::move(value));
    } else {
        found->second = std::move(value);
    }
}

/// Compilers start an error with "source:line" or "source(line)". A linker names no line.
AssetLocation PlaceOfError(std::string_view log, const std::vector<std::string>& files) {
    const size_t source = std::min(log.find(" 0:"), log.find(" 0("));
    int line = 0;
    if (source != std::string_view::npos)
        std::from_chars(log.data() + source + 3, log.data() + log.size(), line);
    const auto file = static_cast<size_t>(line / ShaderDefinition::LinesPerFile);
    if (file >= files.size()) return {files.front()};
    return {files[file], line % ShaderDefinition::LinesPerFile};
}

}  // namespace

PropertyId::PropertyId(std::string_view name) {
    NameTable& table = Names();
    if (const auto found = table.indices.find(name); found != table.indices.end()) {
        index_ = found->second;
        return;
    }
    index_ = static_cast<uint32_t>(table.names.size());
    // The key must view the stored copy, not the caller's text, which may be gone after the call.
    table.indices.emplace(table.names.emplace_back(name), index_);
}

const std::string& PropertyId::name() const {
    return Names().names[index_];
}

void PropertySet::SetVector(PropertyId id, Vector4 value) {
    SetIn(vectors_, id, value);
}

void PropertySet::SetMatrix(PropertyId id, const Matrix4x4& value) {
    SetIn(matrices_, id, value);
}

void PropertySet::SetTexture(PropertyId id, Ptr<Texture> texture) {
    if (texture) return SetIn(textures_, id, std::move(texture));
    // Null is erased rather than stored, so a lookup falls through to the next set, and whoever
    // finds an entry can dereference it.
    std::erase_if(textures_, [&](const auto& entry) { return entry.first == id; });
}

void PropertySet::SetKeyword(PropertyId keyword, bool enabled) {
    std::erase(keywords_, keyword);
    if (enabled) keywords_.push_back(keyword);
}

bool PropertySet::IsKeywordEnabled(PropertyId keyword) const {
    return std::ranges::find(keywords_, keyword) != keywords_.end();
}

const Vector4* PropertySet::FindVector(PropertyId id) const {
    return FindIn(vectors_, id);
}

const Matrix4x4* PropertySet::FindMatrix(PropertyId id) const {
    return FindIn(matrices_, id);
}

const Ptr<Texture>* PropertySet::FindTexture(PropertyId id) const {
    return FindIn(textures_, id);
}

std::string_view SubShader::GetTag(std::string_view tag) const {
    const auto found = tags.find(tag);
    return found == tags.end() ? std::string_view() : found->second;
}

bool ShaderDefinition::Mentions(std::string_view identifier) const {
    return std::ranges::any_of(subShaders, [&](const SubShader& subShader) {
        return std::ranges::any_of(subShader.passes, [&](const ShaderPass& pass) {
            return ContainsIdentifier(pass.vertex, identifier) ||
                   ContainsIdentifier(pass.fragment, identifier);
        });
    });
}

bool ShaderPass::CanInstance() const {
    // The answer is kept, so the pass's text must be final before the first call. Per-renderer
    // names are fine in the vertex stage, where they become attributes, but a fragment stage would
    // see one uniform for all copies.
    if (!canInstance) {
        canInstance = !MentionsPerRendererUniforms(fragment) &&
                      !ContainsIdentifier(vertex, "uTargetTexture") &&
                      !ContainsIdentifier(fragment, "uTargetTexture");
    }
    return *canInstance;
}

std::unique_ptr<DeviceProgram> ShaderDefinition::Compile(const ShaderPass& pass, uint64_t variant) const {
    std::string defines;
    std::string enabled;
    for (size_t bit = 0; bit < pass.keywords.size(); ++bit) {
        // With keywords A, B and C, variant 5 (binary 101) defines A and C. Bit 63 marks
        // instancing, which leaves room for 63 keywords.
        if ((variant >> bit & 1) == 0) continue;
        defines += fmt::format("#define {} 1\n", pass.keywords[bit].name());
        enabled += ' ' + pass.keywords[bit].name();
    }
    const bool instanced = (variant & InstancedVariant) != 0;
    if (instanced) enabled += " (instanced)";
    // GLSL wants #version before anything else, so the common prelude leads. The defines precede
    // the pass's code so that it can test them. The fragment stage gets plain uniforms even in an
    // instanced variant.
    const auto stage = [&](bool perInstance, std::string_view prelude, const std::string& code) {
        return std::string(kCommonPrelude) + BuiltinDeclarations(perInstance) + defines +
               std::string(prelude) + code;
    };
    try {
        return GraphicsSystem::Get().device().Compile(stage(instanced, kVertexPrelude, pass.vertex),
                                                      stage(false, kFragmentPrelude, pass.fragment));
    } catch (const Exception& error) {
        const std::string_view log = Trim(error.what());
        PlaceOfError(log, files).Fail(fmt::format("shader '{}'{}: {}", name, enabled, log));
    }
}

DeviceProgram* ShaderDefinition::ProgramFor(ShaderPass& pass, const PropertySet& material,
                                            bool instanced) const {
    if (instanced && !pass.CanInstance()) return nullptr;
    const PropertySet& globals = Shader::globals();
    uint64_t variant = instanced ? InstancedVariant : 0;
    for (size_t bit = 0; bit < pass.keywords.size(); ++bit) {
        const PropertyId keyword = pass.keywords[bit];
        if (material.IsKeywordEnabled(keyword) || globals.IsKeywordEnabled(keyword)) variant |= 1ull << bit;
    }
    // A failed variant stays in the map as null, so later draws neither compile nor log it again.
    // A program that exists but is no longer alive is compiled anew; it is dropped first, so that
    // a failure then leaves null too.
    const auto [entry, isNew] = pass.variants.try_emplace(variant);
    std::unique_ptr<DeviceProgram>& program = entry->second;
    if (isNew || (program && !program->isAlive())) {
        program.reset();
        try {
            program = Compile(pass, variant);
        } catch (const AssetException& error) {
            EngineLog::Error(error.Message());
        }
    }
    return program.get();
}

Shader::Shader(std::unique_ptr<ShaderDefinition> definition) : definition_(std::move(definition)) {
    name = definition_->name;
}

// Defined here because destroying the unique_ptr needs the complete `ShaderDefinition`, which the
// header only declares.
Shader::~Shader() = default;

Ptr<Shader> Shader::Find(std::string_view name) {
    return GetModule<ShaderLibrary>().Find(name);
}

Ptr<Shader> Shader::Require(std::string_view name) {
    Ptr<Shader> shader = Find(name);
    if (!shader) throw KeyNotFoundException(fmt::format("There is no shader '{}'", name));
    return shader;
}

std::vector<Ptr<Shader>> Shader::All() {
    return GetModule<ShaderLibrary>().All();
}

PropertySet& Shader::globals() {
    return GetModule<ShaderLibrary>().globals;
}

int Shader::renderQueue() const {
    return definition_->queue;
}

int Shader::passCount() const {
    return static_cast<int>(definition_->subShaders.front().passes.size());
}

std::string_view Shader::GetTag(std::string_view tag) const {
    return definition_->subShaders.front().GetTag(tag);
}

// The programs are discarded, not kept in the pass: only the exception matters, and the first one
// ends the run. An instanceable pass with two keywords is compiled 2 * (1 + 2) = 6 times.
void Shader::Validate() {
    for (const SubShader& subShader : definition_->subShaders) {
        for (const ShaderPass& pass : subShader.passes) {
            std::vector<uint64_t> kinds{0};
            if (pass.CanInstance()) kinds.push_back(ShaderDefinition::InstancedVariant);
            for (const uint64_t kind : kinds) {
                definition_->Compile(pass, kind);
                for (size_t bit = 0; bit < pass.keywords.size(); ++bit)
                    definition_->Compile(pass, kind | 1ull << bit);
            }
        }
    }
}

}  // namespace Tav
