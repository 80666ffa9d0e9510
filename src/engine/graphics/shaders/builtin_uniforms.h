// The uniforms that every shader has without declaring them, and the value of any uniform for one draw.
#pragma once

#include "engine/graphics/graphics_system.h"
#include "engine/graphics/shaders/shader_definition.h"

namespace Tav {

/// GLSL. With `perInstance`, for the vertex stage of an instanced draw: the uniforms that belong to one
/// renderer (model matrices and colour) are read from the copy's attributes instead, under the same names.
const std::string& BuiltinDeclarations(bool perInstance = false);
/// Whether a stage's text reads any of the uniforms that belong to one renderer.
bool MentionsPerRendererUniforms(std::string_view source);

/// The per-renderer values of one copy in an instanced draw.
InstanceData MakeInstance(const Matrix4x4& model, Color rendererColor);

/// Everything that a uniform's value can come from.
struct UniformSources {
    GraphicsSystem& system;
    const Matrix4x4& model;
    /// In order of precedence.
    std::array<const PropertySet*, 4> sets;
};

UniformValue ResolveUniform(const Uniform& uniform, const UniformSources& sources);

}  // namespace Tav
