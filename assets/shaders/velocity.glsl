// A movement across the screen since the last frame, as the velocity field stores it.
#include "packing.glsl"

vec2 ScreenShift(vec4 clip, vec4 previousClip) {
    return 0.5 * (clip.xy / clip.w - previousClip.xy / previousClip.w);
}

vec4 PackVelocity(vec2 shift) {
    return vec4(Pack(0.5 + shift.x), Pack(0.5 + shift.y));
}
