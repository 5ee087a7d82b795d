#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

namespace hunt {

// Shows `target` only while the int saved under the plain key `key` is none of `answers`: a
// question the player has answered is not put again. Decided each time this is enabled.
class SavedAnswerSwitch : public engine::Behaviour {
    ENGINE_TYPE(SavedAnswerSwitch, engine::Behaviour)
public:
    std::string key;
    std::vector<int> answers;
    engine::Ref<engine::GameObject> target;

    bool Answered() const;

    static void Describe(engine::FieldTable<SavedAnswerSwitch>& t) {
        t.Field("key", &SavedAnswerSwitch::key)
            .Field("answers", &SavedAnswerSwitch::answers)
            .Field("target", &SavedAnswerSwitch::target);
    }

protected:
    void OnEnable() override;
};

}  // namespace hunt
