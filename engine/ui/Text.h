#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine::ui {

// A text label: holds the text it shows.
class Text : public Component {
    ENGINE_TYPE(Text, Component)
public:
    std::string text;

    static void Describe(FieldTable<Text>& t) { t.Field("text", &Text::text); }
};

}  // namespace engine::ui
