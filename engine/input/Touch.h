#pragma once
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

// Each phase but Moved/Stationary lasts exactly one frame: Began on the frame the finger went
// down, Ended or Canceled on the frame it left; the touch is gone the frame after.
enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen this frame, in pixels from the bottom-left corner.
struct Touch {
    int fingerId = -1;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};   // since the last frame
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace engine
