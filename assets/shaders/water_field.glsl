// A texel of the height field: the height, and how much it changed in the last step. Both run from -1 to 1.
#include "packing.glsl"

vec2 ReadField(sampler2D field, vec2 uv) {
    vec4 texel = texture(field, uv);
    return 2.0 * vec2(Unpack(texel.rg), Unpack(texel.ba)) - 1.0;
}

vec4 WriteField(vec2 state) {
    return vec4(Pack(0.5 + 0.5 * state.x), Pack(0.5 + 0.5 * state.y));
}

// The heights to the left, to the right, below and above.
vec4 Neighbours(sampler2D field, vec2 uv) {
    vec3 texel = vec3(uTargetSize.zw, 0.0);
    return vec4(ReadField(field, uv - texel.xz).x, ReadField(field, uv + texel.xz).x,
                ReadField(field, uv - texel.zy).x, ReadField(field, uv + texel.zy).x);
}
