/*
 * Checks the localisation data that ships with the game: the languages on offer, a text for each
 * id in each language, and an options scene that shows and switches the language. The data tests
 * load the settings, the string document and the catalogues and compare them. The scene test goes
 * from device language to label to drop-down choice to saved preference. Each also expects an
 * empty log, so a warning while loading fails it.
 */
#include <gtest/gtest.h>
#include "engine/data/DataFiles.h"

#include <set>
#include <string>
#include <vector>

#include "engine/data/Prefs.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/os/Device.h"
#include "engine/ui/Dropdown.h"
#include "game/hunt/Ondri/Locale/LangManager.h"
#include "game/hunt/Ondri/Locale/LocalizedText.h"
#include "game/hunt/Ondri/Locale/LangDocumentUtil.h"
#include "game/hunt/Ondri/Locale/LocalizationSettings.h"
#include "game/hunt/Ondri/RegisterOndri.h"
#include "game/hunt/catalogues/CarsSettings.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "tests/support/HuntWorld.h"

namespace {

using hunt::Language;
using Ondri::Locale::LangDocumentUtil;

TEST(ShippedLocalisation, OffersEnglishGermanAndRussianWithEnglishAsTheDefault) {
    test::HuntWorld world;
    Ondri::RegisterTypes();
    const auto* settings = hunt::LocalizationSettings::GetSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->defaultLanguage, Language::English);
    EXPECT_EQ(settings->languages, (std::vector<Language>{Language::English, Language::German, Language::Russian}));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(world.log.Lines().empty()) << world.log.Texts().front();
}

TEST(ShippedLocalisation, EveryTextTheGameNamesIsThereInEveryLanguageOffered) {
    test::HuntWorld world;
    Ondri::RegisterTypes();
    const auto document = LangDocumentUtil::LoadFile(engine::Resources::Load<engine::TextAsset>("Lang/Strings"));
    ASSERT_NE(document, nullptr);
    const auto* settings = hunt::LocalizationSettings::GetSettings();
    const auto* cars = hunt::CarsSettings::Instance();
    const auto* guns = hunt::ZavuravGunsSettings::Instance();
    ASSERT_TRUE(settings && cars && guns);

    // A set, so an id shared by several catalogue entries is checked once.
    std::set<std::string> named;
    for (const auto& car : cars->cars) named.insert(car.localizedId);
    for (const auto& trailer : cars->trailers) named.insert(trailer.localizedId);
    for (const auto& gun : guns->guns) named.insert(gun.localizedId);
    named.insert(guns->trap.localizedId);
    // And every id the document holds, so none is half translated.
    for (const auto& entry : document->select_nodes("/data/string/@id")) named.insert(entry.attribute().value());

    for (const auto& id : named)
        for (Language lang : settings->languages) {
            const auto text = LangDocumentUtil::GetValueFrom(document.get(), id, lang);
            // A missing text and an empty one both fail, and the message names the id and the
            // language.
            EXPECT_TRUE(text && !text->empty()) << id << " in " << hunt::LanguageName(lang);
        }
    EXPECT_TRUE(world.log.Lines().empty()) << world.log.Texts().front();
}

}  // namespace

namespace {

TEST(ShippedLocalisation, AnOptionsSceneFromDataShowsTheDeviceLanguageAndFollowsTheDropDown) {
    test::HuntWorld world;
    Ondri::RegisterTypes();
    // Set before the scene loads, so that its objects start with German. The destructor clears the
    // override even when an ASSERT below leaves the test early.
    struct DeviceLanguage {
        DeviceLanguage() { engine::Device::SetSystemLanguageForTests("German"); }
        ~DeviceLanguage() { engine::Device::SetSystemLanguageForTests(std::nullopt); }
    } german;
    ASSERT_TRUE(engine::SceneManager::LoadBuildList((engine::SourceFolder() / "tests/fixtures/Ondri/build/options.json").string()));
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
    world.Step();

    auto* label = engine::FindObjectOfType<Ondri::Locale::LocalizedText>();
    auto* list = engine::FindObjectOfType<engine::ui::Dropdown>();
    ASSERT_TRUE(label && list);
    EXPECT_EQ(label->text, "Gewehr");
    // Index 1 is German in the offered order English, German, Russian; index 2, chosen below, is
    // Russian.
    EXPECT_EQ(list->value(), 1);

    list->SetValue(2);

    EXPECT_EQ(label->text, "Винтовка");
    // The saved number is not the drop-down index 2, so the two must not be used in place of each
    // other.
    EXPECT_EQ(engine::Prefs::Current().GetInt(Ondri::Locale::LangManager::LANGUAGE_PREF), 30);
    EXPECT_TRUE(world.log.Lines().empty()) << world.log.Texts().front();
}

}  // namespace
