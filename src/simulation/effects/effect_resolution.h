// Turns effect records into live effects, with the caster's modifiers applied. Each record class resolves at
// a point, on a unit or both ways; resolving it any other way throws.
#pragma once

#include "foundation/math/uvector3.h"
#include "simulation/effects/cast_context.h"

namespace Tav::Kel {

/// The record acts at `sourcePos`; what flies, flies towards `targetPos` or along `impactDirection`.
void ResolveEffectAtPoint(World& world, const EffectRef* effectRef, UVector3 sourcePos, UVector3 targetPos,
                          UVector3 impactDirection, const CastContext& castContext);

/// A target that is not running, or is immune, takes nothing. Records that act at a place do so at
/// `sourcePos`, whatever the state of the target.
void ResolveEffectOnTarget(World& world, const EffectRef* effectRef, Player& target, UVector3 sourcePos,
                           UVector3 impactDirection, const CastContext& castContext);

/// Whether the two above accept the record itself, whatever it links to.
bool ResolvesAtPoint(const EffectRef& effectRef);
bool ResolvesOnTarget(const EffectRef& effectRef);

}  // namespace Tav::Kel
