/*
 * Appends JSON records to a size-capped log through one descriptor and reads such a log back.
 * Append turns the record into text, opens the file on first use, rotates when the line would not
 * fit, then writes. `size` follows the file's length in memory, so the cap check costs no
 * file-system call. Read is static: it works from a path alone and shares no state with a writer.
 */
#include "engine/sdk/AnalyticsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::sdk {

namespace {

constexpr const char* CANNOT_WRITE = "Analytics file cannot be written, its events are dropped: ";
constexpr const char* DAMAGED_LINE = "Analytics file has a damaged line, it is skipped: ";

// Writes all of `text`, going on after a short write or a signal.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // After a short write the rest goes out from where it stopped: with 30 of 100 bytes
        // accepted, the next call starts at offset 30 and asks for 70.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

AnalyticsFile::AnalyticsFile(std::filesystem::path file, uintmax_t capBytes) : file(std::move(file)), cap(capBytes) {}

AnalyticsFile::~AnalyticsFile() {
    if (fd >= 0) ::close(fd);
}

std::filesystem::path AnalyticsFile::Rotated() const {
    auto rotated = file;
    // Added to the whole name, extension included: "a.log" becomes "a.log.1".
    rotated += ".1";
    return rotated;
}

bool AnalyticsFile::OpenForAppend() {
    if (fd >= 0) return true;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Read access is needed for the pread below; O_APPEND places each write at the file's current
    // end.
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const off_t end = ::lseek(fd, 0, SEEK_END);
    size = end > 0 ? static_cast<uintmax_t>(end) : 0;
    // A torn line left by a killed run is closed, so the next line starts on its own.
    if (size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, end - 1) == 1 && last != '\n' && WriteAll(fd, "\n")) ++size;
    }
    return true;
}

void AnalyticsFile::Rotate() {
    // Closed before the rename, because an open descriptor follows the renamed file and later
    // lines would land in the old record. Resetting `fd` makes OpenForAppend open the path again
    // and measure `size` anew.
    if (fd >= 0) ::close(fd);
    fd = -1;
    std::error_code ec;
    std::filesystem::rename(file, Rotated(), ec);
    if (ec) std::filesystem::remove(file, ec);   // rather a fresh file than one past its cap
}

bool AnalyticsFile::Append(const Json& line) {
    // Replaced, not thrown: a text from the game is never a reason to lose the event.
    std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    text += '\n';
    if (!OpenForAppend()) {
        if (!warned) Log::Warning(std::string(CANNOT_WRITE) + file.string() + " (" + std::strerror(errno) + ")");
        warned = true;
        return false;
    }
    // With a cap of 100, a 20-byte line still fits after 80 bytes but rotates after 81. An empty
    // file takes a line of any length, since rotating could not make more room.
    if (size > 0 && size + text.size() > cap) {
        Rotate();
        if (!OpenForAppend()) return false;
    }
    if (!WriteAll(fd, text)) {
        if (!warned) Log::Warning(std::string(CANNOT_WRITE) + file.string() + " (" + std::strerror(errno) + ")");
        warned = true;
        return false;
    }
    size += text.size();
    ++written;
    return true;
}

std::vector<Json> AnalyticsFile::Read(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file, std::ios::binary);
    if (!in) return lines;
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) break;   // torn: the writer stopped inside it
        // Blank lines count too, so the number in a warning matches what an editor shows.
        ++number;
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        std::string fault;
        auto parsed = ParseJson(line, file.string(), &fault);
        if (!parsed || !parsed->is_object()) {
            Log::Warning(std::string(DAMAGED_LINE) + file.string() + " line " + std::to_string(number));
            continue;
        }
        lines.push_back(std::move(*parsed));
    }
    return lines;
}

}  // namespace engine::sdk
