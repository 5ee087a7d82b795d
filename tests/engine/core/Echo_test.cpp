/*
 * Runs a table of texts through Echo and compares each escaped, shortened result with the expected
 * string.
 */
#include "engine/core/Echo.h"

#include <gtest/gtest.h>

using engine::Echo;

TEST(Echo, EscapesControlBytesAndCutsLongTexts) {
    struct Case {
        std::string text;
        size_t length;
        std::string shown;
    };
    // Literals are split after \x7F and \xA9 because a hex escape would swallow the hex digit that
    // follows.
    const Case cases[] = {
        {"Deer", 80, "Deer"},
        {std::string("a\nb\tc\rd\x7F" "e\x01", 10) + std::string(1, '\0'), 80, "a\\nb\\tc\\rd\\x7Fe\\x01\\x00"},
        {std::string(100, 'x'), 80, std::string(80, 'x') + "..."},
        {std::string(80, 'x'), 80, std::string(80, 'x')},
        {"ab\xC3\xA9" "cd", 3, "ab\xC3\xA9..."},   // never inside a character
    };
    for (const Case& c : cases) EXPECT_EQ(Echo(c.text, c.length), c.shown) << c.text;
}
