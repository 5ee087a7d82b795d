/*
 * Draws the garage's car and trailer panel and turns its buttons into calls on the
 * GarageController. Start fills one button holder per catalogue trailer and binds its actions; the
 * two update methods then redraw from the garage's current state and PlayerInfo, keeping no
 * selection of their own. The car arrows change the garage first and redraw afterwards, while
 * trailer actions go to the garage, which calls UpdateTrailerUI back when something changed.
 */
#include "game/interface/garage/GarageGuiController.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextFormat.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/interface/common/LangText.h"

namespace hunt {
namespace {

// The extra tonnage with its sign, so 5 reads "+ 5".
std::string TonnageText(int tonnage) {
    const std::array<engine::FormatArg, 1> args{tonnage};
    return engine::FormatText("+ {0}", args);
}

// Replaces the run-time listeners of a button the scene may have left out.
template <class F>
void Bind(const engine::Ref<engine::ui::Button>& button, F action) {
    auto* b = button.Get();
    if (!b) return;
    // Without this, binding the same button again would run its action twice for one press.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(std::move(action));
}

}  // namespace

void GarageGuiController::Describe(engine::FieldTable<GarageGuiController>& t) {
    using G = GarageGuiController;
    t.Field("mainUI", &G::mainUI).Field("carsUI", &G::carsUI).Field("carsUISettings", &G::carsUISettings);
    t.Field("buttonNext", &G::buttonNext).Field("buttonPrevious", &G::buttonPrevious);
    t.Field("tonnageSlider", &G::tonnageSlider).Field("additionalTonnageText", &G::additionalTonnageText);
    t.Field("trailersButton", &G::trailersButton).Field("trailerButtonsContainer", &G::trailerButtonsContainer);
    t.Method("NextCar", &G::NextCar).Method("PrevCar", &G::PrevCar);
    t.Method("UpdateCarUI", &G::UpdateCarUI).Method("UpdateTrailerUI", &G::UpdateTrailerUI);
}

// Pairs holders with catalogue trailers by position and hides the surplus: with 5 holders and 3
// trailers, holders 3 and 4 are switched off and not passed to `show`. Trailers beyond the last
// holder get no button.
template <class F>
void GarageGuiController::ForEachTrailer(F&& show) {
    const CarsSettings* settings = carSettings.Get();
    const size_t count = settings ? settings->trailers.size() : 0;
    for (size_t i = 0; i < trailerButtons.size(); ++i) {
        TrailerButtonHolder* holder = trailerButtons[i].Get();
        if (!holder) continue;
        holder->gameObject().SetActive(i < count);
        if (i < count) show(holder, settings->trailers[i], i);
    }
}

GarageController* GarageGuiController::Garage() {
    // Searched again while the ref is empty, so a garage that appears after this panel was enabled
    // is still found.
    if (!garageController) garageController = engine::FindObjectOfType<GarageController>();
    return garageController.Get();
}

void GarageGuiController::OnEnable() {
    garageController = engine::FindObjectOfType<GarageController>();
    carSettings = CarsSettings::Instance();
}

void GarageGuiController::Start() {
    SetShown(mainUI, true);
    SetShown(carsUI, false);
    // Collected afresh, so a second Start would not list a holder twice. The order found here
    // decides which trailer each holder stands for.
    trailerButtons.clear();
    if (auto* container = trailerButtonsContainer.Get())
        for (auto* holder : container->gameObject().GetComponentsInChildren<TrailerButtonHolder>(true))
            trailerButtons.emplace_back(holder);
    // The button actions capture this ref and not `this`, so a press after the panel is gone finds
    // null and does nothing.
    const engine::Ref<GarageGuiController> self(this);
    ForEachTrailer([&](TrailerButtonHolder* holder, const hunt::TrailerState& trailer, size_t i) {
        SetText(holder->nameText, LocalizedName(trailer));
        SetText(holder->moneyPriceText, std::to_string(trailer.cost));
        if (auto* icon = holder->icon.Get()) icon->texture = trailer.icon;
        SetText(holder->additionalTonnageText, TonnageText(trailer.additionalTonnage));
        const int index = static_cast<int>(i);
        // Each action asks for the garage when pressed: the panel may outlive it.
        auto garage = [self] {
            auto* panel = self.Get();
            return panel ? panel->Garage() : nullptr;
        };
        // The holder's own button only previews the trailer; the use button below is the one that
        // saves it.
        Bind(engine::Ref<engine::ui::Button>(holder->GetComponent<engine::ui::Button>()), [garage, index] {
            if (auto* g = garage()) g->OnTrailerSelected(index);
        });
        Bind(holder->useButton, [garage, index] {
            if (auto* g = garage()) g->OnTrailerChanged(index);
        });
        Bind(holder->unuseButton, [garage, index] {
            if (auto* g = garage()) {
                // Giving up the trailer also sets the garage's trailer index to -1, so the same
                // trailer is selected again to keep it on preview.
                g->OnTrailerChanged(-1);
                g->OnTrailerSelected(index);
            }
        });
        Bind(holder->buyButton, [garage, index] {
            if (auto* g = garage()) g->OnTrailerBought(index);
        });
    });
}

void GarageGuiController::NextCar() {
    auto* garage = Garage();
    // The row does not wrap: with 4 cars, index 3 is the last and the press does nothing.
    if (!garage || garage->CarIndex() + 1 >= garage->CarCount()) return;
    garage->OnCarSelected(garage->CarIndex() + 1);
    // OnCarSelected does not redraw the panel itself, so the caller has to.
    UpdateCarUI();
}

void GarageGuiController::PrevCar() {
    auto* garage = Garage();
    if (!garage || garage->CarIndex() <= 0) return;
    garage->OnCarSelected(garage->CarIndex() - 1);
    UpdateCarUI();
}

void GarageGuiController::UpdateCarUI() {
    auto* garage = Garage();
    const hunt::CarState* car = garage ? garage->CurrentCar() : nullptr;
    if (!car) return;
    const int index = garage->CarIndex();
    SetShown(buttonNext, index < garage->CarCount() - 1);
    SetShown(buttonPrevious, index > 0);
    const bool unlocked = car->Unlocked();
    // The select button and the way to the trailers depend on the car being open; the price and
    // tonnage are shown for locked cars too.
    const bool open = IsOpen(car->lockType, unlocked);
    SetShown(carsUISettings.buttonSelect, open);
    SetShown(trailersButton, open);
    carsUISettings.ShowLock(car->lockType, unlocked);
    if (auto* slider = tonnageSlider.Get()) slider->value(static_cast<float>(car->tonnage));
    SetText(carsUISettings.moneyPriceText, std::to_string(car->cost));
    // Needed here as well, since choosing a car resets the trailer on preview to the saved one.
    UpdateTrailerUI();
}

void GarageGuiController::UpdateTrailerUI() {
    const GarageController* garage = Garage();
    const hunt::TrailerState* previewedTrailer = garage ? garage->TrailerState() : nullptr;
    const std::string current = PlayerInfo::CurrentTrailer();
    ForEachTrailer([&](TrailerButtonHolder* holder, const hunt::TrailerState& trailer, size_t) {
        // Current is the trailer saved for the player and previewed the one on the turntable; they
        // differ while the player looks around, and one holder can be both.
        const bool isCurrent = trailer.id == current;
        const bool previewed = previewedTrailer && previewedTrailer->id == trailer.id;
        const bool unlocked = trailer.Unlocked();
        const bool free = IsFree(trailer.lockType);
        holder->ShowState(IsOpen(trailer.lockType, unlocked), trailer.lockType, isCurrent, previewed);
        // Shown only on the previewed trailer. The saved one never offers it, an unlocked one that
        // is not saved does, and a trailer not unlocked does only when its lock type is free.
        SetShown(holder->useButton, previewed && (unlocked || isCurrent ? !isCurrent : free));
        SetShown(holder->unuseButton, isCurrent && (unlocked || free));
        SetShown(holder->buyButton, previewed);
    });
    // Follows the preview and not the saved trailer; without a preview the text is emptied, so no
    // old figure stays.
    SetText(additionalTonnageText, previewedTrailer ? TonnageText(previewedTrailer->additionalTonnage) : std::string());
}

}  // namespace hunt
