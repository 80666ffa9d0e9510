// The state and vertex stage of a pass that covers its viewport. The fragment stage gets `vUv` across the
// viewport, and `vMainUv` across the part of `_MainTex` that `_MainTex_ST` selects.
@depthtest Always
@depthwrite Off
@cull Off

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
varying vec2 vUv;
varying vec2 vMainUv;

@vertex
void main() {
    vUv = aUv0.xy;
    vMainUv = aUv0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
