#pragma once
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/present/Animation.h"

namespace hunt::legacy {

// The squared reach of a whole-unit range, in floating point so that a large range cannot overflow.
inline double Squared(int range) { return static_cast<double>(range) * range; }

// The older creatures' walk: level with the target, turn towards it and step towards it, stopping on it.
inline void TurnAndMoveTowards(engine::Transform& self, engine::Vector3 target, float speed, float dt) {
    target.y = self.position().y;
    const engine::Vector3 towards = target - self.position();
    if (engine::Vec::SqrMagnitude(towards) > engine::Math::Epsilon)
        self.rotation(engine::Quat::Slerp(self.rotation(), engine::Quat::LookRotation(towards),
                                          engine::Math::Clamp01(5 * dt)));
    self.position(engine::Vec::MoveTowards(self.position(), target, speed * dt));
}

// Cross-fades to a clip the scene named; a name with no clip (or none at all) is passed over
// quietly, as the per-frame calls would otherwise log it every frame.
inline bool CrossFadeIfPresent(engine::Animation* animation, std::string_view name, float fade = 0.3f) {
    if (!animation || name.empty() || !animation->GetClip(name)) return false;
    animation->CrossFade(name, fade);
    return true;
}

}  // namespace hunt::legacy
