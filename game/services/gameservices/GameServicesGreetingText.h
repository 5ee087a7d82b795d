#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace hunt {

// Greets the signed-in player by name on the text of its own object, each time it is enabled.
class GameServicesGreetingText : public engine::Behaviour {
    ENGINE_TYPE(GameServicesGreetingText, engine::Behaviour)
public:
    static constexpr const char* NAME_PLACE = "{0}";

    bool localized = true;      // textFormat and defaultName are localisation ids
    std::string textFormat;     // "{0}" stands for the name
    std::string defaultName;    // shown while nobody is signed in

    // `format` with every "{0}" replaced by `name`; nothing in the name is read as a format.
    static std::string Greeting(const std::string& format, const std::string& name);

    static void Describe(engine::FieldTable<GameServicesGreetingText>& t) {
        t.Field("localized", &GameServicesGreetingText::localized);
        t.Field("textFormat", &GameServicesGreetingText::textFormat);
        t.Field("defaultName", &GameServicesGreetingText::defaultName);
    }

protected:
    void OnEnable() override;
};

}  // namespace hunt
