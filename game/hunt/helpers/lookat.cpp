/*
 * Turns towards the target's current position on each update and leaves the rotation alone without
 * one.
 */
#include "game/hunt/helpers/lookat.h"

namespace hunt {

void lookat::Update() {
    if (engine::Transform* t = target.Get()) transform().LookAt(t->position());
}

}  // namespace hunt
