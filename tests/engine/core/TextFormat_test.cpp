/*
 * Checks text formatting with numbered items of the form {index,width:format} against tables of
 * format, arguments and expected text. Each table goes through ExpectAll, which calls FormatText
 * row by row and names the failing format. The tables cover placement, width, custom patterns,
 * standard formats and plain numbers, then malformed input, where FormatText hands back the raw
 * text and TryFormatText gives nullopt. A last test feeds random formats to both functions and
 * checks only that they return.
 */
#include "engine/core/TextFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

using engine::FormatArg;
using engine::FormatText;
using engine::TryFormatText;

// The expected text is a bare pointer, so a row that builds its text on the spot relies on the
// temporary string living until the whole ExpectAll call is over.
struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(FormatText(c.format, c.args), c.expected) << "format \"" << c.format << "\"";
    }
}

// Braces pair up from the left: in "{{{0}}}" the first two give "{", then {0} gives 5, and the
// remaining "}}" gives "}", so the result is "{5}". Text arguments skip the number format.
TEST(TextFormat, PlacesArgumentsAndEscapesBraces) {
    ExpectAll({
        {"", {}, ""},
        {"plain text", {}, "plain text"},
        {"{0} / {1}", {7, 30}, "7 / 30"},
        {"{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
        {"{{0}}", {}, "{0}"},
        {"{{{0}}}", {5}, "{5}"},
        {"}}{{", {}, "}{"},
        {"Smite {0} animals", {std::string("12")}, "Smite 12 animals"},
        {"{0}", {std::string_view("view")}, "view"},
        {"{0} {1}", {true, false}, "True False"},
        {"{0}", {'x'}, "x"},
        {"{0:0.00}", {"text ignores the format"}, "text ignores the format"},
        {"Шукаю {0}", {"оленя"}, "Шукаю оленя"},
    });
}

// A positive width pads on the left and a negative one on the right, and longer text is not cut.
// Padding comes after the number format: 7 becomes "07", then "07  " at width -4. A width of 1024
// is the largest accepted; the malformed table shows 1025 refused.
TEST(TextFormat, AlignsToTheGivenWidth) {
    ExpectAll({
        {"[{0,5}]", {42}, "[   42]"},
        {"[{0,-5}]", {42}, "[42   ]"},
        {"[{0,2}]", {12345}, "[12345]"},
        {"[{0 , -4 :00}]", {7}, "[07  ]"},
        {"[{0,3}]", {"ёж"}, "[ ёж]"},   // counted in characters, not bytes
        {"[{0,1024}]", {""}, ("[" + std::string(1024, ' ') + "]").c_str()},
    });
}

TEST(TextFormat, CustomPatternsRoundHalfAwayFromZero) {
    ExpectAll({
        {"{0:0.0}km", {1.25}, "1.3km"},
        {"{0:0.0}km", {2.449}, "2.4km"},
        {"{0:0.0}km", {0.2f}, "0.2km"},
        {"{0:0.0}", {2.45}, "2.5"},          // binary 2.4499999… still reads as 2.45
        {"{0:0.0}", {0.45f}, "0.5"},         // a float at its own precision
        {"{0:0.0}", {-1.25}, "-1.3"},
        {"{0:0.0}", {-0.04}, "0.0"},         // no "-0.0"
        {"{0:0.0}", {0.05}, "0.1"},
        {"{0:0.0}", {9.96}, "10.0"},
        {"{0:0.0}", {3}, "3.0"},
        {"{0:00}:{1:00}", {5, 7}, "05:07"},
        {"{0}:{1:00}:{2:00}", {23, 5, 0}, "23:05:00"},
        {"{1:00}", {0, 5}, "05"},
        {"{0:00}", {123}, "123"},
        {"{0:00}", {-5}, "-05"},
        {"{0:0}", {2.5}, "3"},
        {"{0:0}", {-2.5}, "-3"},
        {"{0:0.00}", {1.005}, "1.01"},
        {"{0:#.##}", {0.5}, ".5"},
        {"{0:#}", {0}, ""},
        {"{0:0.##}", {1.0}, "1"},
        {"{0:0.##}", {1.234}, "1.23"},
        {"{0:#,##0}", {1234567}, "1,234,567"},
        {"{0:#,##0}", {-1234567}, "-1,234,567"},
        {"{0:#,##0}", {999}, "999"},
        {"{0:#,##0}", {0}, "0"},
        {"{0:#,##0.00}", {1234.5}, "1,234.50"},
        {"{0:0,}k", {1500}, "2k"},            // a comma before the point scales by 1000
        {"{0:0 'm'}", {12}, "12 m"},
        {"{0:0\\#}", {3}, "3#"},
        {"{0:x0x}", {4}, "x4x"},
    });
}

// F and N show two decimals when no count is given, and D pads the digits without counting the
// sign, so -7 with d3 is "-007". The int64 minimum has no positive counterpart in its own type,
// and the uint64 maximum would lose digits as a double, so both need true integer handling.
TEST(TextFormat, StandardNumberFormats) {
    ExpectAll({
        {"{0:D}", {42}, "42"},
        {"{0:D5}", {42}, "00042"},
        {"{0:d3}", {-7}, "-007"},
        {"{0:F}", {1.5}, "1.50"},
        {"{0:F0}", {2.5}, "3"},
        {"{0:F1}", {0.25}, "0.3"},
        {"{0:F2}", {-0.001}, "0.00"},
        {"{0:f3}", {12}, "12.000"},
        {"{0:N0}", {1234567890123LL}, "1,234,567,890,123"},
        {"{0:N}", {-1234.567}, "-1,234.57"},
        {"{0:N0}", {999.5}, "1,000"},
        {"{0:N0}", {std::numeric_limits<int64_t>::min()}, "-9,223,372,036,854,775,808"},
        {"{0:N0}", {std::numeric_limits<uint64_t>::max()}, "18,446,744,073,709,551,615"},
        {"{0:G}", {12345}, "12345"},
        {"{0:G2}", {12345}, "1.2E+04"},
        {"{0:G3}", {0.0001234}, "0.000123"},
        {"{0:g2}", {1e-7}, "1e-07"},
        {"{0:G}", {0.1}, "0.1"},
    });
}

// Exponent form starts at 1E+15 for doubles but already at 1E+07 for floats, and below 0.0001 on
// the small side. Infinities and NaN ignore the number format.
TEST(TextFormat, NumbersWithoutAFormatPrintShortestDigits) {
    ExpectAll({
        {"{0}m", {static_cast<int>(199.9f)}, "199m"},
        {"{0}", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"},
        {"{0}", {0.5}, "0.5"},
        {"{0}", {3.0}, "3"},
        {"{0}", {-2.75}, "-2.75"},
        {"{0}", {0.1 + 0.2}, "0.30000000000000004"},
        {"{0} spm", {0.1f}, "0.1 spm"},
        {"{0}", {3.1415927f}, "3.1415927"},
        {"{0}", {123456789012345.0}, "123456789012345"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {1e21}, "1E+21"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {0.00001}, "1E-05"},
        {"{0}", {1e7f}, "1E+07"},
        {"{0}", {-0.0}, "0"},
        {"{0}", {std::numeric_limits<double>::max()}, "1.7976931348623157E+308"},
        {"{0}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
        {"{0:0.0}", {-std::numeric_limits<double>::infinity()}, "-Infinity"},
        {"{0:F2}", {std::numeric_limits<float>::infinity()}, "Infinity"},
    });
}

// One bad item spoils the whole text: "{0} / {1}" with a single argument comes back untouched,
// with {0} not filled in either.
TEST(TextFormat, MalformedFormatsGiveTheRawText) {
    ExpectAll({
        {"{", {1}, "{"},
        {"}", {1}, "}"},
        {"{0", {1}, "{0"},
        {"{0:00", {1}, "{0:00"},
        {"{x}", {1}, "{x}"},
        {"{ 0}", {1}, "{ 0}"},
        {"{-1}", {1}, "{-1}"},
        {"{}", {1}, "{}"},
        {"{0,}", {1}, "{0,}"},
        {"{0,x}", {1}, "{0,x}"},
        {"{0:{0}}", {1}, "{0:{0}}"},
        {"a } b {0}", {1}, "a } b {0}"},
        {"{99999999999}", {1}, "{99999999999}"},
        {"{0,99999999999}", {1}, "{0,99999999999}"},
        {"{0,1025}", {1}, "{0,1025}"},
        {"{0} / {1}", {1}, "{0} / {1}"},      // the second argument was never passed
        {"{0}", {}, "{0}"},
        {"{0:X}", {255}, "{0:X}"},             // standard formats we do not have
        {"{0:E2}", {1.5}, "{0:E2}"},
        {"{0:P}", {0.5}, "{0:P}"},
        {"{0:D2}", {1.5}, "{0:D2}"},           // D is for integers only
        {"{0:0%}", {0.5}, "{0:0%}"},
        {"{0:0;(0)}", {-1}, "{0:0;(0)}"},
        {"{0:0.0E+0}", {1.5}, "{0:0.0E+0}"},
        {"{0:F100}", {1.5}, "{0:F100}"},
    });
    // Only this variant lets a caller tell a refused format from text that was meant to look that
    // way.
    EXPECT_EQ(TryFormatText("{0", std::vector<FormatArg>{1}), std::nullopt);
    EXPECT_EQ(TryFormatText("{0}", std::vector<FormatArg>{1}), "1");
}

// The seed is fixed, so a failing round comes up again on the next run.
TEST(TextFormat, SurvivesAnyInput) {
    std::mt19937 rng(20240601u);
    const std::string alphabet = "{}0123456789,:-.#%;'\"\\E+ aN\xE2\x80\xB0";
    const std::vector<FormatArg> args{1.25, -7, "text", 0.1f, std::numeric_limits<double>::quiet_NaN(), 1e300};
    for (int round = 0; round < 20000; ++round) {
        std::string format(static_cast<size_t>(rng() % 24), ' ');
        for (char& c : format) {
            // About one character in four is an arbitrary byte, including NUL and broken UTF-8.
            // The rest come from characters that mean something to the parser, so that more rounds
            // get past the first brace.
            c = rng() % 4 == 0 ? static_cast<char>(rng()) : alphabet[rng() % alphabet.size()];
        }
        (void)FormatText(format, args);
        (void)TryFormatText(format, {});
    }
    // Well-formed items with random number patterns, to walk the number formatting itself.
    const std::string pattern = "0#.,,'\\\"E+-xGFDNgfdn123 ";
    // Values at the edges of their types: the smallest and near-largest doubles, both integer
    // limits and zeros of two kinds.
    const std::vector<FormatArg> numbers{5e-324, -1e308, 0.0, -0.5, 999.999f, std::numeric_limits<int64_t>::min(),
                                         std::numeric_limits<uint64_t>::max(), 0, 123456789};
    // The index is taken modulo the argument count, so it is always in range and a refusal can
    // come only from the pattern, which is 0 to 11 characters long.
    for (int round = 0; round < 20000; ++round) {
        std::string format = "{" + std::to_string(rng() % numbers.size()) + ":";
        for (size_t k = rng() % 12; k > 0; --k) format.push_back(pattern[rng() % pattern.size()]);
        (void)FormatText(format + "}", numbers);
    }
}

}  // namespace
