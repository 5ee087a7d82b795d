/*
 * Checks a greeting label at two levels. The static formatter is fed pairs of format and name
 * directly, while the component takes its texts from a small locale document and its name from a
 * recorded sign-in state. The component is driven through activation and enabling alone, because
 * those are the moments at which it rewrites the label.
 */
#include "game/services/gameservices/GameServicesGreetingText.h"

#include <gtest/gtest.h>

#include "engine/sdk/GameServices.h"
#include "engine/ui/Text.h"
#include "tests/support/LocaleWorld.h"

namespace {

using hunt::GameServicesGreetingText;

constexpr std::string_view kDocument = R"(<?xml version="1.0" encoding="utf-8"?>
<data>
  <string id="greeting_format"><text lang="English">Welcome, {0}! {1}</text></string>
  <string id="guest_name"><text lang="English">Hunter</text></string>
</data>)";

TEST(GameServicesGreetingText, TheNamePutInPlaceOfEachMarkIsNeverReadAsAFormat) {
    // The third row shows that a name is put in once and not scanned again: {0}{1}{{ comes out
    // character for character. An unclosed {0 and the unfilled {1} stay as plain text.
    struct Case {
        const char* format;
        const char* name;
        const char* text;
    } cases[] = {{"Hi {0}", "Ann", "Hi Ann"},
                 {"{0} and {0}", "Bo", "Bo and Bo"},
                 {"Hi {0}", "{0}{1}{{", "Hi {0}{1}{{"},
                 {"No mark {1}", "Ann", "No mark {1}"},
                 {"{0", "Ann", "{0"},
                 {"", "Ann", ""}};
    for (const auto& c : cases) EXPECT_EQ(GameServicesGreetingText::Greeting(c.format, c.name), c.text) << c.format;
}

TEST(GameServicesGreetingText, ShowsTheDefaultNameUntilEnabledAgainAfterASignIn) {
    test::LocaleWorld world;
    world.Manager(kDocument);
    engine::sdk::RecordingGameServices services;
    services.userName = "Dana {0}";
    // Starting inactive lets the two keys be set before the first enable reads them.
    auto& go = test::HuntWorld::Inactive("Greeting");
    auto& label = go.AddComponent<engine::ui::Text>();
    auto& greeting = go.AddComponent<GameServicesGreetingText>();
    greeting.textFormat = "greeting_format";
    greeting.defaultName = "guest_name";
    go.SetActive(true);
    EXPECT_EQ(label.text, "Welcome, Hunter! {1}");

    services.signedIn = true;
    EXPECT_EQ(label.text, "Welcome, Hunter! {1}") << "not refreshed by the sign-in itself";
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(label.text, "Welcome, Dana {0}! {1}");

    // With localized off, textFormat is the format itself and no longer a key into the document.
    greeting.localized = false;
    greeting.textFormat = "Hello {0}";
    greeting.SetEnabled(false);
    greeting.SetEnabled(true);
    EXPECT_EQ(label.text, "Hello Dana {0}");
}

}  // namespace
