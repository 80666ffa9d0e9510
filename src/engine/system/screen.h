// "The screen" is the portrait viewport letterboxed in the window. Screen positions are pixels from its lower
// left corner. Its size changes only in the input phase of a frame, and is never below 1 x 1.
#pragma once

#include "runtime/math/rect.h"

namespace Tav::Screen {

int width();
int height();
/// The whole screen: a window has no notches.
Rect safeArea();
/// Pixels per inch; 0 when unknown.
float dpi();

/// Where the screen lies in the window's framebuffer, in pixels from the lower left corner.
struct Placement {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    int windowWidth = 1;
    int windowHeight = 1;
};
const Placement& placement();

/// Takes effect in the next frame.
void SetWindowSize(int width, int height);
/// Whether the desktop may start its screen saver.
bool sleepAllowed();
void SetSleepAllowed(bool allowed);

}  // namespace Tav::Screen
