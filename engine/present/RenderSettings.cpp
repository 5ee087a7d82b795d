/*
 * Defines the one static Values object behind all the RenderSettings accessors.
 */
#include "engine/present/RenderSettings.h"

namespace engine {

RenderSettings::Values RenderSettings::values;

}  // namespace engine
