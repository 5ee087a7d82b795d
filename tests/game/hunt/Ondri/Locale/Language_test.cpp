#include "game/hunt/Ondri/Locale/Language.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hunt::Language;

TEST(Language, NumbersAndNamesAreTheStoredAndTheDocumentsOwn) {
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
    for (int n : {-1, 44, 1000}) {
        EXPECT_FALSE(hunt::IsLanguage(n));
        EXPECT_EQ(hunt::LanguageName(static_cast<Language>(n)), "") << n;
    }
    EXPECT_EQ(hunt::LanguageFromName("english"), std::nullopt);
    EXPECT_EQ(hunt::LanguageFromName(""), std::nullopt);
}

}  // namespace
