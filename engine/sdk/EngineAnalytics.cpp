/*
 * Keeps a non-owning pointer to the installed service and falls back to a static silent one.
 */
#include "engine/sdk/EngineAnalytics.h"

namespace engine::sdk {

namespace {

EngineAnalytics silent;
EngineAnalytics* installed = nullptr;

}  // namespace

EngineAnalytics& EngineAnalytics::Current() { return installed ? *installed : silent; }

void EngineAnalytics::Install(EngineAnalytics* service) { installed = service; }

}  // namespace engine::sdk
