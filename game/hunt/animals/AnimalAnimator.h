#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/present/Animation.h"
#include "engine/present/Animator.h"

namespace engine {
class GameObject;
}

namespace hunt {

// Plays an animal's animations through whichever facility its model carries: the clip player,
// the animation state machine, both or neither.
class AnimalAnimator {
public:
    // Looks both facilities up on the object or below it, inactive ones included.
    static AnimalAnimator CreateFrom(engine::GameObject& parent);

    bool isPlaying() const;
    void Stop();
    void CrossFade(const std::string& animationName, float fade, float speed);

    std::string currentPlayingAnim;
    engine::Ref<engine::Animation> animation;
    engine::Ref<engine::Animator> animator;
    bool logging = false;   // a clip the player does not have is logged only then

private:
    // A missing name is logged once in a row, not every frame.
    std::string lastMissing;
    bool missingLogged = false;
};

}  // namespace hunt
