#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard Base64: the RFC 4648 alphabet ("+" and "/"), the last group padded with "=".
std::string Base64Encode(std::span<const uint8_t> bytes);

// Strict decoding: the text must be exactly what Base64Encode writes. Anything else gives
// nullopt: a length that is not a multiple of 4, a character outside the alphabet (whitespace
// included; nothing we store holds any), "=" anywhere but one or two at the very end, or padding
// bits that are not zero (so every byte string has one encoding). The empty text is zero bytes.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace engine
