/*
 * Expands format strings holding items such as "{0,6:0.0}" into text. FormatText hands the string
 * to TryFormatText, which copies literal text, parses each item and passes its argument through
 * FormatArgument to FormatNumber. There a number is reduced to a Decimal, a digit string with a
 * scale, and the fixed, general or custom writer rounds and lays out those digits, so the writers
 * do no floating-point arithmetic. An empty optional means the format can't be honoured; it
 * travels up unchanged until FormatText replaces it with the raw format string. Nothing is kept
 * between calls.
 */
#include "engine/core/TextFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <vector>

namespace engine {

// The functions below read an argument through these accessors alone. Text belongs to the Text
// kind, Negative and Magnitude to Integer, and Real to the floating-point kinds, so the kind has
// to be looked at before a value is used.
struct FormatArgAccess {
    using Kind = FormatArg::Kind;
    static Kind KindOf(const FormatArg& a) { return a.kind; }
    static const std::string& Text(const FormatArg& a) { return a.text; }
    static bool Negative(const FormatArg& a) { return a.negative; }
    static uint64_t Magnitude(const FormatArg& a) { return a.magnitude; }
    static double Real(const FormatArg& a) { return a.real; }
};

namespace {

using Kind = FormatArgAccess::Kind;

// Tested after each digit is added, so the index stays far from overflowing however long the run
// of digits is.
constexpr size_t kMaxIndex = 1'000'000;
// Bounds the padding one short item can ask for; a larger width makes the whole format fail.
constexpr int kMaxAlignment = 1024;
constexpr int kMaxPrecision = 99;

// Digits the value is reduced to before custom and fixed formats round it, as the game's texts
// were designed for: enough to hide binary noise (2.45 rounds to 2.5), no more.
constexpr int kDoubleDigits = 15;
constexpr int kSingleDigits = 7;
// Digits that always round-trip, for general formats that ask for more than the above.
constexpr int kDoubleRoundTrip = 17;
constexpr int kSingleRoundTrip = 9;

// A number as decimal digits: value = 0.d1d2d3... x 10^scale. No leading or trailing zeros;
// zero has no digits (and then scale 0 and no sign).
struct Decimal {
    std::string digits;
    int scale = 0;
    bool negative = false;
};

// Restores the Decimal form after digits have changed. Dropping digits at the end leaves the scale
// right, since the point is counted from the front: 1200 is "12" with scale 4. Losing all digits
// also clears the sign, so negative zero prints as zero.
void TrimTrailingZeros(Decimal& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) {
        n.scale = 0;
        n.negative = false;
    }
}

Decimal FromInteger(bool negative, uint64_t magnitude) {
    Decimal n;
    n.digits = std::to_string(magnitude);
    if (magnitude == 0) n.digits.clear();
    // Taken before the trim, while the digit count still equals the number of integer places.
    n.scale = static_cast<int>(n.digits.size());
    n.negative = negative;
    TrimTrailingZeros(n);
    return n;
}

// Reads the "d.ddde+XX" form that to_chars writes for a finite, non-negative value.
Decimal FromScientific(std::string_view s, bool negative) {
    Decimal n;
    n.negative = negative;
    const size_t e = s.find('e');
    for (char c : s.substr(0, e)) {
        if (c != '.') n.digits.push_back(c);
    }
    int exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view exp = s.substr(e + 1);
        // from_chars does not accept a leading plus and would leave the exponent at 0.
        if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
        std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    }
    const size_t lead = n.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        n.digits.clear();
    } else {
        n.digits.erase(0, lead);
        // The point moves from after the first digit to before it, hence the extra one: 2.5e+00
        // becomes "25" with scale 1, and 5e-02 becomes "5" with scale -1.
        n.scale = exponent + 1;
    }
    TrimTrailingZeros(n);
    return n;
}

// The value at `significant` digits (0 = the shortest text that reads back the same).
template <typename F>
Decimal FromFloating(F value, int significant) {
    // Ample for the longest request made here: 17 digits, a point and a three-digit exponent.
    std::array<char, 64> buf{};
    const F magnitude = std::fabs(value);
    // In scientific form the precision counts digits after the point, and one digit stands before
    // it, so it is one less than the significant digits.
    std::to_chars_result r = significant > 0
        ? std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::scientific, significant - 1)
        : std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::scientific);
    if (r.ec != std::errc()) return Decimal{};
    return FromScientific(std::string_view(buf.data(), static_cast<size_t>(r.ptr - buf.data())), std::signbit(value));
}

