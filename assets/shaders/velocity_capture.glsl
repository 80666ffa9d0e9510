// Draws how an object has moved. PREVIOUS_POSITION is where the vertex was in the object's own space.
@keywords MOTION_BLUR_STRETCH_GEOMETRY_ON MOTION_BLUR_PERSPECTIVE_CORRECT_VELOCITY_ON
#include "velocity.glsl"
varying vec4 vClip;
varying vec4 vPreviousClip;
varying vec2 vShift;

@vertex
uniform mat4 _PREV_MV;
uniform mat4 _PREV_MVP;

void main() {
    vClip = uModelViewProjection * vec4(aPosition, 1.0);
    vPreviousClip = _PREV_MVP * vec4(PREVIOUS_POSITION, 1.0);
    vShift = ScreenShift(vClip, vPreviousClip);
    gl_Position = vClip;
#ifdef MOTION_BLUR_STRETCH_GEOMETRY_ON
    // The trailing side stays where it was, so the shape covers all that it swept over.
    vec4 motion = uModelView * vec4(aPosition, 1.0) - _PREV_MV * vec4(PREVIOUS_POSITION, 1.0);
    if (dot(motion.xyz, mat3(uModelView) * aNormal) < 0.0) gl_Position = vPreviousClip;
#endif
}

@fragment
void main() {
#ifdef MOTION_BLUR_PERSPECTIVE_CORRECT_VELOCITY_ON
    fragColor = PackVelocity(ScreenShift(vClip, vPreviousClip));
#else
    fragColor = PackVelocity(vShift);
#endif
}
