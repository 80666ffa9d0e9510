/*
 * Supplies the value of a uniform for one draw. A single table lists the built-in uniforms: from
 * it come the GLSL declarations put before each stage and the functions that compute their values
 * from the graphics system's state and the model matrix. `ResolveUniform` asks that table first,
 * then searches the property sets in order, then falls back to a value that suits the type. For
 * instanced draws the per-renderer names become macros over attributes, which `MakeInstance` fills
 * for each copy.
 */
#include "engine/graphics/shaders/builtin_uniforms.h"

#include <fmt/format.h>

#include "engine/system/time.h"

namespace Tav {
namespace {

UniformValue ValueOf(Vector4 vector) {
    return {.numbers = {vector.x, vector.y, vector.z, vector.w}};
}

// Takes the upper left size x size part and packs it row by row without gaps: for size 3, row 1
// starts at number 3, not 4.
UniformValue ValueOf(const Matrix4x4& matrix, int size = 4) {
    UniformValue value;
    for (int row = 0; row < size; ++row) std::copy_n(matrix[row], size, &value.numbers[row * size]);
    return value;
}

UniformValue ValueOf(Texture& texture) {
    return {.texture = texture.Resident(), .filter = texture.filterMode, .wrap = texture.wrapMode};
}

// Gives width, height and their reciprocals. Sizes below 1 count as 1, which avoids dividing by
// zero: 200 x 0 gives (200, 1, 0.005, 1).
UniformValue SizeOf(int width, int height) {
    const Vector2 size(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
    return ValueOf(Vector4(size, {1 / size.x, 1 / size.y}));
}

/// The inverse transpose up to a positive factor, which needs no division and suits flattened models too.
Matrix4x4 Cofactors(const Matrix4x4& model) {
    // Cofactors are the inverse transpose times the determinant, which is negative for a mirroring
    // model and would turn normals inside out without this sign. Scaling by (2, 1, 1) gives the
    // diagonal (1, 2, 2), twice the inverse transpose (0.5, 1, 1), so normals need normalizing
    // afterwards.
    const float sign = model.mirrors() ? -1 : 1;
    Matrix4x4 cofactors;
    for (int row = 0; row < 3; ++row) {
        const Vector3 cross =
            Vector3::Cross(model.GetRow((row + 1) % 3).xyz(), model.GetRow((row + 2) % 3).xyz());
        cofactors.SetRow(row, Vector4(cross * sign));
    }
    return cofactors;
}

UniformValue NormalMatrix(const UniformSources& sources) {
    return ValueOf(Cofactors(sources.model), 3);
}

UniformValue FogParameters(const UniformSources& sources) {
    const FogSettings& fog = sources.system.fog;
    // Disabled fog is sent as mode 0 whatever `fog.mode` holds; the other three numbers are still
    // filled in.
    const float mode = fog.enabled ? static_cast<float>(fog.mode) : 0;
    return ValueOf(Vector4(mode, fog.density, fog.startDistance, fog.endDistance));
}

UniformValue TargetTexture(const UniformSources& sources) {
    const Ptr<RenderTexture>& color = sources.system.state.target.color;
    return ValueOf(color ? *color : *sources.system.Screen());
}

// One row serves both the declaration and the value, so `type` must be the GLSL type that fits
// what `compute` returns.
struct Builtin {
    const char* type;
    const char* name;
    UniformValue (*compute)(const UniformSources&);
    /// What it stands for in the vertex stage of an instanced draw; null if it is the same for every copy.
    const char* perInstance = nullptr;
};

using In = const UniformSources&;
// The last column is pasted into the shader as macro text, so products need their parentheses:
// without them, `uModelView[3]` would index `iModel` alone.
constexpr Builtin kBuiltins[] = {
    {"mat4", "uModel", [](In in) { return ValueOf(in.model); }, "iModel"},
    {"mat4", "uWorldToModel", [](In in) { return ValueOf(in.model.inverse()); }, "inverse(iModel)"},
    {"mat3", "uNormalMatrix", NormalMatrix, "iNormalMatrix"},
    {"mat4", "uView", [](In in) { return ValueOf(in.system.state.matrices.view); }},
    {"mat4", "uProjection", [](In in) { return ValueOf(in.system.state.matrices.projection); }},
    {"mat4", "uViewProjection", [](In in) { return ValueOf(in.system.state.matrices.viewProjection); }},
    {"mat4", "uModelView", [](In in) { return ValueOf(in.system.state.matrices.view * in.model); },
     "(uView * iModel)"},
    {"mat4", "uModelViewProjection",
     [](In in) { return ValueOf(in.system.state.matrices.viewProjection * in.model); },
     "(uViewProjection * iModel)"},
    {"vec4", "uRendererColor", [](In in) { return ValueOf(in.system.state.rendererColor.ToVector()); },
     "iRendererColor"},
    {"vec3", "uCameraPosition", [](In in) { return ValueOf(Vector4(in.system.state.viewer.position)); }},
    {"vec3", "uCameraForward", [](In in) { return ValueOf(Vector4(in.system.state.viewer.forward)); }},
    {"vec4", "uCameraPlanes", [](In in) { return ValueOf(in.system.state.viewer.planes); }},
    {"vec3", "uLightDirection", [](In in) { return ValueOf(Vector4(in.system.state.viewer.toLight)); }},
    {"vec4", "uLightColor", [](In in) { return ValueOf(in.system.state.viewer.lightColor.ToVector()); }},
    {"float", "uOwnLight",
     [](In in) { return ValueOf(Vector4(in.system.state.viewer.hasOwnLight, 0, 0, 0)); }},
    {"vec4", "uScreenSize",
     [](In in) { return SizeOf(in.system.Viewport().width, in.system.Viewport().height); }},
    {"vec4", "uTargetSize",
     [](In in) { return SizeOf(in.system.state.target.width(), in.system.state.target.height()); }},
    {"vec4", "uTime",
     [](In) { return ValueOf(Vector4(Time::time(), Time::unscaledTime(), Time::deltaTime(), 0)); }},
    {"vec4", "uFogColor", [](In in) { return ValueOf(in.system.fog.color.ToVector()); }},
    {"vec4", "uFogParams", FogParameters},
    {"sampler2D", "uTargetTexture", TargetTexture},
};

const Builtin* FindBuiltin(PropertyId id) {
    // Filled once, on the first call. Ids are small and dense, so the table is indexed by them
    // directly; slots of other names stay null, and ids interned later may lie past its end.
    static const std::vector<const Builtin*> byId = [] {
        std::vector<const Builtin*> table;
        for (const Builtin& builtin : kBuiltins) {
            const size_t index = PropertyId(builtin.name).index();
            table.resize(std::max(table.size(), index + 1));
            table[index] = &builtin;
        }
        return table;
    }();
    return id.index() < byId.size() ? byId[id.index()] : nullptr;
}

// `find` selects the kind of value to look for. The first set that has one wins, and none of the
// set pointers may be null.
template <class T>
const T* FindFirst(const UniformSources& sources, const T* (PropertySet::*find)(PropertyId) const,
                   PropertyId id) {
    for (const PropertySet* set : sources.sets) {
        if (const T* value = (set->*find)(id)) return value;
    }
    return nullptr;
}

/// A texture that is missing, of the other shape or refused by the device reads as white, or a cube as black.
UniformValue TextureValue(const Uniform& uniform, const UniformSources& sources) {
    const bool wantsCube = uniform.type == UniformType::CubeTexture;
    // Only the first texture found is considered. If it is unusable the fallback is taken, not the
    // texture of a later set.
    if (const Ptr<Texture>* texture = FindFirst(sources, &PropertySet::FindTexture, uniform.id)) {
        const UniformValue value = ValueOf(**texture);
        if (value.texture && value.texture->layout.isCube == wantsCube) return value;
    }
    return wantsCube ? ValueOf(*sources.system.blackCube) : ValueOf(*sources.system.white);
}

UniformValue VectorValue(const Uniform& uniform, const UniformSources& sources) {
    if (const Vector4* value = FindFirst(sources, &PropertySet::FindVector, uniform.id))
        return ValueOf(*value);
    // Scale 1 and offset 0 leave texture coordinates unchanged.
    if (uniform.isScaleOffset) return ValueOf(Vector4(1, 1, 0, 0));
    if (uniform.texelSizeOf == PropertyId()) return {};
    const Ptr<Texture>* texture = FindFirst(sources, &PropertySet::FindTexture, uniform.texelSizeOf);
    // The texel size follows the texture found by the same precedence, or 1 x 1 without one.
    // `SizeOf` puts the size first, so the pairs are swapped: 256 x 128 becomes (1/256, 1/128,
    // 256, 128).
    const auto size = (texture ? SizeOf((*texture)->width(), (*texture)->height()) : SizeOf(1, 1)).numbers;
    return ValueOf(Vector4(size[2], size[3], size[0], size[1]));
}

}  // namespace

// The locations follow the mesh's own channels, 0 to 6.
constexpr std::string_view kInstanceAttributes = R"(#define INSTANCED 1
layout(location = 7) in mat4 iModel;
layout(location = 11) in mat3 iNormalMatrix;
layout(location = 14) in vec4 iRendererColor;
)";

const std::string& BuiltinDeclarations(bool perInstance) {
    // Both texts are built on the first call and live until the process ends, so callers may keep
    // the reference. Text 1 starts with the attributes that its macros refer to.
    static const std::array<std::string, 2> declarations = [] {
        std::array<std::string, 2> text{"", std::string(kInstanceAttributes)};
        for (const Builtin& builtin : kBuiltins) {
            text[0] += fmt::format("uniform {} {};\n", builtin.type, builtin.name);
            text[1] += builtin.perInstance ? fmt::format("#define {} {}\n", builtin.name, builtin.perInstance)
                                           : fmt::format("uniform {} {};\n", builtin.type, builtin.name);
        }
        return text;
    }();
    return declarations[perInstance ? 1 : 0];
}

bool MentionsPerRendererUniforms(std::string_view source) {
    return std::ranges::any_of(kBuiltins, [&](const Builtin& builtin) {
        return builtin.perInstance && ContainsIdentifier(source, builtin.name);
    });
}

// GLSL matrix attributes take one location per column, so elements are stored column by column,
// unlike the rows of `ValueOf`: `model[0][3]` lands at number 12. The normals use the same
// cofactors as `uNormalMatrix`, so single and instanced draws agree.
InstanceData MakeInstance(const Matrix4x4& model, Color rendererColor) {
    InstanceData instance;
    const Matrix4x4 cofactors = Cofactors(model);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) instance.model[column * 4 + row] = model[row][column];
    }
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) instance.normalMatrix[column * 3 + row] = cofactors[row][column];
    }
    const Vector4 color = rendererColor.ToVector();
    instance.rendererColor = {color.x, color.y, color.z, color.w};
    return instance;
}

// Built-ins come first, so a value that a material sets under a built-in name has no effect. A
// matrix that no set holds becomes the identity, not zero.
UniformValue ResolveUniform(const Uniform& uniform, const UniformSources& sources) {
    if (const Builtin* builtin = FindBuiltin(uniform.id)) return builtin->compute(sources);
    switch (uniform.type) {
        case UniformType::Texture:
        case UniformType::CubeTexture: return TextureValue(uniform, sources);
        case UniformType::Matrix3:
        case UniformType::Matrix4: {
            const Matrix4x4* matrix = FindFirst(sources, &PropertySet::FindMatrix, uniform.id);
            return ValueOf(matrix ? *matrix : Matrix4x4::identity,
                           uniform.type == UniformType::Matrix3 ? 3 : 4);
        }
        default: return VectorValue(uniform, sources);
    }
}

}  // namespace Tav
