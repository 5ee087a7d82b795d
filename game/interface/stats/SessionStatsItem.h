#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hunt/animals/AnimalType.h"

namespace hunt {

// One row of the hunt's tally: an animal kind, how many were picked up and what they are worth.
class SessionStatsItem : public engine::Behaviour {
    ENGINE_TYPE(SessionStatsItem, engine::Behaviour)
public:
    AnimalType animal = AnimalType::Hare;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> count;
    engine::Ref<engine::ui::Text> total;

    static void Describe(engine::FieldTable<SessionStatsItem>& t) {
        t.Field("animal", &SessionStatsItem::animal).Field("icon", &SessionStatsItem::icon);
        t.Field("count", &SessionStatsItem::count).Field("total", &SessionStatsItem::total);
    }
};

}  // namespace hunt
