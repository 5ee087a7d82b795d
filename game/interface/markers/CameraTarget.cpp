/*
 * Gives an object an on-screen marker for as long as the component is enabled. Enabling has the
 * scene's marker manager make one, or waits in the host registry until a manager arrives;
 * disabling undoes either. AddTarget does this from code, but refuses when there is no manager.
 */
#include "game/interface/markers/CameraTarget.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/interface/common/HostRegistry.h"
#include "game/interface/common/LangText.h"

namespace hunt {
namespace {
constexpr const char* kNoManager = "{} : there is no CameraTargetManager in the scene";
}  // namespace

CameraTarget* CameraTarget::AddTarget(engine::GameObject& obj, const std::string& title, bool showDistance,
                                      bool localized) {
    if (!Manager()) {
        engine::Log::Error(fmt::format(kNoManager, obj.name));
        return nullptr;
    }
    // Without a camera yet the marker still comes: it finds one on each frame.
    auto& target = obj.AddComponent<CameraTarget>();
    // The marker has been made from the component's default fields by now, so the caller's title
    // and distance choice are set on it directly.
    if (auto* m = target.controller()) {
        m->DisplayDistance = showDistance;
        m->Title(TextOrLocalized(title, localized));
    }
    return &target;
}

CameraTargetManager* CameraTarget::Manager() { return HostRegistry<CameraTargetManager, CameraTarget>::First(); }

void CameraTarget::OnEnable() {
    if (CameraTargetManager* markers = Manager()) {
        ProjectOn(*markers);
        return;
    }
    // The scene's manager may be enabled after this object: it takes it on then.
    HostRegistry<CameraTargetManager, CameraTarget>::Wait(*this);
}

// Title, scale and distance choice are read once here; changing the fields later does not alter a
// marker already made.
void CameraTarget::ProjectOn(CameraTargetManager& markers) {
    manager = &markers;
    marker = markers.ProjectTransform(gameObject());
    auto* m = marker.Get();
    if (!m) return;
    m->transform().localScale({scale, scale, 0});
    m->Title(TextOrLocalized(title, localized));
    m->DisplayDistance = displayDistance;
}

void CameraTarget::OnDisable() {
    // Covers a target still waiting for a manager; the next step covers one that already has its
    // marker.
    HostRegistry<CameraTargetManager, CameraTarget>::StopWaiting(*this);
    if (marker && manager) manager->StopProjection(marker.Get());
    marker = nullptr;
}

}  // namespace hunt
