/*
 * Scales the step by frame time, so the pace doesn't depend on frame rate; with both keys held the
 * two moves cancel out.
 */
#include "game/hunt/helpers/Move.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace hunt {

void Move::Update() {
    const engine::Vector3 step = transform().forward() * (static_cast<float>(speed) * engine::Time::deltaTime());
    if (engine::Input::GetKey("right")) transform().Translate(step);
    if (engine::Input::GetKey("left")) transform().Translate(-step);
}

}  // namespace hunt
