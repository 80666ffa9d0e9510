// The passes of one rebuild. Everything else asks for them through `Layout`.
#pragma once

namespace Tav {

class RectTransform;

/// Goes down as far as groups are nested directly in one another.
void RunLayoutPasses(RectTransform& root);

}  // namespace Tav
