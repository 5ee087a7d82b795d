#pragma once
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A text label: holds the text it shows and its colour.
class Text : public Graphic {
    ENGINE_TYPE(Text, Graphic)
public:
    std::string text;

    static void Describe(FieldTable<Text>& t) { t.Field("text", &Text::text); }
};

}  // namespace engine::ui
