#include "game/interface/mobile/BackButton.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace hunt {
namespace {

// The frame whose back-key release has been acted on, for this runtime.
struct BackKeyFrame final : engine::RuntimeService {
    int handled = -1;
};

}  // namespace

void BackButton::OnEnable() { backButtons.Add(*this); }

void BackButton::OnDisable() { backButtons.Remove(Id()); }

void BackButton::OnBackPressed() {
    if (!IsActive || backButtons.empty()) return;
    // Every back button hears the same release; only the first to hear it acts.
    auto& frame = engine::Runtime::Current().Service<BackKeyFrame>();
    if (frame.handled == engine::Time::frameCount()) return;
    frame.handled = engine::Time::frameCount();
    BackButton* top = backButtons.Last();
    if (!top) return;
    if (auto* button = top->GetComponent<engine::ui::Button>()) button->Press();
}

}  // namespace hunt
