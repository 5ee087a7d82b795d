/*
 * Turns the on-screen marker off whenever the place is enabled, after finding a marker if none was
 * assigned.
 */
#include "game/hunt/vehicles/UnloadPlace.h"

namespace hunt {

void UnloadPlace::OnEnable() {
    if (!cameraTarget) cameraTarget = GetComponent<CameraTarget>();
    SetHighlited(false);
}

void UnloadPlace::SetHighlited(bool value) {
    if (auto* marker = cameraTarget.Get()) marker->SetEnabled(value);
}

}  // namespace hunt
