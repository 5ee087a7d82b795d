/*
 * Checks when a label takes its text: on being enabled if a manager is live, otherwise by its
 * first frame, and again when the language changes while it is enabled. The tests therefore turn
 * on order, creating labels before or after world.Manager() and reading the text before or after
 * world.Step(). Writing the preference directly reaches labels enabled later, while a change made
 * through the manager reaches those already listening.
 */
#include "game/hunt/Ondri/Locale/LocalizedText.h"

#include <gtest/gtest.h>

#include "engine/data/Prefs.h"
#include "engine/ui/Dropdown.h"
#include "game/hunt/Ondri/Locale/LanguageDropDown.h"
#include "tests/support/LocaleWorld.h"

namespace {

using hunt::Language;
using Ondri::Locale::LangManager;
using Ondri::Locale::LocalizedText;

TEST(LocalizedText, ALabelEnabledBeforeTheManagerShowsItsTextAtTheFirstFrame) {
    test::LocaleWorld world({.device = "German"});
    auto& label = world.Label("greeting", "placeholder");
    EXPECT_EQ(label.text, "placeholder");

    world.Manager();
    world.Step();

    EXPECT_EQ(label.text, "Hallo");

    // Bypasses the manager, so no notice goes out and only the enabling of the new label can pick
    // up the number.
    engine::Prefs::Current().SetInt(LangManager::LANGUAGE_PREF, 30);   // as if chosen in another run
    auto& late = world.Label("greeting", "placeholder");
    EXPECT_EQ(late.text, "Привет") << "a manager is live: shown when enabled";
}

TEST(LocalizedText, ALabelEnabledBeforeAManagerWithAStoredLanguageWaitsForTheFirstFrame) {
    test::LocaleWorld world;
    // With a language stored, the manager has no choice to tell at start, so no notice reaches the
    // waiting label and its first frame has to fetch the text.
    engine::Prefs::Current().SetInt(LangManager::LANGUAGE_PREF, 15);
    auto& label = world.Label("greeting", "placeholder");
    world.Manager();
    EXPECT_EQ(label.text, "placeholder");

    world.Step();

    EXPECT_EQ(label.text, "Hallo");
}

TEST(LocalizedText, EveryEnabledLabelFollowsTheDropDownAtOnce) {
    test::LocaleWorld world;
    auto& manager = world.Manager();
    auto& a = world.Label("greeting");
    auto& b = world.Label("hello_world");
    auto& off = world.Label("greeting");
    // Disabled after it has shown Hello, which it must then keep through the change.
    off.SetEnabled(false);

    auto& go = test::HuntWorld::Inactive("Languages");
    auto& list = go.AddComponent<engine::ui::Dropdown>();
    list.options = {"English", "Deutsch", "Русский"};
    go.AddComponent<hunt::LanguageDropDown>().langManager = &manager;
    go.SetActive(true);
    world.changes.clear();

    // Entry 2 is Russian. The pick passes through the manager to the labels within this call; no
    // frame runs before the checks.
    list.SetValue(2);

    EXPECT_EQ(world.changes, std::vector<Language>{Language::Russian});
    EXPECT_EQ(engine::Prefs::Current().GetInt(LangManager::LANGUAGE_PREF), 30);
    EXPECT_EQ(a.text, "Привет");
    EXPECT_EQ(b.text, "Hello, world!") << "no Russian text: the default language's";
    EXPECT_EQ(off.text, "Hello") << "a disabled label does not listen";
    off.SetEnabled(true);
    EXPECT_EQ(off.text, "Привет") << "and catches up when enabled";
}

TEST(LocalizedText, AnIdWithoutTextLeavesTheLabelAsItIs) {
    test::LocaleWorld world;
    world.Manager();
    auto& label = world.Label("missing", "kept");
    EXPECT_EQ(label.text, "kept");

    label.SetTextID("greeting");
    EXPECT_EQ(label.text, "Hello");
    EXPECT_EQ(label.TextID(), "greeting");

    label.SetTextID("");
    // Were the earlier id still in use, this would turn Hello into Hallo.
    label.ApplyLocalizedText(Language::German);
    EXPECT_EQ(label.text, "Hello") << "no id: nothing to show";

    label.SetTextID("blank");
    EXPECT_EQ(label.text, "") << "an empty text is a text";
}

}  // namespace
