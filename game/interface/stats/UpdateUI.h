/*
 * Keeps one image and one count key for each of five menu screens. OnEnable refreshes the badges,
 * so they are worked out afresh whenever the component is enabled. The public view methods are
 * registered by name next to the fields, so they can be reached through the type's table as well
 * as from code. Because only sizes are compared, a catalogue that swaps one entry for another
 * leaves its badge as it was.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Image.h"

namespace hunt {

// The menu badges: a screen's badge shows while its catalogue's size differs from the size saved
// when the player last viewed it; the quest badge also while the active quest waits to be collected.
class UpdateUI : public engine::Behaviour {
    ENGINE_TYPE(UpdateUI, engine::Behaviour)
public:
    // The text of a key is what ties a screen to the count already saved on the device; changing
    // it loses touch with that count.
    static constexpr const char* GUNS_COUNT = "guns_count";
    static constexpr const char* CARS_COUNT = "cars_count";
    static constexpr const char* QUESTS_COUNT = "quests_count";
    static constexpr const char* LEVELS_COUNT = "levels_count";
    static constexpr const char* TRAILERS_COUNT = "trailers_count";

    int levelsCount = 0;
    engine::Ref<engine::ui::Image> gunsUpdateImage;
    engine::Ref<engine::ui::Image> carsUpdateImage;
    engine::Ref<engine::ui::Image> questUpdateImage;
    engine::Ref<engine::ui::Image> levelsUpdateImage;
    engine::Ref<engine::ui::Image> trailersUpdateImage;

    void ViewGunsUpdate();
    void ViewCarsUpdate();
    void ViewQuestsUpdate();
    void ViewLevelsUpdate();
    void ViewTrailersUpdate();

    static void Describe(engine::FieldTable<UpdateUI>& t) {
        t.Field("levelsCount", &UpdateUI::levelsCount)
            .Field("gunsUpdateImage", &UpdateUI::gunsUpdateImage)
            .Field("carsUpdateImage", &UpdateUI::carsUpdateImage)
            .Field("questUpdateImage", &UpdateUI::questUpdateImage)
            .Field("levelsUpdateImage", &UpdateUI::levelsUpdateImage)
            .Field("trailersUpdateImage", &UpdateUI::trailersUpdateImage);
        t.Method("ViewGunsUpdate", &UpdateUI::ViewGunsUpdate);
        t.Method("ViewCarsUpdate", &UpdateUI::ViewCarsUpdate);
        t.Method("ViewQuestsUpdate", &UpdateUI::ViewQuestsUpdate);
        t.Method("ViewLevelsUpdate", &UpdateUI::ViewLevelsUpdate);
        t.Method("ViewTrailersUpdate", &UpdateUI::ViewTrailersUpdate);
    }

protected:
    void OnEnable() override { Refresh(); }

private:
    void View(const char* key, int size);
    void Refresh();
};

}  // namespace hunt
