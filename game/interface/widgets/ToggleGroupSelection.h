#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Toggle.h"

namespace hunt {

// Remembers which of its toggles was on, under a key of its own in the saved settings.
class ToggleGroupSelection : public engine::Behaviour {
    ENGINE_TYPE(ToggleGroupSelection, engine::Behaviour)
public:
    std::string prefsTag;   // the saved key, as it stands

    // The saved index, kept within the toggles.
    int SelectedToggle() const;
    void SelectedToggle(int index);
    const std::vector<engine::Ref<engine::ui::Toggle>>& Toggles() const { return toggles; }

    static void Describe(engine::FieldTable<ToggleGroupSelection>& t) { t.Field("prefsTag", &ToggleGroupSelection::prefsTag); }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    int Clamped(int index) const;
    std::vector<engine::Ref<engine::ui::Toggle>> toggles;
};

}  // namespace hunt
