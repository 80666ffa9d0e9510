#include "ui.glsl"

// A band of light that sweeps across the screen, and shows where it crosses the graphic.
@shader UI/Glare
@property _LinearGlareColor 1 1 1 0.6
@property _LinearGlareSecondaryParams 0.5 0.08 0 3  // Slant, half width, position and period, in screen widths.
@fragment
uniform vec4 _LinearGlareColor;
uniform vec4 _LinearGlareSecondaryParams;
void main() {
    vec4 band = _LinearGlareSecondaryParams;
    float across = (gl_FragCoord.x - band.x * gl_FragCoord.y) * uTargetSize.z - band.z;
    float away = abs(mod(across + 0.5 * band.w, band.w) - 0.5 * band.w);
    fragColor = texture(_MainTex, vUv) * vColor;
    fragColor.rgb += _LinearGlareColor.rgb * _LinearGlareColor.a * (1.0 - smoothstep(0.0, band.y, away));
}

@shader UI/HSV
@property _Row1 1 0 0 0
@property _Row2 0 1 0 0
@property _Row3 0 0 1 0
@property _Contrast 1
@property _Factor 1
@fragment
uniform vec4 _Row1, _Row2, _Row3;
uniform float _Contrast, _Brightness, _Factor;
void main() {
    vec4 color = texture(_MainTex, vUv);
    vec3 turned = color.rgb * mat3(_Row1.xyz, _Row2.xyz, _Row3.xyz);
    vec3 adjusted = (turned - 0.5) * _Contrast + 0.5 + _Brightness;
    fragColor = vec4(mix(color.rgb, adjusted, _Factor), color.a) * vColor;
}
