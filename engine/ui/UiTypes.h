#pragma once

namespace engine::ui {

// Makes the interface widgets known by name to scene, template and resource files.
void RegisterUiTypes();

}  // namespace engine::ui
