/*
 * Exercises LangManager inside a LocaleWorld: which text an id yields, which language a fresh
 * profile gets, and what is written to the preferences under interface_language. The choice lives
 * in the preferences and not in the manager, so a test that needs an earlier run writes the number
 * there before world.Manager() creates the manager. The checks then read three records: the stored
 * number, the change notices in world.changes, and the log. The later tests replace one manager by
 * another within a single world to show what outlives them.
 */
#include "game/hunt/Ondri/Locale/LangManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/Prefs.h"
#include "tests/support/LocaleWorld.h"

namespace {

using hunt::Language;
using Ondri::Locale::LangManager;
using L = Language;

constexpr const char kPref[] = "interface_language";

engine::Prefs& Store() { return engine::Prefs::Current(); }
// Returns -100 when the key is absent. That number is no language and is not among those the tests
// store, such as -1 or -7, so a missing key cannot pass for a stored one.
int Stored() { return Store().GetInt(kPref, -100); }

TEST(LangManager, AMissingOrEmptyTextFallsBackToTheDefaultLanguage) {
    test::LocaleWorld world;
    auto& manager = world.Manager();

    struct Case {
        const char* id;
        Language lang;
        // nullopt means no text in either language and stays distinct from an empty string: a
        // label keeps its content for the first and is blanked by the second.
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"hello_world", L::Russian, "Hello, world!"},   // no Russian text
        {"greeting", L::Russian, "Привет"},
        {"greeting", L::French, "Hello"},               // a language the game does not offer
        {"shot", L::German, "Shot"},                    // an empty German text
        {"blank", L::German, ""},                       // the default's text, empty as it is
        {"missing", L::German, std::nullopt},
        {"greeting", static_cast<Language>(99), "Hello"},
    };
    for (const auto& c : cases) EXPECT_EQ(manager.Get(c.id, c.lang), c.expected) << c.id;
}

TEST(LangManager, TheFirstRunChoosesTheDeviceLanguageWhenOfferedElseTheDefaultAndTellsItOnce) {
    struct Case {
        const char* device;
        std::vector<Language> offered;
        std::optional<int> storedBefore;
        int expected;
    };
    // The device's language is looked for among those offered: German is found in the first row
    // and gives 15, but is absent from the second, so the default, English, gives 10.
    const Case cases[] = {
        {"German", {L::English, L::German, L::Russian}, std::nullopt, 15},
        {"German", {L::English, L::Russian}, std::nullopt, 10},
        {"Unknown", {L::English, L::German, L::Russian}, std::nullopt, 10},
        {"German", {}, std::nullopt, 10},
        {"Russian", {L::English, L::German, L::Russian}, -1, 30},   // a stored -1 counts as none
    };
    for (const auto& c : cases) {
        test::LocaleWorld world({.device = c.device, .languages = c.offered});
        // Must come before world.Manager(), because the choice has already been made when that
        // call returns.
        if (c.storedBefore) Store().SetInt(kPref, *c.storedBefore);

        auto& manager = world.Manager();

        EXPECT_EQ(Stored(), c.expected) << c.device;
        // Comparing the whole vector rejects a second notice as well as a missing one.
        EXPECT_EQ(world.changes, std::vector<Language>{static_cast<Language>(c.expected)}) << c.device;
        EXPECT_EQ(LangManager::CurrentLanguage(), static_cast<Language>(c.expected));
        EXPECT_EQ(LangManager::Instance(), &manager);
    }
}

TEST(LangManager, TheFirstReadOnAFreshProfileStoresTheChoice) {
    // Before any manager is enabled (a drop-down or a label may ask first).
    const std::pair<std::vector<Language>, int> cases[] = {
        {{L::English, L::German}, 15},
        {{L::English, L::Russian}, 10},
    };
    for (const auto& [offered, expected] : cases) {
        test::LocaleWorld world({.device = "German", .languages = offered});
        // Guards the premise: with a key already present, the read below would return it and prove
        // nothing about storing.
        ASSERT_FALSE(Store().HasKey(kPref));

        EXPECT_EQ(LangManager::CurrentLanguage(), static_cast<Language>(expected));
        EXPECT_EQ(Stored(), expected) << "the read itself stores the choice";
        EXPECT_TRUE(world.changes.empty()) << "storing is not a change of language";

        // The read above has written the key, so this manager starts as it would on a later run
        // and sends no notice.
        world.Manager();
        EXPECT_TRUE(world.changes.empty()) << "the manager finds the choice made";
        EXPECT_EQ(Stored(), expected);
    }
}

TEST(LangManager, AStoredLanguageWinsOverTheDeviceAndIsNotToldAgain) {
    test::LocaleWorld world({.device = "German"});
    // 30 is Russian and disagrees with the German device, so the result shows which of the two
    // sources was used.
    Store().SetInt(kPref, 30);

    auto& manager = world.Manager();
    auto& label = world.Label("greeting");

    EXPECT_EQ(Stored(), 30);
    EXPECT_TRUE(world.changes.empty());
    EXPECT_EQ(manager.Get("greeting"), "Привет");
    EXPECT_EQ(label.text, "Привет");
}

