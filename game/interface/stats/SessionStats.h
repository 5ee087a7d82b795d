#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldTable.h"
#include "engine/present/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/interface/stats/SessionStatsItem.h"

namespace hunt {

class Animal;

// The tally of the current hunt: the carcasses picked up per kind and the money they are worth.
// It lives as long as its scene.
class SessionStats : public engine::Behaviour {
    ENGINE_TYPE(SessionStats, engine::Behaviour)
public:
    using StringEvent = engine::EventList<std::string>;
    struct AnimalStat {
        int count = 0;
        int totalReward = 0;
    };
    static constexpr const char* DUPLICATE_ROW = "Hunt tally: a second row for {}; the first one counts";

    engine::Ref<engine::ui::Text> totalText;
    StringEvent onTotalUpdate;
    std::map<AnimalType, AnimalStat> animals;
    std::vector<engine::Ref<SessionStatsItem>> items;   // the rows, found when created

    int Total() const { return total; }

    static void Describe(engine::FieldTable<SessionStats>& t) {
        t.Field("totalText", &SessionStats::totalText).Field("onTotalUpdate", &SessionStats::onTotalUpdate);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAnimalPickedUp(Animal& animal);
    void Refresh();

    engine::Ref<engine::AudioSource> source;
    engine::Subscription pickedUp;
    int total = 0;
};

}  // namespace hunt