Decimal FromReal(const FormatArg& a, int significant) {
    const double v = FormatArgAccess::Real(a);
    // The cast back to float matters for the shortest form: 0.1f gives "1" as a float, but a long
    // tail of digits if converted as a double.
    if (FormatArgAccess::KindOf(a) == Kind::Single) return FromFloating(static_cast<float>(v), significant);
    return FromFloating(v, significant);
}

// Keeps the first `pos` digits, rounding half away from zero.
void RoundAt(Decimal& n, int pos) {
    const int size = static_cast<int>(n.digits.size());
    // A negative position lies before even the first place that could round up, so it clamps to 0,
    // skips the rounding branch and leaves zero. Position 0 can still round up: 0.6 to no decimals
    // becomes 1.
    int i = std::clamp(pos, 0, size);
    if (pos >= 0 && i == pos && i < size && n.digits[static_cast<size_t>(i)] >= '5') {
        while (i > 0 && n.digits[static_cast<size_t>(i - 1)] == '9') --i;
        if (i > 0) {
            ++n.digits[static_cast<size_t>(i - 1)];
        } else {
            // Every kept digit was a nine, or none was kept, so the carry makes a new leading 1
            // one place higher. 9.99 to one decimal is "999" with scale 1 cut at 2; it becomes "1"
            // with scale 2, which is 10.0.
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && n.digits[static_cast<size_t>(i - 1)] == '0') --i;
    }
    // Both branches stop at a nonzero digit, so the result has no trailing zeros and needs no
    // further trim.
    n.digits.resize(static_cast<size_t>(i));
    if (i == 0) {
        n.scale = 0;
        n.negative = false;
    }
}

// Places outside the stored digits read as zero, on both sides: trimmed zeros after the end, and
// the zeros between the point and the first digit, which have negative indexes.
char DigitAt(const Decimal& n, long long index) {
    return index >= 0 && index < static_cast<long long>(n.digits.size()) ? n.digits[static_cast<size_t>(index)] : '0';
}

