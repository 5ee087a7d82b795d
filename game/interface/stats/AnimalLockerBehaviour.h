#pragma once
#include <string>

#include "engine/ui/Text.h"
#include "game/hunt/animals/AnimalType.h"
#include "game/interface/stats/LockerBehaviour.h"

namespace hunt {

// Locked until the kill statistics hold enough bullet kills of one animal kind.
class AnimalLockerBehaviour : public ButtonLockerBehaviour {
    ENGINE_TYPE(AnimalLockerBehaviour, ButtonLockerBehaviour)
public:
    std::string formatLocalizedId;            // the lock text: {0} kind, {1} kills so far, {2} kills needed
    engine::Ref<engine::ui::Text> text;
    AnimalType animal = AnimalType::Bear;
    int countToUnlock = 1;

    static void Describe(engine::FieldTable<AnimalLockerBehaviour>& t) {
        t.Field("formatLocalizedId", &AnimalLockerBehaviour::formatLocalizedId)
            .Field("text", &AnimalLockerBehaviour::text)
            .Field("animal", &AnimalLockerBehaviour::animal)
            .Field("countToUnlock", &AnimalLockerBehaviour::countToUnlock);
    }

protected:
    void OnEnable() override;
    bool IsLocked() override;
};

}  // namespace hunt
