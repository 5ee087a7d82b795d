#pragma once

namespace hunt {

// The garage's component types.
void RegisterGarageTypes();

}  // namespace hunt
