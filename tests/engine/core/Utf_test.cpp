#include "engine/core/Utf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Utf8ToUtf16;

struct Case {
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf, ConvertsWellFormedText) {
    const Case cases[] = {
        {"", u""},
        {"player_money", u"player_money"},
        {"\xC3\xA9lan", u"\u00E9lan"},
        {"\xD0\x9C\xD0\xB5\xD0\xB4\xD0\xB2\xD0\xB5\xD0\xB4\xD1\x8C", u"Медведь"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {"\xF0\x9F\xA6\x8C", std::u16string{char16_t(0xD83E), char16_t(0xDD8C)}},   // a deer, as a surrogate pair
        {"\xF4\x8F\xBF\xBF", std::u16string{char16_t(0xDBFF), char16_t(0xDFFF)}},   // U+10FFFF
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
}

TEST(Utf, ReplacesEachIllFormedPartWithOneReplacementCharacter) {
    const std::u16string bad(1, u'\uFFFD');
    const Case cases[] = {
        {"\x80", bad},
        {"a\xFF" "b", u"a" + bad + u"b"},
        {"\xF5\x80", bad + bad},
        {"\xC0\xAF", bad + bad},                      // overlong "/"
        {"\xE0\x80\x80", bad + bad + bad},            // overlong NUL
        {"\xED\xA0\x80", bad + bad + bad},            // an encoded surrogate
        {"\xF4\x90\x80\x80", bad + bad + bad + bad},  // past U+10FFFF
        {"\xE2\x82", bad},                            // cut short at the end
        {"\xF0\x9F\xA6", bad},
        {"\xE2\x82" "A", bad + u"A"},                 // cut short by the next character
        {"\xC3\xC3\xA9", bad + u"\u00E9"},
        // The example of maximal subparts from the Unicode standard.
        {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64", u"a" + bad + bad + bad + u"b" + bad + u"c" + bad + bad + u"d"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
}

}  // namespace
