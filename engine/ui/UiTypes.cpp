#include "engine/ui/UiTypes.h"

#include "engine/core/Type.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void RegisterUiTypes() {
    TypeRegistry::Add<Text>();
    TypeRegistry::Add<Dropdown>();
}

}  // namespace engine::ui
