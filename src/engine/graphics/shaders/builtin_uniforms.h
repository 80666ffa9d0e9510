// The uniforms that every shader has without declaring them, and the value of any uniform for one draw.
#pragma once

#include "engine/graphics/graphics_system.h"
#include "engine/graphics/shaders/shader_definition.h"

namespace Tav {

/// GLSL.
const std::string& BuiltinDeclarations();

/// Everything that a uniform's value can come from.
struct UniformSources {
    GraphicsSystem& system;
    const Matrix4x4& model;
    /// In order of precedence.
    std::array<const PropertySet*, 4> sets;
};

UniformValue ResolveUniform(const Uniform& uniform, const UniformSources& sources);

}  // namespace Tav
