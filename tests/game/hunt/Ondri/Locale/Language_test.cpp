/*
 * Pins each language to one number and one name by converting between them in both directions
 * against a handwritten table. A row's position serves as its expected number, so renaming or
 * renumbering a member makes its row fail. The second test walks the range without the table, then
 * probes just outside it, where a conversion has to give an empty name or no language.
 */
#include "game/hunt/Ondri/Locale/Language.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>

namespace {

using hunt::Language;

// The store keeps the number and the document the name: each pair is saved data. In number order.
using L = Language;
// The index is the expected number: English is the eleventh row, so it must be 10. A new row
// belongs at its own number, and the counts and bounds in the tests below change with it.
const std::pair<Language, const char*> kMembers[] = {
    {L::Afrikaans, "Afrikaans"}, {L::Arabic, "Arabic"}, {L::Basque, "Basque"}, {L::Belarusian, "Belarusian"},
    {L::Bulgarian, "Bulgarian"}, {L::Catalan, "Catalan"}, {L::Chinese, "Chinese"}, {L::Czech, "Czech"},
    {L::Danish, "Danish"}, {L::Dutch, "Dutch"}, {L::English, "English"}, {L::Estonian, "Estonian"},
    {L::Faroese, "Faroese"}, {L::Finnish, "Finnish"}, {L::French, "French"}, {L::German, "German"},
    {L::Greek, "Greek"}, {L::Hebrew, "Hebrew"}, {L::Hungarian, "Hungarian"}, {L::Icelandic, "Icelandic"},
    {L::Indonesian, "Indonesian"}, {L::Italian, "Italian"}, {L::Japanese, "Japanese"}, {L::Korean, "Korean"},
    {L::Latvian, "Latvian"}, {L::Lithuanian, "Lithuanian"}, {L::Norwegian, "Norwegian"},
    {L::Polish, "Polish"}, {L::Portuguese, "Portuguese"}, {L::Romanian, "Romanian"}, {L::Russian, "Russian"},
    {L::SerboCroatian, "SerboCroatian"}, {L::Slovak, "Slovak"}, {L::Slovenian, "Slovenian"},
    {L::Spanish, "Spanish"}, {L::Swedish, "Swedish"}, {L::Thai, "Thai"}, {L::Turkish, "Turkish"},
    {L::Ukrainian, "Ukrainian"}, {L::Vietnamese, "Vietnamese"}, {L::ChineseSimplified, "ChineseSimplified"},
    {L::ChineseTraditional, "ChineseTraditional"}, {L::Hindi, "Hindi"}, {L::Unknown, "Unknown"},
};

TEST(Language, EachMemberHasItsNumberAndItsName) {
    // Stops the test before the loop, which would read past the end of a shorter array.
    ASSERT_EQ(std::size(kMembers), 44u);
    for (int n = 0; n < 44; ++n) {
        const auto& [member, name] = kMembers[n];
        EXPECT_EQ(static_cast<int>(member), n) << name;
        EXPECT_EQ(hunt::LanguageName(member), name) << n;
        EXPECT_EQ(hunt::LanguageFromName(name), member) << name;
    }
}

TEST(Language, NumbersAndNamesAreTheStoredAndTheDocumentsOwn) {
    // Written out apart from the table: shifting the enum and the table together would pass the
    // test above but fail here.
    EXPECT_EQ(static_cast<int>(Language::English), 10);
    EXPECT_EQ(static_cast<int>(Language::German), 15);
    EXPECT_EQ(static_cast<int>(Language::Russian), 30);
    EXPECT_EQ(static_cast<int>(Language::Unknown), 43);
    for (int n = 0; n <= 43; ++n) {
        const auto name = hunt::LanguageName(static_cast<Language>(n));
        ASSERT_FALSE(name.empty()) << n;
        EXPECT_EQ(hunt::LanguageFromName(name), static_cast<Language>(n)) << name;
    }
    EXPECT_EQ(hunt::LanguageName(Language::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(hunt::LanguageName(Language::SerboCroatian), "SerboCroatian");
    // 43 is the last language, which makes 44 and -1 the nearest numbers on either side of the
    // range.
    for (int n : {-1, 44, 1000}) {
        EXPECT_FALSE(hunt::IsLanguage(n));
        EXPECT_EQ(hunt::LanguageName(static_cast<Language>(n)), "") << n;
    }
    // Names match by exact case, so a document that says english names no language.
    EXPECT_EQ(hunt::LanguageFromName("english"), std::nullopt);
    EXPECT_EQ(hunt::LanguageFromName(""), std::nullopt);
}

}  // namespace
