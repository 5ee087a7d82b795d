/*
 * Checks that the Base64 encoder and decoder are exact inverses and that the decoder accepts just
 * the one canonical spelling of each input, giving nullopt otherwise.
 */
#include "engine/core/Base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Base64Decode;
using engine::Base64Encode;

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const std::pair<std::vector<uint8_t>, std::string> cases[] = {
        {Bytes(""), ""},
        {Bytes("f"), "Zg=="},
        {Bytes("fo"), "Zm8="},
        {Bytes("foo"), "Zm9v"},
        {Bytes("foob"), "Zm9vYg=="},
        {Bytes("fooba"), "Zm9vYmE="},
        {Bytes("foobar"), "Zm9vYmFy"},
        {{0xFB, 0xFF}, "+/8="},
        {{0xE8, 0x03, 0x00, 0x00}, "6AMAAA=="},   // 1000 as the wallet keeps it
        {{0xBC, 0x02, 0x00, 0x00}, "vAIAAA=="},   // 700
        {{0xFF, 0xFF, 0xFF, 0xFF}, "/////w=="},   // -1
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64Encode(bytes), text);
        EXPECT_EQ(Base64Decode(text), bytes) << text;
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    // Prefix lengths run 0, 37, 74 up to 222; dividing by 3 leaves 0, 1 and 2 in turn, so no
    // padding, two signs and one sign all occur.
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
    for (size_t length = 0; length <= all.size(); length += 37) {
        const std::vector<uint8_t> part(all.begin(), all.begin() + static_cast<long>(length));
        EXPECT_EQ(Base64Decode(Base64Encode(part)), part);
    }
}

TEST(Base64, RejectsAnythingItWouldNotHaveWritten) {
    // Unused low bits must be zero: 'h' is 33 (100001), but the lone byte in "Zh==" uses just its
    // top two bits. The explicit length 4 keeps the embedded NUL in the string, and the split
    // literal stops the hex escape from swallowing the letters after it.
    const std::string cases[] = {
        "Zg", "Zg=", "Zm9vY", "A",                // lengths that are not whole groups
        "=", "====", "Z===", "Zg=A", "Zg==Zg==",  // padding out of place
        "Zh==", "Zm9=",                           // padding bits that are not zero
        "Zm9v\n", " Zm9v", "Zm 9v",               // whitespace
        "Zm-v", "Zm_v", "Zm9*",                   // outside the alphabet (the URL-safe one too)
        std::string("Zm\0v", 4), "\xC3\xA9" "AA",
    };
    for (const std::string& text : cases) EXPECT_EQ(Base64Decode(text), std::nullopt) << text;
}

}  // namespace
