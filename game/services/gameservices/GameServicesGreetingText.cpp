/*
 * Fills the name into a format string and writes the result to the text label on the same object
 * when enabled; an object without a label is left alone.
 */
#include "game/services/gameservices/GameServicesGreetingText.h"

#include <string_view>

#include "engine/sdk/GameServices.h"
#include "engine/ui/Text.h"
#include "game/interface/common/LangText.h"

namespace hunt {

std::string GameServicesGreetingText::Greeting(const std::string& format, const std::string& name) {
    const std::string_view place = NAME_PLACE;
    std::string text;
    size_t from = 0;
    for (size_t at = format.find(place); at != std::string::npos; at = format.find(place, from)) {
        text.append(format, from, at - from);
        text += name;
        // The search moves on in the format and never looks at the output, so a name holding "{0}"
        // cannot loop: in "Hi {0}!" `at` is 3, `from` becomes 6 and "!" is the tail.
        from = at + place.size();
    }
    text.append(format, from, std::string::npos);
    return text;
}

void GameServicesGreetingText::OnEnable() {
    auto* label = GetComponent<engine::ui::Text>();
    if (!label) return;
    const auto& services = engine::sdk::GameServices::Current();
    const std::string name =
        services.IsAuthenticated() ? services.UserName() : TextOrLocalized(defaultName, localized);
    label->text = Greeting(TextOrLocalized(textFormat, localized), name);
}

}  // namespace hunt
