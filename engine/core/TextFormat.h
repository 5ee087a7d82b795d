#pragma once
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One argument of a format: a text, an integer or a floating-point number. Floats remember that
// they are single precision so that 0.1f prints "0.1", not the digits of its double widening.
class FormatArg {
public:
    FormatArg(std::string text) : kind(Kind::Text), text(std::move(text)) {}
    FormatArg(std::string_view text) : kind(Kind::Text), text(text) {}
    FormatArg(const char* text) : kind(Kind::Text), text(text ? text : "") {}
    FormatArg(char c) : kind(Kind::Text), text(1, c) {}
    FormatArg(bool b) : kind(Kind::Text), text(b ? "True" : "False") {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
                 !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>)
    FormatArg(T value) : kind(Kind::Integer) {
        if constexpr (std::is_signed_v<T>) {
            negative = value < 0;
            // Through unsigned arithmetic so that the most negative value has a magnitude too.
            magnitude = negative ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        } else {
            magnitude = value;
        }
    }
    FormatArg(double value) : kind(Kind::Double), real(value) {}
    FormatArg(float value) : kind(Kind::Single), real(value) {}

private:
    friend struct FormatArgAccess;
    enum class Kind { Text, Integer, Double, Single };
    Kind kind;
    std::string text;
    bool negative = false;
    uint64_t magnitude = 0;
    double real = 0;
};

// Composite formatting as the game's texts are written: "{index[,alignment][:format]}" puts an
// argument in place, "{{" and "}}" are literal braces. Invariant culture (dot decimal separator,
// comma group separator).
// - alignment pads with spaces to that many characters (code points), on the left when positive,
//   on the right when negative; beyond +-1024 the format counts as malformed.
// - Number formats: D/d[digits] (integers only), F/f[decimals], N/n[decimals] (with grouping),
//   G/g[significant digits], or a custom pattern of "0", "#", ".", "," (grouping, or a scale by
//   1000 right before the point), "\"-escapes, quoted 'literals' and any other literal text.
//   Decimals round half away from zero on the value's 15 significant digits (7 for a float).
//   Other standard letters, "%", "‰", ";" sections and exponent patterns are not supported.
// - Without a format, a double prints its shortest round-trip digits, switching to an exponent
//   ("1E+15", "1E-05") as a 15-digit general format would; a float the same with 7 digits.
//   Negative zero and values that round to zero print without a sign. NaN and infinities print
//   "NaN", "Infinity", "-Infinity".
// - A text argument ignores the format. A bool prints "True" or "False".
// The format is malformed (nullopt) on a stray or unclosed brace, an index that is not a number or
// names an argument that was not passed, or a number format that is not supported.
std::optional<std::string> TryFormatText(std::string_view format, std::span<const FormatArg> args);

// The same, giving the format unchanged when it is malformed: a broken text from data shows as it
// stands instead of taking the frame down. Callers that want to report it use TryFormatText.
std::string FormatText(std::string_view format, std::span<const FormatArg> args);
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace engine
