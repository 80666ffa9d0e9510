// Lines in the world by which developers see what the code computes. A line lasts for its lifetime in seconds
// of scaled time. While the lines are shown, the developer panels draw those that last as the main camera
// sees them; while they are hidden, which they are at the start, a line drawn is dropped, and costs nothing.
#pragma once

#include "runtime/math/color.h"
#include "runtime/math/vector.h"

namespace Tav::DebugLines {

void Draw(Vector3 from, Vector3 to, Color color, float lifetime);
void SetShown(bool shown);

}  // namespace Tav::DebugLines