void AppendGrouped(std::string& out, std::string_view integerDigits) {
    for (size_t i = 0; i < integerDigits.size(); ++i) {
        // A comma goes before a digit when the digits still to write, itself included, are a
        // multiple of three: 1234567 gets one with six left and one with three left.
        if (i > 0 && (integerDigits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(integerDigits[i]);
    }
}

// F and N.
std::string FormatFixed(Decimal n, int decimals, bool grouping) {
    // The scale is the number of integer places, so adding the decimals gives the digits to keep.
    // This must come before the sign is written: -0.004 to two decimals rounds to zero, loses its
    // sign and prints "0.00".
    RoundAt(n, n.scale + decimals);
    std::string out;
    if (n.negative) out.push_back('-');
    std::string integer;
    if (n.scale > 0) {
        for (int i = 0; i < n.scale; ++i) integer.push_back(DigitAt(n, i));
    } else {
        integer = "0";
    }
    if (grouping) {
        AppendGrouped(out, integer);
    } else {
        out += integer;
    }
    if (decimals > 0) {
        out.push_back('.');
        // Decimals start at index scale, read after rounding because a carry may have raised it.
        // For 0.05 the scale is -1, so the indexes -1 and 0 give "05".
        for (int k = 0; k < decimals; ++k) out.push_back(DigitAt(n, static_cast<long long>(n.scale) + k));
    }
    return out;
}

// G, and the default for floating-point values: plain digits unless the point falls more than
// `maxDigits` places right of the first digit or more than 3 zeros left of it.
std::string FormatGeneral(const Decimal& n, int maxDigits, char exponentChar) {
    std::string out;
    if (n.negative) out.push_back('-');
    int digPos = n.scale;
    // 0.000123 has scale -3 and stays plain; 0.0000123 has scale -4 and becomes 1.23E-05. Zero has
    // no digits and is kept out of scientific form.
    const bool scientific = !n.digits.empty() && (digPos > maxDigits || digPos < -3);
    if (scientific) digPos = 1;
    size_t d = 0;
    if (digPos > 0) {
        // Digits that run out before the point are trimmed zeros and are put back here.
        for (; digPos > 0; --digPos) out.push_back(d < n.digits.size() ? n.digits[d++] : '0');
    } else {
        out.push_back('0');
    }
    if (d < n.digits.size() || digPos < 0) {
        out.push_back('.');
        for (; digPos < 0; ++digPos) out.push_back('0');
        out.append(n.digits, d);
    }
    if (scientific) {
        // The scale puts the point before the first digit while the output puts it after, so the
        // exponent is one lower. It is written with at least two digits.
        const int exponent = n.scale - 1;
        out.push_back(exponentChar);
        out.push_back(exponent < 0 ? '-' : '+');
        std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
        if (e.size() < 2) out.push_back('0');
        out += e;
    }
    return out;
}

bool StartsWithPerMille(std::string_view s) { return s.starts_with("\xE2\x80\xB0"); }

// A custom pattern such as "0.0", "00" or "#,##0 m", laid out digit by digit.
std::optional<std::string> FormatCustom(Decimal n, std::string_view f) {
    // The pattern is read twice. This first pass only counts places and finds the point, the zeros
    // and the commas, because rounding and leading digits depend on the whole pattern. Both passes
    // must skip quoted and escaped text alike, or the places would no longer match.
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = INT_MAX;
    int lastDigit = 0;
    int thousandPos = -1;
    int thousandCount = 0;
    bool thousandSeps = false;
    long long scaleAdjust = 0;

    for (size_t s = 0; s < f.size();) {
        const char ch = f[s++];
        switch (ch) {
            case '#': ++digitCount; break;
            case '0':
                if (firstDigit == INT_MAX) firstDigit = digitCount;
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                // A comma before any digit place or after the point has no effect. Commas directly
                // before the point divide by a thousand each, while one with digit places after it
                // turns on grouping. "#,##0," does both.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
            // Percentages and sections are not supported, so the format fails rather than printing
            // a wrong number; exponents and the per mille sign below are treated the same way.
            case ';': return std::nullopt;
            case '\'':
            case '"':
                // An unclosed quote runs to the end of the pattern.
                while (s < f.size() && f[s++] != ch) {
                }
                break;
            case '\\':
                if (s < f.size()) ++s;
                break;
            case 'E':
            case 'e':
                // An e counts as an exponent only with a zero after it, directly or behind a sign;
                // otherwise it is literal text, as in "0 metres".
                if ((s < f.size() && f[s] == '0') ||
                    (s + 1 < f.size() && (f[s] == '+' || f[s] == '-') && f[s + 1] == '0')) {
                    return std::nullopt;
                }
                break;
            default:
                if (StartsWithPerMille(f.substr(s - 1))) return std::nullopt;
                break;
        }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
        // For "0,," the commas sit at the point and the scale drops by 6, so 12345678 prints as
        // 12. For "#,##0" the comma is at place 1 and the point at 4, which means grouping.
        if (thousandPos == decimalPos) {
            scaleAdjust -= 3LL * thousandCount;
        } else {
            thousandSeps = true;
        }
    }

    // Zero is left alone because its scale has to stay 0.
    if (!n.digits.empty()) {
        // Clamp keeps absurd patterns ("0,,,,…") from overflowing; they round to zero anyway.
        n.scale = static_cast<int>(std::clamp<long long>(n.scale + scaleAdjust, -100000, 100000));
        // The difference is the number of decimal places in the pattern: for "0.0" it is 1, so
        // 2.45 keeps two digits and becomes 2.5.
        RoundAt(n, n.scale + digitCount - decimalPos);
    }

    // From here both are counted from the point: firstDigit is how many integer places must show,
    // lastDigit is minus the decimals that must show. "#,##0.0#" gives 1 and -1; a pattern without
    // zeros gives 0 and 0.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = std::max(n.scale, decimalPos);
    // Positive when the number has more integer digits than the pattern has places, negative when
    // leading places have no digit of their own. 7 in "000" gives -2.
    int adjust = n.scale - decimalPos;

    // Positions (counted from the point, leftwards) after which a group separator goes.
    std::vector<int> separators;
    if (thousandSeps) {
        // This comes to the number's own integer digits; forced zeros can make the written part
        // longer, and they are grouped too.
        const int totalDigits = digPos + std::min(adjust, 0);
        const int numDigits = std::max(firstDigit, totalDigits);
        for (int total = 3; numDigits > total; total += 3) separators.push_back(total);
    }
    int separator = static_cast<int>(separators.size()) - 1;

    std::string out;
    // The sign goes ahead of the whole pattern, literal text included: -5 in "x0" gives "-x5".
    if (n.negative) out.push_back('-');
    size_t d = 0;
    bool decimalWritten = false;
    // Callers lower digPos only after this call, since the comma is placed by the position of the
    // digit just written: in 1234 the 1 is at position 4, one above the separator at 3.
    auto put = [&](char c) {
        out.push_back(c);
        if (thousandSeps && digPos > 1 && separator >= 0 && digPos == separators[static_cast<size_t>(separator)] + 1) {
            out.push_back(',');
            --separator;
        }
    };
    for (size_t s = 0; s < f.size();) {
        const char ch = f[s++];
        // For 123.4 in "0.0" the surplus is 2, so "12" is written here and the 0 place then takes
        // the 3. The point is included for patterns such as ".0" that have no integer place.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than the pattern has places: they all go before the first one.
            for (; adjust > 0; --adjust, --digPos) put(d < n.digits.size() ? n.digits[d++] : '0');
        }
        switch (ch) {
            case '#':
            case '0': {
                char c = 0;
                // No digit falls on this place yet, so it shows a zero only from the first 0 of
                // the pattern onward: 7 gives "007" in "000" but "7" in "###". By the same rule
                // zero in "#" gives empty text.
                if (adjust < 0) {
                    ++adjust;
                    c = digPos <= firstDigit ? '0' : 0;
                } else {
                    // Once the digits run out, zeros continue down to the last forced decimal: 2
                    // in "0.0#" gives "2.0".
                    c = d < n.digits.size() ? n.digits[d++] : (digPos > lastDigit ? '0' : 0);
                }
                if (c != 0) put(c);
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point appears only if a decimal will follow it, so 2 in "0.#" gives "2"
                // without a trailing point.
                if (lastDigit < 0 || (decimalPos < digitCount && d < n.digits.size())) {
                    out.push_back('.');
                    decimalWritten = true;
                }
                break;
            case ',': break;
            case '\'':
            case '"':
                while (s < f.size() && f[s] != ch) out.push_back(f[s++]);
                if (s < f.size()) ++s;
                break;
            case '\\':
                if (s < f.size()) out.push_back(f[s++]);
                break;
            default: out.push_back(ch); break;
        }
    }
    return out;
}

struct Standard {
    char letter = 0;
    int precision = -1;   // -1 when the format gives none
};

// A standard format is one letter and optional digits; anything else is a custom pattern.
std::optional<Standard> ParseStandard(std::string_view f, bool& tooPrecise) {
    tooPrecise = false;
    // A lone letter is taken as a standard format even if it is an unsupported one, so "m" fails
    // in FormatNumber while "0 m" is a custom pattern.
    if (f.empty() || !((f[0] >= 'A' && f[0] <= 'Z') || (f[0] >= 'a' && f[0] <= 'z'))) return std::nullopt;
    Standard st{f[0], -1};
    if (f.size() == 1) return st;
    int precision = 0;
    for (char c : f.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        // Growth stops once the limit is passed, so the value can't exceed 999 and a long run of
        // digits can't overflow.
        if (precision <= kMaxPrecision) precision = precision * 10 + (c - '0');
    }
    if (precision > kMaxPrecision) tooPrecise = true;
    st.precision = precision;
    return st;
}

std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

std::optional<std::string> FormatNumber(const FormatArg& a, std::string_view f) {
    const Kind kind = FormatArgAccess::KindOf(a);
    const bool integer = kind == Kind::Integer;
    const bool single = kind == Kind::Single;
    const double real = FormatArgAccess::Real(a);
    const bool finite = integer || std::isfinite(real);
    const int reducedDigits = single ? kSingleDigits : kDoubleDigits;
    auto reduced = [&](int digits) {
        // Integers ignore the digit count and stay exact.
        return integer ? FromInteger(FormatArgAccess::Negative(a), FormatArgAccess::Magnitude(a)) : FromReal(a, digits);
    };

    if (f.empty()) {
        if (!finite) return NonFinite(real);
        if (integer) return FormatFixed(reduced(0), 0, false);
        const Decimal n = reduced(0);
        // The limit is raised to the digits the value really needs: the float 16777216 needs eight
        // and stays plain, while 1e8 has one digit at scale 9 and becomes 1E+08.
        return FormatGeneral(n, std::max(static_cast<int>(n.digits.size()), reducedDigits), 'E');
    }

    bool tooPrecise = false;
    const std::optional<Standard> st = ParseStandard(f, tooPrecise);
    if (!st) {
        if (!finite) return NonFinite(real);
        return FormatCustom(reduced(reducedDigits), f);
    }
    if (tooPrecise) return std::nullopt;

    switch (st->letter) {
        case 'D':
        case 'd': {
            if (!integer) return std::nullopt;
            std::string digits = std::to_string(FormatArgAccess::Magnitude(a));
            // Padding is done on the magnitude and the sign added afterwards, so -5 with D3 gives
            // "-005".
            if (st->precision > static_cast<int>(digits.size())) {
                digits.insert(0, static_cast<size_t>(st->precision) - digits.size(), '0');
            }
            return (FormatArgAccess::Negative(a) ? "-" : "") + digits;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            if (!finite) return NonFinite(real);
            return FormatFixed(reduced(reducedDigits), st->precision < 0 ? 2 : st->precision, st->letter == 'N' || st->letter == 'n');
        case 'G':
        case 'g': {
            if (!finite) return NonFinite(real);
            const char e = st->letter == 'G' ? 'E' : 'e';
            if (st->precision <= 0) {
                const Decimal n = reduced(0);
                // For an integer the limit is at least its own length, so without a precision it
                // is not written in scientific form.
                const int maxDigits = integer ? static_cast<int>(n.scale) : reducedDigits;
                return FormatGeneral(n, std::max(static_cast<int>(n.digits.size()), maxDigits), e);
            }
            const int roundTrip = single ? kSingleRoundTrip : kDoubleRoundTrip;
            // Up to the usual digits the hidden-noise value is used; beyond that the noise is what
            // was asked for, so 0.1 with G17 gives 0.10000000000000001.
            Decimal n = reduced(st->precision <= reducedDigits ? reducedDigits : roundTrip);
            RoundAt(n, st->precision);
            return FormatGeneral(n, st->precision, e);
        }
        default: return std::nullopt;
    }
}

std::optional<std::string> FormatArgument(const FormatArg& a, std::string_view f) {
    // Text is inserted as it is, whatever format the item carries.
    if (FormatArgAccess::KindOf(a) == Kind::Text) return FormatArgAccess::Text(a);
    return FormatNumber(a, f);
}

size_t CodePoints(std::string_view s) {
    // UTF-8 continuation bytes have the top bits 10 and are skipped, so an accented letter stored
    // in two bytes takes one column of the alignment width.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::string> TryFormatText(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size());
    const size_t n = format.size();
    size_t i = 0;
    auto skipSpaces = [&] {
        while (i < n && format[i] == ' ') ++i;
    };
    while (i < n) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            // A single closing brace outside an item is malformed, and one malformed place fails
            // the whole string instead of giving partial output.
            return std::nullopt;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }

        ++i;
        // The index must follow the brace directly; spaces are accepted only after it.
        if (i >= n || !IsDigit(format[i])) return std::nullopt;
        size_t index = 0;
        for (; i < n && IsDigit(format[i]); ++i) {
            index = index * 10 + static_cast<size_t>(format[i] - '0');
            if (index > kMaxIndex) return std::nullopt;
        }
        skipSpaces();

        int alignment = 0;
        if (i < n && format[i] == ',') {
            ++i;
            skipSpaces();
            bool left = false;
            if (i < n && format[i] == '-') {
                left = true;
                ++i;
            }
            if (i >= n || !IsDigit(format[i])) return std::nullopt;
            for (; i < n && IsDigit(format[i]); ++i) {
                alignment = alignment * 10 + (format[i] - '0');
                if (alignment > kMaxAlignment) return std::nullopt;
            }
            if (left) alignment = -alignment;
            skipSpaces();
        }

        std::string_view itemFormat;
        if (i < n && format[i] == ':') {
            const size_t start = ++i;
            // The item format ends at the first closing brace, even inside quotes, so it can't
            // contain one. "{0:}" gives an empty format, the same as "{0}".
            while (i < n && format[i] != '}') {
                if (format[i] == '{') return std::nullopt;   // braces inside an item are not allowed
                ++i;
            }
            itemFormat = format.substr(start, i - start);
        }
        if (i >= n || format[i] != '}') return std::nullopt;
        ++i;

        if (index >= args.size()) return std::nullopt;
        std::optional<std::string> text = FormatArgument(args[index], itemFormat);
        if (!text) return std::nullopt;
        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        const size_t length = CodePoints(*text);
        // Text longer than the width is kept whole. "{0,6:0.0}" with 2.45 puts three spaces before
        // "2.5", and a width of -6 would put them after it.
        const size_t pad = width > length ? width - length : 0;
        if (alignment > 0) out.append(pad, ' ');
        out += *text;
        if (alignment < 0) out.append(pad, ' ');
    }
    return out;
}

std::string FormatText(std::string_view format, std::span<const FormatArg> args) {
    std::optional<std::string> text = TryFormatText(format, args);
    // On failure the caller sees the format string itself, braces included, so this function
    // reports no error; TryFormatText is the one that tells.
    return text ? std::move(*text) : std::string(format);
}

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
    // The span only views the list, whose elements outlive this call, and the result is a string
    // of its own.
    return FormatText(format, std::span<const FormatArg>(args.begin(), args.size()));
}

}  // namespace engine
