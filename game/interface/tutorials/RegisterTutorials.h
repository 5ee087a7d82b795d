#pragma once

namespace hunt {

void RegisterTutorialTypes();

}  // namespace hunt
