/*
 * Holds the choice of what to print, the format to print it with and the gradient for the label's
 * colour; the slider and label are looked up at each enabling.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace hunt {

// Writes a slider's value as text: a percentage, the value, or the value and the maximum.
class SliderText : public engine::Behaviour {
    ENGINE_TYPE(SliderText, engine::Behaviour)
public:
    enum class SliderTextType : int32_t { NONE = 0, PERCENT = 1, SHOW_WITH_MAX = 2, SHOW_VALUE_ONLY = 3 };

    SliderTextType type = SliderTextType::PERCENT;
    bool integerOnly = false;
    // {0} is the value or the percentage; {1}, the maximum, is passed only for SHOW_WITH_MAX. No
    // percent sign is added for PERCENT, so the format has to carry it.
    std::string format = "{0}";
    engine::ui::Gradient gradient;

    static void Describe(engine::FieldTable<SliderText>& t) {
        t.Field("type", &SliderText::type).Field("integerOnly", &SliderText::integerOnly);
        t.Field("format", &SliderText::format).Field("gradient", &SliderText::gradient);
    }

protected:
    void OnEnable() override;
    void OnGUI() override;

private:
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> text;
};

}  // namespace hunt
