/*
 * Turns bytes into padded Base64 text and back, three bytes to four characters, through a 24-bit
 * group filled from the top. Decoding is strict: whitespace, missing padding or a stray character
 * gives nullopt, never partial output. Empty input succeeds in both directions with an empty
 * result.
 */
#include "engine/core/Base64.h"

namespace engine {
namespace {

// A character's index is its 6-bit value; SextetOf spells out the same order as ranges, so the two
// must change together.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of an alphabet character, or -1.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out.push_back(kAlphabet[(group >> 18) & 0x3F]);
        out.push_back(kAlphabet[(group >> 12) & 0x3F]);
        out.push_back(kAlphabet[(group >> 6) & 0x3F]);
        out.push_back(kAlphabet[group & 0x3F]);
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits: the single byte 0x4D gives sextets 19 and 16, so
        // "TQ==".
        uint32_t group = uint32_t{bytes[i]} << 16;
        if (rest == 2) group |= uint32_t{bytes[i + 1]} << 8;
        out.push_back(kAlphabet[(group >> 18) & 0x3F]);
        out.push_back(kAlphabet[(group >> 12) & 0x3F]);
        out.push_back(rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Only the final group may be short; padding counts as zero sextets, keeping the data
        // bytes in place.
        const size_t dataChars = last ? 4 - padding : 4;
        uint32_t group = 0;
        for (size_t k = 0; k < 4; ++k) {
            int sextet = 0;
            if (k < dataChars) {
                sextet = SextetOf(text[i + k]);
                if (sextet < 0) return std::nullopt;   // also catches "=" inside the text
            }
            group = (group << 6) | static_cast<uint32_t>(sextet);
        }
        out.push_back(static_cast<uint8_t>(group >> 16));
        if (dataChars >= 3) out.push_back(static_cast<uint8_t>(group >> 8));
        if (dataChars == 4) out.push_back(static_cast<uint8_t>(group));
        // Bits below the last whole byte must be zero, or two texts would mean the same bytes.
        if (dataChars == 2 && (group & 0xFFFF) != 0) return std::nullopt;
        // "TWE=" gives 0x4D6100 and passes; "TWF=" gives 0x4D6140 and is refused.
        if (dataChars == 3 && (group & 0xFF) != 0) return std::nullopt;
    }
    return out;
}

}  // namespace engine
