// The scene's fog, worked out per vertex: a wide surface that reaches into it needs a few cells.
@keywords FOG_DISABLE FOG_LINEAR_GRADIENT

@vertex
#ifdef FOG_LINEAR_GRADIENT
uniform sampler2D _FogGradient;
uniform vec4 _FogGradientParams;
#endif

// Its colour, and how much of it there is.
vec4 FogAt(vec3 world) {
#ifdef FOG_DISABLE
    return vec4(0.0);
#else
    if (uFogParams.x < 0.5 || uOwnLight > 0.5) return vec4(0.0);
    float depth = max(dot(world - uCameraPosition, uCameraForward), 0.0);
#ifdef FOG_LINEAR_GRADIENT
    vec2 amounts = clamp(vec2(depth, world.y) * _FogGradientParams.xz + _FogGradientParams.yw, 0.0, 1.0);
    vec4 fog = textureLod(_FogGradient, vec2(amounts.x, 0.5), 0.0);
    return vec4(fog.rgb * uFogColor.rgb, fog.a * amounts.x * amounts.y);
#else
    float thickness = depth * uFogParams.y;
    float amount = uFogParams.x < 1.5 ? (depth - uFogParams.z) / max(uFogParams.w - uFogParams.z, 1e-4)
                                      : 1.0 - exp(-thickness * (uFogParams.x < 2.5 ? 1.0 : thickness));
    return vec4(uFogColor.rgb, clamp(amount, 0.0, 1.0));
#endif
#endif
}
