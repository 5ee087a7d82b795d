#include "engine/core/JsonRead.h"

#include "engine/core/Echo.h"

#include <fmt/format.h>

namespace engine {
namespace {

constexpr const char kNotJson[] = "{} is not valid JSON: {}";
constexpr const char kTooDeep[] = "{}: {} nests deeper than {} levels; nothing was loaded";
// The parser's message holds the bytes it read last; shown cut and escaped, as all data is.
constexpr size_t kParseErrorLength = 200;
constexpr size_t kShownHead = 8;   // segments kept at each end of a long path: the entry and its field
constexpr size_t kShownTail = 2;

// Builds the value the way the library's own parser does, but refuses a container past the limit
// before creating it, so nothing deeper is ever built or walked.
class DepthLimitedBuilder {
public:
    explicit DepthLimitedBuilder(Json& root) : root(root) {}

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool v) { return Add(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Add(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Add(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Add(Json(v)); }
    bool string(Json::string_t& v) { return Add(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return Add(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool key(Json::string_t& k) {
        member = &(*open.back())[k];   // a repeated key keeps its last value, as the library does
        memberKey = k;
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const Json::exception& e) {
        error = Echo(e.what(), kParseErrorLength);
        return false;
    }

    bool tooDeep = false;
    std::string error;

    // Where the refused container was to go: one segment per level, from the root.
    std::vector<std::string> RefusedPath() const {
        std::vector<std::string> path;
        for (size_t i = 0; i < open.size(); ++i) path.push_back(SegmentOf(i));
        return path;
    }

private:
    // The segment naming the child being filled at level i: the open container below it, or the
    // one refused at the deepest level.
    std::string SegmentOf(size_t i) const {
        const Json& parent = *open[i];
        if (parent.is_array()) {
            size_t index = i + 1 < open.size() ? parent.size() - 1 : parent.size();
            return fmt::format("[{}]", index);
        }
        if (i + 1 == open.size()) return Member(memberKey, i);
        for (auto it = parent.begin(); it != parent.end(); ++it)
            if (&*it == open[i + 1]) return Member(it.key(), i);
        return ".?";
    }
    static std::string Member(const std::string& key, size_t level) { return level == 0 ? key : "." + key; }

    // Open containers stay where they are: a child is always its parent's last element while it
    // is open, and object members live in a node-based map.
    Json* Place(Json&& v) {
        if (open.empty()) {
            root = std::move(v);
            return &root;
        }
        Json& parent = *open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        *member = std::move(v);
        return member;
    }
    bool Add(Json&& v) {
        Place(std::move(v));
        return true;
    }
    bool Open(Json&& v) {
        if (open.size() >= static_cast<size_t>(MaxDataNesting)) {
            tooDeep = true;
            return false;   // stops the parse here
        }
        open.push_back(Place(std::move(v)));
        return true;
    }
    bool Close() {
        open.pop_back();
        return true;
    }

    Json& root;
    std::vector<Json*> open;
    Json* member = nullptr;
    std::string memberKey;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string_view source, std::string* fault) {
    Json value;
    DepthLimitedBuilder builder(value);
    if (Json::sax_parse(text, &builder)) return value;
    if (fault) *fault = builder.tooDeep ? TooDeepLine(source, builder.RefusedPath()) : fmt::format(kNotJson, source, builder.error);
    return std::nullopt;
}

std::string TooDeepLine(std::string_view source, const std::vector<std::string>& path) {
    std::string where;
    const bool shorten = path.size() > kShownHead + kShownTail + 1;
    for (size_t i = 0; i < path.size(); ++i) {
        if (shorten && i == kShownHead) {
            where += "…";
            i = path.size() - kShownTail;
            if (!path[i].empty() && path[i].front() == '.') {
                where += path[i].substr(1);
                continue;
            }
        }
        where += path[i];
    }
    return fmt::format(kTooDeep, source, where.empty() ? "the text" : where, MaxDataNesting);
}

}  // namespace engine
