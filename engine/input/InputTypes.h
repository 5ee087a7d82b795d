#pragma once

namespace engine {

// Makes the input types known by name to scene and resource files. Input has no component or
// asset types yet (its state lives in runtime services), so this registers nothing today; it is
// called with the others so that one added later is not forgotten.
void RegisterInputTypes();

}  // namespace engine
