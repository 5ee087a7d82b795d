#pragma once

namespace engine::kits {

// Registers the kit stand-ins, so scenes and templates can name them.
void RegisterKitTypes();

}  // namespace engine::kits
