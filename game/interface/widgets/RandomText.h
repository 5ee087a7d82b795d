#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"

namespace hunt {

// Shows one of its texts, picked each time it is enabled.
class RandomText : public engine::Behaviour {
    ENGINE_TYPE(RandomText, engine::Behaviour)
public:
    std::vector<std::string> texts;

    void RefreshText();

    static void Describe(engine::FieldTable<RandomText>& t) {
        t.Field("texts", &RandomText::texts);
        t.Method("RefreshText", &RandomText::RefreshText);
    }

protected:
    void OnEnable() override { RefreshText(); }
};

}  // namespace hunt
