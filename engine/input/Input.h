#pragma once
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"

namespace engine {

// What the game reads of the devices this frame (see InputState). Without an input source
// nothing is touched or held.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);   // a Canceled touch of finger -1 outside 0 .. touchCount - 1 (logged)
    static std::vector<Touch> touches();

    static bool GetKey(KeyCode key);       // held
    static bool GetKeyDown(KeyCode key);   // went down this frame
    static bool GetKeyUp(KeyCode key);     // went up this frame
    // By input name ("escape", "right", "q"); an unknown name is logged and reads false.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);

    static bool GetMouseButton(int button);   // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();

    static Vector3 acceleration();   // the accelerometer, in g
};

}  // namespace engine
