/*
 * Hands a button's link to the operating system unchanged.
 */
#include "game/interface/rating/URLLinker.h"

#include "engine/os/OperatingSystem.h"

namespace hunt {

void URLLinker::OpenLink(std::string url) { engine::os::OperatingSystem::Current().OpenURL(url); }

}  // namespace hunt
