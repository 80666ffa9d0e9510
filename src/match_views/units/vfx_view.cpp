/*
 * Hands a vehicle's particles from one system to another; DoStart stops only the idle one, so
 * running particles carry on.
 */
#include "match_views/units/vfx_view.h"

namespace Tav::Kel {

void VfxView::StartIdle() {
    constexpr float longestDelay = 0.25f;
    vfxRun->Stop();
    vfxStart->Stop();
    vfxIdle->loop = true;
    // Set before Play, so that this run uses it.
    vfxIdle->startDelay = RandomGenerator::Shared().Range(0, longestDelay);
    vfxIdle->Play();
}

void VfxView::DoStart() {
    if (vfxIdle->isPlaying()) vfxIdle->Stop();
    vfxStart->Play();
    vfxStart->loop = false;
}

void VfxView::StopAll() {
    vfxRun->Stop();
    vfxIdle->Stop();
    vfxStart->Stop();
}

}  // namespace Tav::Kel
