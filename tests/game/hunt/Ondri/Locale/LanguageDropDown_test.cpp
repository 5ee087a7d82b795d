/*
 * Checks the link between a drop-down and the language manager, which runs both ways. On enabling,
 * the stored language selects an entry; a later pick goes to the manager as the offered language
 * at the same index. Two records keep these apart: told holds what the drop-down announced and
 * world.changes what the manager announced, so merely showing an entry can be told from choosing
 * it.
 */
#include "game/hunt/Ondri/Locale/LanguageDropDown.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/data/Prefs.h"
#include "engine/ui/Dropdown.h"
#include "tests/support/LocaleWorld.h"

namespace {

using hunt::Language;
using Ondri::Locale::LangManager;

class LanguageDropDownTest : public ::testing::Test {
protected:
    // A drop-down listing `options`, with its LanguageDropDown bound to the scene's manager.
    engine::ui::Dropdown& DropDown(std::vector<std::string> options, LangManager* manager) {
        auto& go = test::HuntWorld::Inactive("Languages");
        auto& list = go.AddComponent<engine::ui::Dropdown>();
        list.options = std::move(options);
        // Attached before the object is activated, so that an announcement made while the first
        // entry is being shown would be recorded too.
        list.onValueChanged.AddListener([this](int i) { told.push_back(i); });
        go.AddComponent<hunt::LanguageDropDown>().langManager = manager;
        go.SetActive(true);
        return list;
    }
    int Stored() { return engine::Prefs::Current().GetInt(LangManager::LANGUAGE_PREF, -100); }

    test::LocaleWorld world;
    std::vector<int> told;   // what the drop-down told its listeners
};

TEST_F(LanguageDropDownTest, ShowsTheCurrentLanguageWithoutChoosingIt) {
    struct Case {
        int stored;
        int shown;
    };
    auto& manager = world.Manager();
    // An entry's index is the language's place in the offered list: English 0, German 1, Russian
    // 2. French, 14, is a language but has no place there, so entry 0 is shown while 14 stays
    // stored.
    for (const Case c : {Case{15, 1}, Case{30, 2}, Case{10, 0}, Case{14, 0}}) {   // French is not offered
        engine::Prefs::Current().SetInt(LangManager::LANGUAGE_PREF, c.stored);
        auto& list = DropDown({"English", "Deutsch", "Русский"}, &manager);
        EXPECT_EQ(list.value(), c.shown) << c.stored;
        EXPECT_EQ(Stored(), c.stored);
    }
    EXPECT_TRUE(told.empty());
}

TEST_F(LanguageDropDownTest, AnEntryOutsideTheOfferedLanguagesSetsTheDefault) {
    auto& manager = world.Manager();
    // Starting from German makes the later reset to English visible in the store.
    manager.ChangeLanguage(Language::German);
    // The scene lists one option more than the settings offer.
    auto& list = DropDown({"English", "Deutsch", "Русский", "Français"}, &manager);
    world.changes.clear();

    // Index 3 is valid for the four listed options but lies past the three languages offered, 0 to
    // 2.
    list.SetValue(3);
    EXPECT_EQ(world.changes, std::vector<Language>{Language::English});
    EXPECT_EQ(Stored(), 10);
    EXPECT_TRUE(world.log.Contains("Languages: entry 3 is not one of the 3 languages offered; the default language is set"));

    list.onValueChanged.Invoke(-1);   // as a broken binding could
    EXPECT_EQ(world.changes, (std::vector<Language>{Language::English, Language::English}));
}

TEST_F(LanguageDropDownTest, WithoutALiveManagerAChoiceChangesNothing) {
    // Enabled without a manager reference. The manager created next is live, yet the drop-down
    // does not go looking for it.
    auto& list = DropDown({"English", "Deutsch", "Русский"}, nullptr);
    world.Manager();
    world.changes.clear();

    list.SetValue(1);

    EXPECT_TRUE(world.changes.empty());
    EXPECT_EQ(Stored(), 10);
}

TEST_F(LanguageDropDownTest, StopsListeningWhenDisabled) {
    auto& manager = world.Manager();
    auto& list = DropDown({"English", "Deutsch", "Русский"}, &manager);
    list.GetComponent<hunt::LanguageDropDown>()->SetEnabled(false);
    world.changes.clear();

    list.SetValue(2);

    EXPECT_TRUE(world.changes.empty());
    EXPECT_EQ(Stored(), 10);
}

}  // namespace
