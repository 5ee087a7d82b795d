#pragma once
#include <filesystem>
#include <limits>

#include "engine/input/ScriptedInput.h"

namespace engine {

// Reads timed input actions for the headless app from a JSON file, an array of entries in time
// order:
//   {"at": 1.5, "key": "escape", "hold": 0.1}          a key pressed, held `hold` seconds (default 0)
//   {"at": 2, "touch": "down", "finger": 0, "position": [960, 540]}   down, move, up or cancel
//   {"at": 3, "acceleration": [0, -1, 0]}
//   {"at": 4, "press": "HUD/FPSCanvas/Catch"}          clicks the button at that object path
//   {"at": 4, "button": "HUD/FPSCanvas/Fire", "hold": 0.5}   holds a press-and-hold control
//   {"at": 5, "move": [0, 1]}                          the walking stick, [right, forward], kept
//   {"at": 5, "look": [10, -2]}                        turns the view by degrees, once
//   {"at": 5, "aim": [90, 0]} or {"aim": "animal"}     faces a yaw and pitch, or a target
//   {"at": 6, "throttle": 1}, {"steer": -0.5}, {"brake": 1}   the car's inputs, kept
//   {"at": 7, "back": true}                            the device back key
//   {"at": 8, "wait": "car_near", "timeout": 30}       holds the script until the condition
//   {"at": 8, "wait": "time", "seconds": 5}            a pause
// `at` is in real seconds since the start, or since the end of the latest wait; key names are
// those of engine/input/KeyCode.cpp; conditions are those the app gave `input`. The game's
// actions are applied by the handler the app gave `input`.
// Returns false for a file that cannot be read or an entry that is malformed, after one error line
// naming the file, the entry's line and index and the field; nothing of a rejected file is queued.
// `limit` is how long the run lasts, in seconds: an entry that cannot end within it, even were
// every wait met at once (an "at", a hold or a pause past it, a timeout longer than the run), is
// refused the same way.
bool LoadInputScript(const std::filesystem::path& file, ScriptedInput& input,
                     double limit = std::numeric_limits<double>::infinity());

}  // namespace engine
