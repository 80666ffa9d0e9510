// The passes that post effects run between cells of the atlases.
#include "blit.glsl"

@fragment
uniform vec4 _MainTex_TexelSize;
uniform vec4 offsets;

// The source at an offset across its cell, without reaching into the neighbours.
vec4 Source(vec2 offset) {
    vec2 margin = 0.5 * _MainTex_TexelSize.xy;
    vec2 at = vMainUv + offset * _MainTex_ST.xy;
    return texture(_MainTex, clamp(at, _MainTex_ST.zw + margin, _MainTex_ST.zw + _MainTex_ST.xy - margin));
}

// Nine steps of `offsets`, read as five filtered samples.
vec4 Gaussian() {
    vec2 near = 1.3846 * offsets.xy;
    vec2 far = 3.2308 * offsets.xy;
    return 0.227 * Source(vec2(0.0)) + 0.3162 * (Source(near) + Source(-near)) + 0.0703 * (Source(far) + Source(-far));
}

@shader Lumetra/Post Effect/Separable Gaussian Blur
@pass
@fragment
void main() {
    fragColor = Gaussian();
}

// Halves the size. One filtered sample is the mean of four pixels.
@pass
@fragment
void main() {
    fragColor = texture(_MainTex, vMainUv);
}

// Halves the size, keeping the brightest of four pixels.
@pass
@fragment
void main() {
    vec2 reach = 0.5 * _MainTex_TexelSize.xy / _MainTex_ST.xy;
    vec2 crossed = vec2(reach.x, -reach.y);
    fragColor = max(max(Source(reach), Source(-reach)), max(Source(crossed), Source(-crossed)));
}

@shader Lumetra/Post Effect/Separable Gaussian Blur (Dirty Lens Glare)
@fragment
uniform sampler2D _DirtyLensGlareTexture;
uniform float _DirtyLensGlareIntensity;
void main() {
    vec4 dirt = texture(_DirtyLensGlareTexture, vUv);
    fragColor = Gaussian() * vec4(1.0 + dirt.rgb * dirt.a * _DirtyLensGlareIntensity, 1.0);
}

// What is brighter than the threshold. The saturation is the weights of grey, then how much colour is kept.
@shader Lumetra/Post Effect/Brightness
@keywords BLOOM_ALPHA_MASK_ON
@fragment
uniform vec4 _BloomSaturation;
uniform float _BloomBlackThreshold;
void main() {
    vec4 color = texture(_MainTex, vMainUv);
    float grey = dot(color.rgb, _BloomSaturation.rgb);
    float excess = clamp((grey - _BloomBlackThreshold) / max(1.0 - _BloomBlackThreshold, 0.001), 0.0, 1.0);
#ifdef BLOOM_ALPHA_MASK_ON
    excess *= color.a;
#endif
    fragColor = vec4(mix(vec3(grey), color.rgb, _BloomSaturation.a) * excess, 1.0);
}

// Copies the picture, with how far it is out of focus as its alpha.
@shader Lumetra/Post Effect/Depth Of Field Copy
#include "depth.glsl"
@pass
@fragment
uniform sampler2D _CameraDepthTexture;
uniform vec4 _CameraDepthTexture_ST;
uniform vec4 _DoFParams;
void main() {
    float stored = texture(_CameraDepthTexture, vUv * _CameraDepthTexture_ST.xy + _CameraDepthTexture_ST.zw).r;
    float beyond = EyeDepth(stored) - _DoFParams.x;
    float range = abs(beyond < 0.0 ? _DoFParams.z : _DoFParams.w);
    fragColor = vec4(texture(_MainTex, vMainUv).rgb, abs(beyond) / max(range, 0.001));
}

// Without depth, all is in focus.
@pass
@fragment
void main() {
    fragColor = vec4(texture(_MainTex, vMainUv).rgb, 0.0);
}

@shader Lumetra/Post Effect/Debug Output
@pass
@fragment
void main() {
    fragColor = vec4(texture(_MainTex, vMainUv).rgb, 1.0);
}
@pass
@fragment
void main() {
    fragColor = vec4(texture(_MainTex, vMainUv).aaa, 1.0);
}

@shader Hidden/BlitToDepth
@depthwrite On
@colormask None
@fragment
void main() {
    fragColor = vec4(0.0);
    gl_FragDepth = texture(_MainTex, vUv).r;
}

@shader Hidden/DistortionClear
@fragment
uniform vec4 _Color;
void main() {
    fragColor = _Color;
}
