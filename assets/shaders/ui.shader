@shader UI/Default
#include "ui.glsl"
@keywords _UI_SATURATION_CONTROL
@property _Saturation 1

@fragment
uniform float _Saturation;

void main() {
    fragColor = texture(_MainTex, vUv) * vColor;
#ifdef _UI_SATURATION_CONTROL
    fragColor.rgb = mix(vec3(dot(fragColor.rgb, vec3(0.3, 0.59, 0.11))), fragColor.rgb, _Saturation);
#endif
}

@shader Hidden/UI/Blur
#include "ui.glsl"
@blend Off

// Shrinks the picture. Four filtered samples spread over a target pixel keep thin lines from flickering.
@pass
@fragment
void main() {
    vec2 reach = 0.25 * uTargetSize.zw;
    vec2 crossed = vec2(reach.x, -reach.y);
    vec3 sum = texture(_MainTex, vUv + reach).rgb + texture(_MainTex, vUv - reach).rgb +
               texture(_MainTex, vUv + crossed).rgb + texture(_MainTex, vUv - crossed).rgb;
    fragColor = vec4(0.25 * sum, 1.0);
}

// A Gaussian of nine pixels along _Step, read as five filtered samples.
@pass
@fragment
uniform vec2 _Step;

vec3 PairAt(float pixels) {
    return texture(_MainTex, vUv + pixels * _Step).rgb + texture(_MainTex, vUv - pixels * _Step).rgb;
}

void main() {
    fragColor = vec4(0.227 * texture(_MainTex, vUv).rgb + 0.3162 * PairAt(1.3846) + 0.0703 * PairAt(3.2308), 1.0);
}
