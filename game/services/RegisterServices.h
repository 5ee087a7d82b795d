#pragma once

namespace hunt {

// The analytics and game-services components and their configuration.
void RegisterServiceTypes();

}  // namespace hunt