TEST(LangManager, AStoredNumberThatIsNoLanguageReadsAsTheDefaultAndIsLoggedOnce) {
    // Languages run from 0 to 43, so 44 is the first number above them, 57 lies further out and -7
    // below. -1 would not fit here: it counts as no choice and leads to the first-run choice
    // instead.
    for (int stored : {44, 57, -7}) {
        test::LocaleWorld world({.device = "German"});
        Store().SetInt(kPref, stored);
        auto& manager = world.Manager();

        EXPECT_EQ(LangManager::CurrentLanguage(), L::English) << stored;
        EXPECT_EQ(manager.Get("greeting"), "Hello");
        // The language has been asked for more than once by now, so a count of one shows that the
        // error is not repeated on each read.
        EXPECT_EQ(world.log.Count(engine::LogLevel::Error), 1u) << stored;
        EXPECT_TRUE(world.log.Contains("Stored interface_language " + std::to_string(stored) +
                                       " is not a language; the default language English is used"));
        EXPECT_EQ(Stored(), stored) << "left for the player's next choice to replace";
    }
}

TEST(LangManager, BrokenOrMissingSettingsFallBackToEnglish) {
    {
        test::LocaleWorld world({.device = "German", .defaultLanguage = static_cast<Language>(99)});
        auto& manager = world.Manager();
        EXPECT_EQ(LangManager::DefaultLanguage(), L::English);
        // The German text of shot is empty, so this answer needs the fallback, and shows that it
        // goes to English and not to 99.
        EXPECT_EQ(manager.Get("shot", L::German), "Shot");
        EXPECT_EQ(Stored(), 15) << "German is still offered";
        EXPECT_EQ(world.log.Texts(),
                  std::vector<std::string>{"Lang/Settings: defaultLanguage 99 is not a language; English is used"});
    }
    {
        test::LocaleWorld world({.device = "German", .withSettings = false});
        auto& manager = world.Manager();
        EXPECT_EQ(Stored(), 10) << "nothing is offered: the default";
        EXPECT_EQ(manager.Get("hello_world"), "Hello, world!");
        EXPECT_TRUE(world.log.ContainsPart("Lang/Settings"));
    }
}

TEST(LangManager, ChangingTheLanguageStoresItAndTellsEvenWhenItStaysTheSame) {
    test::LocaleWorld world;
    auto& manager = world.Manager();
    // A manager on a fresh profile tells its first choice; clearing leaves just the notices of the
    // calls below.
    world.changes.clear();

    manager.ChangeLanguage(L::German);
    manager.ChangeLanguage(L::German);
    manager.ChangeLanguage(static_cast<Language>(-3));

    EXPECT_EQ(world.changes, (std::vector<Language>{L::German, L::German, L::English}));
    // The replacement is what gets stored, 10 and not -3. A bad number found at start is left in
    // the store, but an explicit change overwrites it.
    EXPECT_EQ(Stored(), 10);
    EXPECT_TRUE(world.log.Contains("-3 is not a language; the default language English is set instead"));

    LangManager::Reset();
    EXPECT_FALSE(Store().HasKey(kPref));
}

TEST(LangManager, ABrokenOrMissingDocumentIsLoggedAndTheOneReadBeforeStaysInUse) {
    test::LocaleWorld world;
    auto* first = &world.Manager();
    EXPECT_EQ(first->Get("greeting", L::German), "Hallo");

    // The next scene's manager, with a document that does not parse.
    engine::Destroy(&first->gameObject());
    // Destroy takes effect during this step. Without it the next manager would find the first
    // still registered and destroy its own object.
    world.Step();
    // The string element is never closed, so parsing fails; Hallo in place of Neu shows that the
    // answer comes from the earlier document.
    auto& next = world.Manager("<data><string id=\"greeting\"><text lang=\"German\">Neu</text></data>", "Broken");
    EXPECT_TRUE(world.log.ContainsPart("LangDocumentUtil: Lang/Strings is not a valid document"));
    EXPECT_EQ(next.Get("greeting", L::German), "Hallo");

    world.log.Clear();
    next.langFile = nullptr;
    EXPECT_FALSE(next.LoadLangFile());
    EXPECT_TRUE(world.log.Contains("Broken: LangManager has no langFile; the texts read before stay in use"));
    EXPECT_EQ(next.Get("greeting", L::German), "Hallo");

    next.langFile = &world.Document(R"(<data><string id="greeting"><text lang="German">Neu</text></string></data>)");
    EXPECT_TRUE(next.LoadLangFile());
    EXPECT_EQ(next.Get("greeting", L::German), "Neu");
}

TEST(LangManager, ASecondManagerLogsAndDestroysItsObjectAndTheFirstStays) {
    test::LocaleWorld world;
    auto& first = world.Manager();
    auto& second = world.Manager(test::kLocaleDocument, "Second");
    // A Ref tests false once its object is gone, so it can still be asked after the step, when a
    // plain reference would dangle.
    engine::Ref<engine::GameObject> secondObject = &second.gameObject();

    EXPECT_TRUE(world.log.Contains("Second: LangManager already loaded. Destroy object!"));
    world.Step();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(LangManager::Instance(), &first);

    // The document and the language outlive the manager, for the next scene's.
    engine::Destroy(&first.gameObject());
    world.Step();
    EXPECT_EQ(LangManager::Instance(), nullptr);
    // With the first manager gone the instance is free again, so this one registers where the
    // second had to go.
    auto& third = world.Manager(test::kLocaleDocument, "Third");
    EXPECT_EQ(LangManager::Instance(), &third);
}

}  // namespace
