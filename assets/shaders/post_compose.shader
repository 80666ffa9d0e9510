// Draws the finished picture. Each effect switches its own part on, so only what is shown is paid for.
@shader Lumetra/Post Effect/Compose
@keywords ANTIALIASING_ENABLED BLOOM_ENABLED BLUR_ENABLED CHROMATIC_ABERRATION_ENABLED COLOR_CORRECTION_ENABLED
@keywords DEPTH_OF_FIELD_ENABLED DEPTH_OF_FIELD_DEBUG_ENABLED DESATURATION_ENABLED DISTORTION_ENABLED
@keywords MOTION_BLUR_ENABLED RADIAL_BLUR_ENABLED SINEWAVE_DISTORTION_ENABLED VIGNETTING_ENABLED FINE_RAMP
#include "blit.glsl"
#include "packing.glsl"

@fragment
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _BloomTexture, _BlurTexture, _DoFBlurTexture;
uniform vec4 _BloomTexture_ST, _BlurTexture_ST, _DoFBlurTexture_ST;
uniform vec4 _BloomTexture_TexelSize, _BlurTexture_TexelSize, _DoFBlurTexture_TexelSize;
uniform sampler2D _ColorCorrectionTex, _DistortionTex, _MotionBlurVelocityTex;
uniform vec4 _ColorCorrectionTex_TexelSize;
uniform float _BloomScale, _ChromaticAberration, _DistortionFactor, _MotionBlurScale, _SineDistortionSpeed;
uniform vec4 _Desaturation, _RadialBlurCenterAndSpread, _SineDistortionParams, _VignetteColor;

// From the middle of a cell's first texel to that of its last, so that nothing of its neighbours shows.
vec4 Cell(sampler2D atlas, vec4 place, vec4 texelSize, vec2 uv) {
    return texture(atlas, uv * (place.xy - texelSize.xy) + (place.zw + 0.5 * texelSize.xy));
}

vec2 Displace(vec2 uv) {
#ifdef SINEWAVE_DISTORTION_ENABLED
    uv += _SineDistortionParams.xy * sin(uv.yx * _SineDistortionParams.zw + uTime.x * _SineDistortionSpeed);
    uv = clamp(uv, 0.0, 1.0);
#endif
#ifdef DISTORTION_ENABLED
    // At a factor of 1, the full range of the texture shifts by a tenth of the screen.
    uv += (texture(_DistortionTex, uv).rg - 128.0 / 255.0) * (0.2 * _DistortionFactor);
    uv = clamp(uv, 0.0, 1.0);
#endif
    return uv;
}

// Blurs along edges, in three samples. The four pixels that are shaded together each look past their own corner,
// so the derivatives give the slope of the brightness over four pixels by four.
vec4 SmoothEdges(vec2 uv) {
    vec2 outward = 2.0 * fract(0.5 * gl_FragCoord.xy) - 1.0;
    float brightness = dot(texture(_MainTex, uv + outward * _MainTex_TexelSize.xy).rgb, vec3(0.35, 0.5, 0.15));
    vec2 along = vec2(-dFdy(brightness), dFdx(brightness));
    along *= 0.7 * inversesqrt(dot(along, along) + 0.001) * _MainTex_TexelSize.xy;
    return 0.5 * (texture(_MainTex, uv - along) + texture(_MainTex, uv + along));
}

vec4 Streak(vec4 first, vec2 uv, vec2 reach) {
    for (int i = 1; i < 6; ++i) first += texture(_MainTex, uv + reach * (float(i) / 5.0));
    return first / 6.0;
}

vec4 Scene(vec2 uv) {
#ifdef ANTIALIASING_ENABLED
    vec4 color = SmoothEdges(uv);
#else
    vec4 color = texture(_MainTex, uv);
#endif
#ifdef CHROMATIC_ABERRATION_ENABLED
    vec2 fringe = (2.0 * uv - 1.0) * _ChromaticAberration * _MainTex_TexelSize.xy;
    color.r = texture(_MainTex, uv - fringe).r;
    color.b = texture(_MainTex, uv + fringe).b;
#endif
#ifdef MOTION_BLUR_ENABLED
    vec4 velocity = texture(_MotionBlurVelocityTex, uv);
    color = Streak(color, uv, (0.5 - vec2(Unpack(velocity.rg), Unpack(velocity.ba))) * _MotionBlurScale);
#endif
#ifdef RADIAL_BLUR_ENABLED
    vec4 radial = _RadialBlurCenterAndSpread;
    color = Streak(color, uv, 2.0 * (uv - radial.xy) * radial.z * _MainTex_TexelSize.xy);
#endif
    return color;
}

vec3 Grade(vec3 color) {
#ifdef DESATURATION_ENABLED
    color = mix(vec3(dot(color, _Desaturation.rgb)), color, _Desaturation.a);
#endif
#if defined(COLOR_CORRECTION_ENABLED) && defined(FINE_RAMP)
    ivec3 at = ivec3(clamp(color, 0.0, 1.0) * (_ColorCorrectionTex_TexelSize.z - 1.0) + 0.5);
    color = vec3(texelFetch(_ColorCorrectionTex, ivec2(at.r, 0), 0).r,
                 texelFetch(_ColorCorrectionTex, ivec2(at.g, 0), 0).g,
                 texelFetch(_ColorCorrectionTex, ivec2(at.b, 0), 0).b);
#elif defined(COLOR_CORRECTION_ENABLED)
    vec3 at = color * (1.0 - _ColorCorrectionTex_TexelSize.x) + 0.5 * _ColorCorrectionTex_TexelSize.x;
    color = vec3(textureLod(_ColorCorrectionTex, vec2(at.r, 0.5), 0.0).r,
                 textureLod(_ColorCorrectionTex, vec2(at.g, 0.5), 0.0).g,
                 textureLod(_ColorCorrectionTex, vec2(at.b, 0.5), 0.0).b);
#endif
#ifdef VIGNETTING_ENABLED
    vec2 fromMiddle = vUv - 0.5;
    float corner = 2.0 * dot(fromMiddle, fromMiddle);
    color *= 1.0 - corner * corner * (_VignetteColor.rgb * (1.0 - _VignetteColor.a));
#endif
    return color;
}

void main() {
    vec2 uv = Displace(vUv);
#ifdef BLUR_ENABLED
    vec4 color = Cell(_BlurTexture, _BlurTexture_ST, _BlurTexture_TexelSize, uv);
#else
    vec4 color = Scene(uv);
#endif
#if defined(DEPTH_OF_FIELD_ENABLED) || defined(DEPTH_OF_FIELD_DEBUG_ENABLED)
    vec4 unfocused = Cell(_DoFBlurTexture, _DoFBlurTexture_ST, _DoFBlurTexture_TexelSize, uv);
#ifdef DEPTH_OF_FIELD_DEBUG_ENABLED
    color.rgb = unfocused.aaa;
#else
    color.rgb = mix(color.rgb, unfocused.rgb, unfocused.a);
#endif
#endif
#ifdef BLOOM_ENABLED
    color.rgb += Cell(_BloomTexture, _BloomTexture_ST, _BloomTexture_TexelSize, uv).rgb * _BloomScale;
#endif
    fragColor = vec4(Grade(color.rgb), color.a);
}
