/*
 * Turns a template into marker widgets and keeps the ones it made in a list. ProjectTransform
 * clones and registers a marker, and StopProjection undoes that. On enabling, the manager also
 * serves the CameraTarget objects that HostRegistry hands over, each of which calls back through
 * ProjectOn.
 */
#include "game/interface/markers/CameraTargetManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "game/interface/common/HostRegistry.h"
#include "game/interface/markers/CameraTarget.h"

namespace hunt {
namespace {
constexpr const char* kNoMarker = "{} : the marker template holds no CameraTargetController";
}

void CameraTargetManager::OnEnable() {
    for (auto& waiting : HostRegistry<CameraTargetManager, CameraTarget>::HostEnabled(*this))
        if (CameraTarget* t = waiting.Get(); t && t->isActiveAndEnabled()) t->ProjectOn(*this);
}

void CameraTargetManager::OnDisable() { HostRegistry<CameraTargetManager, CameraTarget>::HostDisabled(*this); }

CameraTargetController* CameraTargetManager::ProjectTransform(engine::GameObject& target) {
    engine::GameObject* made = nullptr;
    if (engine::GameObject* original = targetTemplate.Get()) made = engine::Instantiate(*original, &transform());
    auto* marker = made ? made->GetComponent<CameraTargetController>() : nullptr;
    // A missing template and a clone without the component end here alike, so a useless clone is
    // destroyed before returning none.
    if (!marker) {
        engine::Log::Error(fmt::format(kNoMarker, name()));
        if (made) engine::Destroy(made);
        return nullptr;
    }
    marker->target = &target;
    targets.Add(*marker);
    return marker;
}

bool CameraTargetManager::StopProjection(CameraTargetController* marker) {
    // Removal from the list doubles as the ownership test: a marker this manager doesn't hold is
    // left undestroyed.
    if (!marker || !targets.Remove(marker->Id())) return false;
    engine::Destroy(&marker->gameObject());
    return true;
}

}  // namespace hunt
