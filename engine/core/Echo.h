#pragma once
// Texts from data shown in log lines: cut to a readable length, with control bytes escaped so a
// broken or binary file cannot put raw bytes into the log.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How many bytes of a text from data a log line shows by default.
inline constexpr size_t kEchoLength = 80;

// `text` with bytes below 0x20 and 0x7F written as \n, \t, \r or \xNN, and cut after `length`
// bytes with "..." (never inside an escape or a UTF-8 sequence).
std::string Echo(std::string_view text, size_t length = kEchoLength);

}  // namespace engine
