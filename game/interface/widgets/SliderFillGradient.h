/*
 * Pairs a gradient with an Image and a Slider that are looked up at each enabling and read in
 * OnGUI.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/math/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace hunt {

// Colours a slider's fill by how full the slider is.
class SliderFillGradient : public engine::Behaviour {
    ENGINE_TYPE(SliderFillGradient, engine::Behaviour)
public:
    // Evaluated at the slider's normalized value, so a range of 0 to 200 standing at 50 takes the
    // colour at 0.25.
    engine::Gradient gradient;

    static void Describe(engine::FieldTable<SliderFillGradient>& t) { t.Field("gradient", &SliderFillGradient::gradient); }

protected:
    void OnEnable() override;
    void OnGUI() override;

private:
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Slider> slider;
};

}  // namespace hunt
