// The blurred picture behind a dialog. It is made at a small fixed size, so it looks the same, and costs next
// to nothing, at every window size.
#pragma once

#include "engine/graphics/material.h"
#include "engine/graphics/texture.h"

namespace Tav {

class Backdrop {
public:
    Backdrop();

    /// Makes the active target a small copy of itself. Drawing can go on there.
    void ShrinkActiveTarget();
    /// Of the small copy as it is now. Leaves the drawing state as it is.
    const Ptr<RenderTexture>& Blur();

private:
    Ptr<Material> material_;
    Ptr<RenderTexture> shrunk_;
    Ptr<RenderTexture> halfBlurred_;
    Ptr<RenderTexture> blurred_;
};

}  // namespace Tav
