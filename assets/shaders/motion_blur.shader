// How each pixel has moved because the camera has.
@shader Lumetra/Post Effect/Motion Blur (Camera Velocity Field)
#include "blit.glsl"
#include "velocity.glsl"
@fragment
uniform sampler2D _CameraDepthTexture;
uniform vec4 _CameraDepthTexture_ST;
uniform mat4 _ToPrevViewProjCombined;
void main() {
    float stored = texture(_CameraDepthTexture, vUv * _CameraDepthTexture_ST.xy + _CameraDepthTexture_ST.zw).r;
    vec4 clip = vec4(2.0 * vec3(vUv, stored) - 1.0, 1.0);
    fragColor = PackVelocity(ScreenShift(clip, _ToPrevViewProjCombined * clip));
}

@shader Lumetra/Post Effect/Motion Blur (Capture Velocity Field)
@subshader RenderType=MotionBlur
#define PREVIOUS_POSITION aPosition
#include "velocity_capture.glsl"

@subshader RenderType=MotionBlurSkinned
#define PREVIOUS_POSITION aTangent.xyz
#include "velocity_capture.glsl"

// All other solid things only hide what moves behind them.
@subshader RenderType=Opaque
@colormask None
#include "shadow_caster.glsl"
@fragment
void main() {
    fragColor = vec4(0.0);
}

// These two are never drawn with: their tags choose a sub-shader above. They come after what may hide them.
@shader Lumetra/Post Effect/Motion Blur (Dummy)
@tags RenderType=MotionBlur
@queue AlphaTest
#include "unlit.glsl"

@shader Lumetra/Post Effect/Motion Blur (Dummy Skinned)
@tags RenderType=MotionBlurSkinned
@queue AlphaTest
#include "unlit.glsl"
