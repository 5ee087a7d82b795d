#pragma once
#include <filesystem>

#include "engine/input/ScriptedInput.h"

namespace engine {

// Reads timed input actions for the headless app from a JSON file, an array of entries in time
// order:
//   {"at": 1.5, "key": "escape", "hold": 0.1}          a key pressed, held `hold` seconds (default 0)
//   {"at": 2, "touch": "down", "finger": 0, "position": [960, 540]}   down, move, up or cancel
//   {"at": 3, "acceleration": [0, -1, 0]}
// `at` is in real seconds since the start; key names are those of engine/input/KeyCode.cpp.
// Returns false for a file that cannot be read or an entry that is malformed, after one error line
// naming the file, the entry and the field; nothing of a rejected file is queued.
bool LoadInputScript(const std::filesystem::path& file, ScriptedInput& input);

}  // namespace engine
