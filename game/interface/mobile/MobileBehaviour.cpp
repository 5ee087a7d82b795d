/*
 * Polls for the release of Escape and passes it to the virtual OnBackPressed.
 */
#include "game/interface/mobile/MobileBehaviour.h"

#include "engine/input/Input.h"

namespace hunt {

void MobileBehaviour::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) OnBackPressed();
}

}  // namespace hunt
