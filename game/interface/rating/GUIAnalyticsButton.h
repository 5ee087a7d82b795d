#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Button.h"

namespace hunt {

// Reports a press of the button on its object as an analytics event.
class GUIAnalyticsButton : public engine::Behaviour {
    ENGINE_TYPE(GUIAnalyticsButton, engine::Behaviour)
public:
    std::string eventName;
    std::string argName;   // kept for the scene; the event's parameter is always named "arg"
    std::string arg;

    static void Describe(engine::FieldTable<GUIAnalyticsButton>& t) {
        t.Field("eventName", &GUIAnalyticsButton::eventName)
            .Field("argName", &GUIAnalyticsButton::argName)
            .Field("arg", &GUIAnalyticsButton::arg);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    engine::Ref<engine::ui::Button> button;
    uint64_t listener = 0;
};

}  // namespace hunt
