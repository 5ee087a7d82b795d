#pragma once

namespace hunt {

// The daily bonus and its kinds of stage.
void RegisterBonusTypes();

}  // namespace hunt
