#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"

namespace hunt {

// Fills the text label on its object, once before the first frame, with a localised format text
// and fixed arguments ({0}, {1:format} ...). A later language change does not update it.
class LocalizedTextFormat : public engine::Behaviour {
    ENGINE_TYPE(LocalizedTextFormat, engine::Behaviour)
public:
    std::string formatId;
    std::vector<std::string> args;

    static void Describe(engine::FieldTable<LocalizedTextFormat>& t) {
        t.Field("formatId", &LocalizedTextFormat::formatId);
        t.Field("args", &LocalizedTextFormat::args);
    }

protected:
    void Start() override;
};

}  // namespace hunt
