#include "game/hunt/helpers/SavedAnswerSwitch.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/data/Prefs.h"

namespace hunt {

bool SavedAnswerSwitch::Answered() const {
    // Nothing saved, or no int there, reads as the one value no answer takes.
    constexpr int32_t kNone = std::numeric_limits<int32_t>::min();
    const int32_t saved = key.empty() ? kNone : engine::Prefs::Current().GetInt(key, kNone);
    return saved != kNone && std::find(answers.begin(), answers.end(), saved) != answers.end();
}

void SavedAnswerSwitch::OnEnable() {
    if (auto* shown = target.Get()) shown->SetActive(!Answered());
}

}  // namespace hunt
