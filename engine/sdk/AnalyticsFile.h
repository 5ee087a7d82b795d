#pragma once
#include <cstdint>
#include <cstddef>
#include <filesystem>
#include <vector>

#include "engine/core/JsonRead.h"

namespace engine::sdk {

// The local analytics services' record: one JSON object per line, appended with one write each, so
// a run that is killed loses at most the line it was writing. When a line would take the file past
// its cap, the file is moved to "<name>.1" (replacing the one before) and a fresh file is started.
class AnalyticsFile {
public:
    static constexpr uintmax_t DEFAULT_CAP = 4u << 20;

    explicit AnalyticsFile(std::filesystem::path file, uintmax_t capBytes = DEFAULT_CAP);
    ~AnalyticsFile();
    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;

    // False (with one logged warning per failing file) when the line could not be written.
    bool Append(const Json& line);

    const std::filesystem::path& File() const { return file; }
    size_t Written() const { return written; }   // lines appended through this object
    std::filesystem::path Rotated() const;

    // The lines of `file`, oldest first. A torn last line (no line end: the writer was stopped in
    // it) is skipped silently; a damaged line before it is skipped with a warning naming the file
    // and the line number. A missing file has no lines.
    static std::vector<Json> Read(const std::filesystem::path& file);

private:
    bool OpenForAppend();
    void Rotate();

    std::filesystem::path file;
    uintmax_t cap;
    int fd = -1;
    uintmax_t size = 0;
    bool warned = false;
    size_t written = 0;
};

}  // namespace engine::sdk
