// A picture as a view model hands it to a view.
#pragma once

#include "runtime/base/object.h"
#include "runtime/math/rect.h"

namespace Tav {

class Texture;

/// Plain data, shared as `Ptr<IGameTexture>`.
class IGameTexture : public virtual Object {
public:
    IGameTexture() = default;
    explicit IGameTexture(Ptr<Texture> shown) : texture(std::move(shown)) {}

    Ptr<Texture> texture;
    Rect uv{0, 0, 1, 1};  ///< The part to show, in units of the texture's size.
};

}  // namespace Tav
