// What every shader of the canvas shares. One that includes it adds only the fragment stage's main().
@queue Transparent
@blend Alpha
@depthtest Always
@depthwrite Off
@cull Off

varying vec2 vUv;
varying vec4 vColor;
uniform sampler2D _MainTex;

@vertex
void main() {
    vUv = aUv0.xy;
    vColor = aColor;
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
