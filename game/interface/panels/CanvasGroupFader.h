#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/CanvasGroup.h"

namespace hunt {

// Fades its canvas group in from nothing each time it is enabled.
class CanvasGroupFader : public engine::Behaviour {
    ENGINE_TYPE(CanvasGroupFader, engine::Behaviour)
public:
    float fadeDuration = 1;   // 0 or less: shown at once

    static void Describe(engine::FieldTable<CanvasGroupFader>& t) { t.Field("fadeDuration", &CanvasGroupFader::fadeDuration); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine FadeIn();
    engine::Ref<engine::ui::CanvasGroup> group;
};

}  // namespace hunt
