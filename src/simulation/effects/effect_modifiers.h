// Modifiers strengthen what a unit casts. They never change a record: they are folded into a small result
// when an effect is made, and a cast keeps the modifiers it began with for as long as any of its effects
// lives.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "content/combat/effect_modifiers.h"
#include "simulation/effects/cast_context.h"

namespace Tav::Kel {

// Coefficients start at 1 and each matching modifier adds its own: two of 0.25 give 1.5.

struct AuraModifier {
    float bonusTime = 0;
    float radiusCoef = 1;
};

struct LaunchProjectileModifier {
    float timeScale = 1;
    float landingRadiusCoef = 1;
    float distanceCoef = 1;
    int bounceCount = 0;
};

struct ExplosionModifer {
    float damageCoef = 1;
    float radiusCoef = 1;
};

struct DamageModifer {
    float damageCoef = 1;
};

using EffectModifierList = std::vector<const EffectModifierRef*>;

/// Maintains the world's `modifierRecords`.
class EffectModifierCache {
public:
    explicit EffectModifierCache(World& world) : world_(world) {}

    /// To be called before the effect enters the list, so that a modifier does not apply to its own cast.
    void OnEffectAdded(const IEffectState& effect);
    void OnEffectRemoved(const IEffectState& effect);

    EffectModifierList GetActiveModifiers(int playerIndex) const;
    EffectModifierList GetCachedOrActiveModifiers(int playerIndex, int recordId) const;
    static int GetRecordId(const IEffectState& effect);
    /// Indexes the records anew if someone else wrote them. Throws InvalidDataException for a missing one.
    void Reindex();

private:
    World& world_;
};

template <class TResult>
class EffectModifierQuery {
public:
    explicit EffectModifierQuery(const EffectModifierCache& cache) : cache_(&cache) {}

    /// A query that also hands modifiers of the class `TModRef` to `handler`, ahead of the earlier handlers.
    template <class TModRef, class Handler>
    EffectModifierQuery Accumulate(Handler handler) const {
        EffectModifierQuery query(*cache_);
        query.accumulate_ = [handler, earlier = accumulate_](TResult& result,
                                                             const EffectModifierRef& modifier) {
            if (const auto* typed = dynamic_cast<const TModRef*>(&modifier)) {
                handler(result, *typed);
            }
            if (earlier) {
                earlier(result, modifier);
            }
        };
        return query;
    }

    /// With the modifiers that the unit has now.
    TResult GetResult(std::string_view effectTag, int playerIndex) const {
        return GetSeed(cache_->GetActiveModifiers(playerIndex), effectTag);
    }

    /// With the modifiers that the cast began with.
    TResult GetResult(std::string_view effectTag, const CastContext& castContext) const {
        return GetSeed(cache_->GetCachedOrActiveModifiers(castContext.casterPlayerIdx, castContext.abilityId),
                       effectTag);
    }

    TResult GetSeed(const EffectModifierList& modifiers, std::string_view effectTag) const {
        TResult result;
        for (const EffectModifierRef* modifier : modifiers) {
            if (accumulate_ && modifier->effectTag == effectTag) {
                accumulate_(result, *modifier);
            }
        }
        return result;
    }

private:
    const EffectModifierCache* cache_;
    std::function<void(TResult&, const EffectModifierRef&)> accumulate_;
};

struct EffectModifierQueryVariants {
    explicit EffectModifierQueryVariants(const EffectModifierCache& cache);

    EffectModifierQuery<AuraModifier> auraQuery;
    EffectModifierQuery<LaunchProjectileModifier> launchProjectileQuery;
    EffectModifierQuery<ExplosionModifer> explosionQeury;
    EffectModifierQuery<DamageModifer> damageQeury;
};

namespace EffectUtils {

/// How far around its point the record would act if the unit cast it now; 0 for null.
float DescribeRadius(const World& world, const EffectRef* effectRef, int playerIndex);

/// The landing radius of a projectile: that of its hit effect, or else of its completion effect.
float DescribeRadius(const World& world, const LaunchProjectileEffectRef* effectRef, int playerIndex);

}  // namespace EffectUtils

}  // namespace Tav::Kel
