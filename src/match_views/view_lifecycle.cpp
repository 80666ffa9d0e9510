/*
 * Splits the engine's update into phases, sent out in order each frame, and hands a caller the one
 * it asks for.
 */
#include "match_views/view_lifecycle.h"

#include "engine/engine.h"

namespace Tav::Kel::ViewLifecycle {
namespace {

Disposable EmitPhasesEveryFrame(const Observer<Phase>& out) {
    return Observables::EveryUpdate().Subscribe([out] {
        for (const Phase phase : {Phase::View, Phase::Camera, Phase::HUD, Phase::Cheats}) out.OnNext(phase);
    });
}

struct PhaseStream : EngineModule {
    // Shared, because with an update subscription per caller one caller's Camera could run before
    // another's View.
    Observable<Phase> everyUpdate = Observables::Create<Phase>(EmitPhasesEveryFrame).Share();
};

}  // namespace

Observable<Phase> EveryUpdate(Phase phase) {
    return GetModule<PhaseStream>().everyUpdate.Where([phase](Phase current) { return current == phase; });
}

}  // namespace Tav::Kel::ViewLifecycle
