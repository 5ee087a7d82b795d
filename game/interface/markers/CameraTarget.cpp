#include "game/interface/markers/CameraTarget.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/interface/common/LangText.h"

namespace hunt {
namespace {
constexpr const char* kNoManager = "{} : there is no CameraTargetManager in the scene";
constexpr const char* kNoCamera = "{} : there is no active camera to mark it for";
}  // namespace

CameraTarget* CameraTarget::AddTarget(engine::GameObject& obj, const std::string& title, bool showDistance,
                                      bool localized) {
    if (!engine::FindObjectOfType<CameraTargetManager>()) {
        engine::Log::Error(fmt::format(kNoManager, obj.name));
        return nullptr;
    }
    if (engine::Camera::allCameras().empty()) {
        engine::Log::Error(fmt::format(kNoCamera, obj.name));
        return nullptr;
    }
    auto& target = obj.AddComponent<CameraTarget>();
    if (auto* m = target.controller()) {
        m->DisplayDistance = showDistance;
        m->Title(TextOrLocalized(title, localized));
    }
    return &target;
}

void CameraTarget::OnEnable() {
    manager = engine::FindObjectOfType<CameraTargetManager>();
    if (!manager) {
        engine::Log::Error(fmt::format(kNoManager, name()));
        return;
    }
    marker = manager->ProjectTransform(gameObject());
    auto* m = marker.Get();
    if (!m) return;
    m->transform().localScale({scale, scale, 0});
    m->Title(TextOrLocalized(title, localized));
    m->DisplayDistance = displayDistance;
}

void CameraTarget::OnDisable() {
    if (marker && manager) manager->StopProjection(marker.Get());
    marker = nullptr;
}

}  // namespace hunt
