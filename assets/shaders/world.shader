@shader Kel/Lit
@tags RenderType=Opaque ShadowMap=Caster ShadowMapWithStatics=Caster
#include "lit.glsl"

// Ground: takes shadows but casts none.
@shader Kel/Lit Ground
@queue Geometry+100
@tags RenderType=Opaque
#include "lit.glsl"

@shader Kel/Lit Transparent
#include "transparent.glsl"
#include "lit.glsl"

@shader Kel/Unlit
@tags RenderType=Opaque
@keywords TEXTURED
#include "unlit.glsl"

@shader Kel/Unlit Transparent
@keywords TEXTURED
#include "transparent.glsl"
@cull Off
#include "unlit.glsl"

@shader Kel/Unlit Additive
@keywords TEXTURED
#include "transparent.glsl"
@blend Additive
@cull Off
#include "unlit.glsl"

@shader Kel/Particle
#define TEXTURED
#include "transparent.glsl"
@cull Off
#include "unlit.glsl"

@shader Kel/Particle Additive
#define TEXTURED
#include "transparent.glsl"
@blend Additive
@cull Off
#include "unlit.glsl"
