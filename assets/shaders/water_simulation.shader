// One step of the wave equation. In `pBuffer`, red is how freely the water moves (0 for the shore), and green
// and blue are the direction of its flow.
@shader QRX/Water/Simulate
@keywords SIMULATE_ADVECTION_ON SIMULATE_PERTURBATION_ON
#include "blit.glsl"
#include "water_field.glsl"
uniform sampler2D hBuffer;

@pass
@fragment
uniform sampler2D pBuffer, tBuffer;
uniform vec4 params;  // Damping, stiffness and the time step.
uniform float advectScale, turbulenceScale;

void main() {
    vec3 place = texture(pBuffer, vUv).rgb;
    vec2 state = ReadField(hBuffer, vUv);
    vec4 around = Neighbours(hBuffer, vUv);
    // Half the usual sum of the neighbours keeps the fastest wave that is allowed stable.
    float pull = dot(around, vec4(0.5)) - 2.0 * state.x;
#ifdef SIMULATE_PERTURBATION_ON
    state.y += (texture(tBuffer, vUv).r - 128.0 / 255.0) * turbulenceScale * params.z;
#endif
    state.y = (state.y + pull * params.y * params.z) * params.x;
#ifdef SIMULATE_ADVECTION_ON
    vec2 flow = 2.0 * place.gb - 1.0;
    vec2 upstream = mix(around.yw, around.xz, step(0.0, flow));
    state.x += dot(upstream - state.x, min(abs(flow) * advectScale * params.z, 0.25));
#endif
    // The level sinks back by itself, or every splash would lower it for good.
    state.x = (state.x + state.y) * 0.99;
    fragColor = WriteField(state * place.r);
}

// White is level water, and darker is lower.
@pass
@fragment
void main() {
    fragColor = WriteField(vec2(texture(hBuffer, vUv).r - 1.0, 0.0));
}

// Two drifting copies of the seed pull against each other, as strongly as the lookup says.
@shader QRX/Water/Perturb
#include "blit.glsl"
@fragment
uniform sampler2D seedTexture, lookupTexture;
uniform vec4 tile, scroll;
void main() {
    vec4 at = vUv.xyxy * tile + vec4(1.0, 1.0, -1.0, -1.0) * scroll * (0.1 * uTime.x);
    vec2 seeds = vec2(texture(seedTexture, at.xy).r, texture(seedTexture, at.zw).r);
    fragColor = vec4(128.0 / 255.0 + 0.5 * (seeds.x - seeds.y) * texture(lookupTexture, seeds).r);
}

// Presses one shape into the field. The quad is shrunk onto the shape.
@shader QRX/Water/Interact
@depthtest Always
@depthwrite Off
@cull Off
#include "water_field.glsl"
varying vec2 vUv;
@vertex
uniform vec4 shapePosition;
uniform float shapeSize, shapeOrientation;
void main() {
    vec2 turn = vec2(cos(radians(shapeOrientation)), sin(radians(shapeOrientation)));
    vec2 corner = mat2(turn.x, -turn.y, turn.y, turn.x) * (2.0 * aUv0.xy - 1.0);
    vUv = aUv0.xy;
    gl_Position = vec4(shapePosition.xy + corner * shapeSize, 0.0, 1.0);
}
@fragment
uniform sampler2D hBuffer, shapeBuffer;
void main() {
    vec4 shape = texture(shapeBuffer, vUv);
    float press = shape.r * shape.a;
    if (press < 0.004) discard;
    vec2 state = ReadField(hBuffer, gl_FragCoord.xy * uTargetSize.zw);
    fragColor = WriteField(vec2(mix(state.x, -0.8, press), state.y));
}

// The slopes of the previous step in red and green, and those of the newest in blue and alpha.
@shader QRX/Water/Post
#include "blit.glsl"
#include "water_field.glsl"
@fragment
uniform sampler2D currBuffer, nextBuffer;
void main() {
    vec4 before = Neighbours(currBuffer, vUv);
    vec4 after = Neighbours(nextBuffer, vUv);
    fragColor = 128.0 / 255.0 + 3.0 * vec4(before.xz - before.yw, after.xz - after.yw);
}

// Crests gather light and troughs scatter it. The lookup colours it; half is what still water lets through.
@shader QRX/Water/Caustics
#include "blit.glsl"
#include "water_field.glsl"
@fragment
uniform sampler2D lookupTexture, currBuffer;
vec4 Focus(float curvature) {
    float light = clamp(0.5 + curvature, 0.0, 1.0);
    return vec4(light * texture(lookupTexture, vec2(light, 0.5)).rgb, 1.0);
}

@pass
@fragment
uniform sampler2D nextBuffer;
uniform float interpolant;
float Curvature(sampler2D field) {
    return 4.0 * ReadField(field, vUv).x - dot(Neighbours(field, vUv), vec4(1.0));
}
void main() {
    fragColor = Focus(6.0 * mix(Curvature(currBuffer), Curvature(nextBuffer), min(interpolant, 1.0)));
}

@pass
@fragment
uniform vec4 currBuffer_ST;
uniform float blendFactor;
void main() {
    vec2 uv = vUv * currBuffer_ST.xy;
    vec2 slope = texture(currBuffer, uv + currBuffer_ST.zw).rg + texture(currBuffer, uv.yx + currBuffer_ST.zw * blendFactor).rg - 1.0;
    fragColor = Focus(0.3 * (1.0 - smoothstep(0.0, 0.08, abs(slope.x + slope.y - 0.15))));
}
