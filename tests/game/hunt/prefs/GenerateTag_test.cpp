#include "game/hunt/prefs/GenerateTag.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using hunt::GenerateTag;

// The same hash walked unit by unit with 64-bit accumulators masked by hand, to check the
// wrapping of the real one on texts whose keys are not listed anywhere.
int32_t Reference(std::u16string_view text) {
    uint64_t h[2] = {5381, 5381};
    for (size_t i = 0; i < text.size() && text[i] != 0; ++i) h[i % 2] = ((h[i % 2] * 33) & 0xFFFFFFFFu) ^ text[i];
    const uint64_t sum = (h[0] + h[1] * 1566083941ull) & 0xFFFFFFFFu;
    return static_cast<int32_t>(static_cast<int64_t>(sum) - (sum >= 0x80000000u ? 0x100000000ll : 0));
}

TEST(GenerateTag, GivesTheSavedKeysOfTheGame) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "371857150"},
        {"a", "372029373"},
        {"ab", "1093630535"},
        {"player_money", "929481820"},
        {"player_traps_count", "-147810448"},
        {"player_gun_id", "1291080362"},
        {"player_car_id", "818976438"},
        {"player_current_trailer", "-527820749"},
        {"player_active_quest", "1734024345"},
        {"rifle", "-1859730892"},
        {"rifle_ammo", "1342276585"},
        {"rifle_skin", "979397424"},
        {"rifle_skin_unlocked_1", "2124735600"},
    };
    for (const auto& [name, key] : cases) {
        EXPECT_EQ(GenerateTag::Key(name), key) << name;
        EXPECT_EQ(std::to_string(GenerateTag::Generate(std::string_view(name))), key) << name;
    }
}

TEST(GenerateTag, HashesTheUtf16UnitsOfNonAsciiText) {
    const std::pair<const char*, std::u16string_view> cases[] = {
        {"\xC3\xA9lan", u"élan"},
        {"\xD0\x9C\xD0\xB5\xD0\xB4\xD0\xB2\xD0\xB5\xD0\xB4\xD1\x8C", u"Медведь"},
        {"\xE9\xB9\xBF", u"鹿"},
        {"\xF0\x9F\xA6\x8C", u"🦌"},
        {"deer_\xF0\x9F\xA6\x8C_1", u"deer_🦌_1"},
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(GenerateTag::Generate(std::string_view(utf8)), Reference(utf16)) << utf8;
        EXPECT_EQ(GenerateTag::Generate(utf16), Reference(utf16)) << utf8;
    }
    // The deer is one code point but two units: one goes to each accumulator.
    const char16_t pair[] = {0xD83E, 0xDD8C};
    EXPECT_EQ(GenerateTag::Generate(std::string_view("\xF0\x9F\xA6\x8C")), Reference(std::u16string_view(pair, 2)));
    EXPECT_NE(GenerateTag::Generate(std::string_view("\xF0\x9F\xA6\x8C")), Reference(std::u16string_view(pair, 1)));
}

TEST(GenerateTag, StopsAtAZeroUnit) {
    EXPECT_EQ(GenerateTag::Generate(std::u16string_view(u"player\0money", 12)), GenerateTag::Generate(u"player"));
    EXPECT_EQ(GenerateTag::Key(std::string_view("ab\0cd", 5)), GenerateTag::Key("ab"));     // zero in h1's turn
    EXPECT_EQ(GenerateTag::Key(std::string_view("abc\0d", 5)), GenerateTag::Key("abc"));    // zero in h2's turn
    EXPECT_EQ(GenerateTag::Key(std::string_view("\0abc", 4)), "371857150");
}

}  // namespace
