#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

// A component of the game's own: everything a Component has, plus timed routines.
//
// Routines: starting one runs its first step at once, inside the call. Starting a routine object
// that is suspended resumes it at once and adds a second driver with its own wait (both then
// advance it); starting one that is running or finished does nothing. Stopping one routine, or all
// of this host's, cancels every pending resumption, the calling routine's too: it finishes its
// current step and is never resumed. Routines stop when the object is deactivated or destroyed,
// not when the component is disabled. A routine made by a component's member also stops, on every
// host, when that component is destroyed; one that is held past then never starts again.
class Behaviour : public Component {
    ENGINE_TYPE(Behaviour, Component)
public:
    Routine StartCoroutine(Routine routine);
    void StopCoroutine(const Routine& routine);
    void StopAllCoroutines();
    int RunningCoroutines() const;   // pending drivers hosted here
};

}  // namespace engine
