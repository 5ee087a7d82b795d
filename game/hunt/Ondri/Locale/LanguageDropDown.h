#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Dropdown.h"
#include "game/hunt/Ondri/Locale/LangManager.h"

namespace hunt {

// Lets the player pick the interface language. The drop-down on the same object lists the
// settings' languages in their order (its options are set in the scene).
class LanguageDropDown : public engine::Behaviour {
    ENGINE_TYPE(LanguageDropDown, engine::Behaviour)
public:
    engine::Ref<Ondri::Locale::LangManager> langManager;   // the scene's manager

    static void Describe(engine::FieldTable<LanguageDropDown>& t) {
        t.Field("langManager", &LanguageDropDown::langManager);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnValueChanged(int index);

    engine::Ref<engine::ui::Dropdown> dropdown;   // found when enabled
    uint64_t listener = 0;
};

}  // namespace hunt
