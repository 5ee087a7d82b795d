#include "engine/core/Utf.h"

#include <cstdint>

namespace engine {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// The range allowed for the second byte of a sequence, which rules out overlong forms,
// surrogates and values past U+10FFFF in one place.
bool SecondByteFits(uint8_t lead, uint8_t b) {
    switch (lead) {
        case 0xE0: return b >= 0xA0 && b <= 0xBF;
        case 0xED: return b >= 0x80 && b <= 0x9F;
        case 0xF0: return b >= 0x90 && b <= 0xBF;
        case 0xF4: return b >= 0x80 && b <= 0x8F;
        default: return IsContinuation(b);
    }
}

void Append(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<uint8_t>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        size_t length = 0;
        char32_t cp = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
        } else {
            // A continuation byte without a lead, C0/C1 (always overlong) or F5..FF.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t taken = 1;
        while (taken < length && i + taken < utf8.size()) {
            const auto b = static_cast<uint8_t>(utf8[i + taken]);
            if (taken == 1 ? !SecondByteFits(lead, b) : !IsContinuation(b)) break;
            cp = (cp << 6) | (b & 0x3F);
            ++taken;
        }
        if (taken == length) {
            Append(out, cp);
        } else {
            out.push_back(kReplacement);   // one for the whole broken prefix
        }
        i += taken;
    }
    return out;
}

}  // namespace engine
