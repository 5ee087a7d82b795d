#pragma once
#include <string>

#include "engine/core/EventList.h"
#include "game/hunt/events/InteractiveObject.h"

namespace hunt {

// A dead hunter hidden in the world: found once, for money and an achievement, and remembered.
class DeadHunter : public InteractiveObject {
    ENGINE_TYPE(DeadHunter, InteractiveObject)
public:
    static constexpr int MIN_REWARD = 500;
    static constexpr int MAX_REWARD = 1500;   // exclusive

    std::string prefsTag = "dead_hunter";   // a plain key: each hunter of a scene has its own
    bool showAlways = false;                // kept for the scene; nothing reads it
    std::string achievement;                // the game-services id of the find
    engine::EventList<> onFinded;           // the scene shows the found state

    // Stored under the plain key prefsTag as 1 or 0.
    bool Finded() const;
    void Finded(bool value);

    bool CanInteract() override { return !Finded(); }
    void Interact() override;

    static void Describe(engine::FieldTable<DeadHunter>& t) {
        t.Field("prefsTag", &DeadHunter::prefsTag).Field("showAlways", &DeadHunter::showAlways);
        t.Field("achievement", &DeadHunter::achievement).Field("onFinded", &DeadHunter::onFinded);
        t.Method("Interact", &DeadHunter::Interact);
    }

protected:
    void OnEnable() override;
};

}  // namespace hunt
