#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hunt/catalogues/CarsSettings.h"
#include "game/interface/garage/GarageController.h"
#include "game/interface/garage/TrailerButtonHolder.h"
#include "game/interface/shop/GUISettings.h"

namespace hunt {

// The garage's car panel (browse, unlock, choose) and its trailer list.
class GarageGuiController : public engine::Behaviour {
    ENGINE_TYPE(GarageGuiController, engine::Behaviour)
public:
    using GUISettings = hunt::GUISettings;

    engine::Ref<engine::GameObject> mainUI;
    engine::Ref<engine::GameObject> carsUI;
    GUISettings carsUISettings;
    engine::Ref<engine::ui::Button> buttonNext;
    engine::Ref<engine::ui::Button> buttonPrevious;
    engine::Ref<engine::ui::Slider> tonnageSlider;
    engine::Ref<engine::ui::Text> additionalTonnageText;
    engine::Ref<engine::ui::Button> trailersButton;
    engine::Ref<engine::Transform> trailerButtonsContainer;

    void NextCar();
    void PrevCar();
    void UpdateCarUI();
    void UpdateTrailerUI();

    const std::vector<engine::Ref<TrailerButtonHolder>>& TrailerButtons() const { return trailerButtons; }

    static void Describe(engine::FieldTable<GarageGuiController>& t);

protected:
    void OnEnable() override;
    void Start() override;

private:
    GarageController* Garage();   // looked up again while the scene had none
    // Shows a button for each catalogue trailer, hides the rest, and calls `show` with each
    // shown one, its trailer and its index.
    template <class F>
    void ForEachTrailer(F&& show);

    engine::Ref<GarageController> garageController;
    engine::Ref<CarsSettings> carSettings;
    std::vector<engine::Ref<TrailerButtonHolder>> trailerButtons;
};

}  // namespace hunt
