#include "engine/data/Prefs.h"

#include <sqlite3.h>

#include <array>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// `value` has no declared type, so SQLite keeps each value in the class it was bound with
// (INTEGER, REAL, TEXT); `type` says which setter wrote it, so a read of another type is exact.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kExists = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

constexpr int kIntType = 1;
constexpr int kFloatType = 2;
constexpr int kStringType = 3;

constexpr const char* kMemoryName = ":memory:";

// A second store on the same file (another window, a test) may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char kMovedAside[] =
    "Prefs: the store {} is damaged ({}); moved it aside to {} and started a fresh one";
constexpr const char kCannotMoveAside[] =
    "Prefs: the store {} is damaged ({}) and could not be moved aside ({})";
constexpr const char kInMemory[] =
    "Prefs: cannot open the store {} ({}); keeping preferences in memory, nothing will be saved";
constexpr const char kNoStore[] = "Prefs: cannot open a store even in memory ({})";
constexpr const char kWriteFailed[] = "Prefs: cannot write key \"{}\" ({})";
constexpr const char kDeleteAllFailed[] = "Prefs: cannot delete all keys ({})";
constexpr const char kReadFailed[] = "Prefs: cannot read key \"{}\" ({})";
constexpr const char kBadValue[] = "Prefs: key \"{}\" holds a damaged value; using the default";

bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// Resets and unbinds a cached statement when a call is done with it, so no bound text outlives
// the call and the next read starts a fresh snapshot.
class Use {
public:
    explicit Use(sqlite3_stmt* statement) : statement(statement) {}
    ~Use() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

private:
    sqlite3_stmt* statement;
};

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, not an empty text.
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    return fmt::format("{:%Y%m%dT%H%M%SZ}", fmt::gmtime(now));
}

bool Exists(const fs::path& path) {
    // A dangling link counts too: a rename onto it would replace it.
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path out = path;
    out += std::string(suffix);
    return out;
}

constexpr std::array<std::string_view, 2> kCompanions = {"-wal", "-shm"};

// Renames `file` and its WAL companions to a free `<file>.damaged-<UTC time>[-n]` set beside it,
// never replacing an existing file. Returns the new name of the main file.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    const std::string base = ".damaged-" + UtcStamp();
    for (int n = 0; n < 1000; ++n) {
        const fs::path target = WithSuffix(file, n == 0 ? base : fmt::format("{}-{}", base, n));
        bool taken = Exists(target);
        for (auto companion : kCompanions) taken = taken || Exists(WithSuffix(target, companion));
        if (taken) continue;

        std::error_code ec;
        fs::rename(file, target, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        // A stale WAL left at the old name would be applied to the fresh store, so a companion
        // that cannot be moved makes the whole move fail.
        for (auto companion : kCompanions) {
            const fs::path from = WithSuffix(file, companion);
            if (!Exists(from)) continue;
            fs::rename(from, WithSuffix(target, companion), ec);
            if (ec) {
                error = fmt::format("{}: {}", from.string(), ec.message());
                return std::nullopt;
            }
        }
        return target;
    }
    error = "no free name";
    return std::nullopt;
}

}  // namespace

struct Prefs::Failure {
    bool damaged = false;   // the file itself is bad; anything else leaves the file alone
    std::string reason;
};

struct Prefs::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* exists = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        for (auto* s : {upsert, select, exists, remove, removeAll}) sqlite3_finalize(s);
        sqlite3_close(db);
    }

    std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    // Runs a statement that returns at most one text cell; nullopt on failure.
    std::optional<std::string> QueryText(const char* sql, Failure& failure) const {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        std::optional<std::string> out;
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            out = text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, 0)))
                       : std::string();
        } else if (rc == SQLITE_DONE) {
            out = std::string();
        } else {
            failure = {IsDamage(rc), Error()};
        }
        sqlite3_finalize(statement);
        return out;
    }

    // The store holds exactly our table, or nothing yet (a new file).
    bool CheckSchema(Failure& failure) const {
        auto columns = QueryText(
            "SELECT group_concat(name || ':' || pk, ',') FROM "
            "(SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid)",
            failure);
        if (!columns) return false;
        if (*columns == "key:1,type:0,value:0") return true;
        if (!columns->empty()) {
            failure = {true, "unexpected prefs table"};
            return false;
        }
        auto objects = QueryText("SELECT count(*) FROM sqlite_schema", failure);
        if (!objects) return false;
        if (*objects != "0") {
            failure = {true, "not a prefs store"};
            return false;
        }
        return true;
    }

    bool Exec(const char* sql, Failure& failure) const {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) failure = {IsDamage(rc), Error()};
        return rc == SQLITE_OK;
    }

    bool Prepare(const char* sql, sqlite3_stmt*& statement, Failure& failure) const {
        const int rc =
            sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        if (rc != SQLITE_OK) failure = {IsDamage(rc), Error()};
        return rc == SQLITE_OK;
    }
};

std::unique_ptr<Prefs::Connection> Prefs::Connect(const std::string& name, Failure& failure) {
    auto c = std::make_unique<Connection>();
    const bool inMemory = name == kMemoryName;
    if (sqlite3_open_v2(name.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        failure = {false, c->Error()};
        return nullptr;
    }
    sqlite3_busy_timeout(c->db, kBusyTimeoutMs);
    // Closing after a failed check must not checkpoint a WAL into the damaged file: it is kept
    // as it was for whoever wants to look at it.
    sqlite3_db_config(c->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    auto check = c->QueryText("PRAGMA quick_check", failure);
    if (!check) return nullptr;
    if (*check != "ok") {
        failure = {true, *check};
        return nullptr;
    }
    if (!c->CheckSchema(failure)) return nullptr;

    // WAL with synchronous=NORMAL: each commit is atomic and survives a crash of the game; only
    // a power loss may drop the last commits, never corrupt the file. A full fsync per set
    // (FULL) would stall the frame for nothing the player would notice.
    auto mode = c->QueryText("PRAGMA journal_mode=WAL", failure);
    if (!mode) return nullptr;
    if (*mode != (inMemory ? "memory" : "wal")) {
        failure = {false, "cannot use a write-ahead log (journal mode " + *mode + ")"};
        return nullptr;
    }
    if (!c->Exec("PRAGMA synchronous=NORMAL", failure) || !c->Exec(kCreateTable, failure) ||
        !c->Prepare(kUpsert, c->upsert, failure) || !c->Prepare(kSelect, c->select, failure) ||
        !c->Prepare(kExists, c->exists, failure) || !c->Prepare(kDelete, c->remove, failure) ||
        !c->Prepare(kDeleteAll, c->removeAll, failure))
        return nullptr;

    sqlite3_db_config(c->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return c;
}

Prefs::Prefs(std::unique_ptr<Connection> connection, fs::path file)
    : connection(std::move(connection)), file(std::move(file)) {}

Prefs::~Prefs() = default;

std::unique_ptr<Prefs> Prefs::OpenInMemory() {
    Failure failure;
    auto c = Connect(kMemoryName, failure);
    if (!c) Log::Error(fmt::format(kNoStore, failure.reason));
    return std::unique_ptr<Prefs>(new Prefs(std::move(c), {}));
}

std::unique_ptr<Prefs> Prefs::Open(const fs::path& file) {
    std::error_code ec;
    // An absolute name is never taken for ":memory:" or a "file:" URI. A folder that cannot be
    // made shows up as a failed open below.
    const fs::path absolute = fs::absolute(file, ec);
    if (ec || absolute.empty()) {
        // An empty name would give a private temporary file that looks saved but is not.
        Log::Error(fmt::format(kInMemory, file.string(), ec ? ec.message() : "empty path"));
        return OpenInMemory();
    }
    fs::create_directories(absolute.parent_path(), ec);

    Failure failure;
    if (auto c = Connect(absolute.string(), failure))
        return std::unique_ptr<Prefs>(new Prefs(std::move(c), file));

    if (failure.damaged) {
        std::string moveError;
        if (auto moved = MoveAside(absolute, moveError)) {
            Log::Error(fmt::format(kMovedAside, file.string(), failure.reason, moved->string()));
            failure = {};
            if (auto c = Connect(absolute.string(), failure))
                return std::unique_ptr<Prefs>(new Prefs(std::move(c), file));
        } else {
            Log::Error(fmt::format(kCannotMoveAside, file.string(), failure.reason, moveError));
            failure.reason = "damaged and kept in place";
        }
    }
    Log::Error(fmt::format(kInMemory, file.string(), failure.reason));
    return OpenInMemory();
}

fs::path Prefs::DefaultPath() {
    auto env = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    if (auto path = env("HUNT_PREFS"); !path.empty()) return path;
    // The XDG rules say a relative data folder is to be ignored.
    if (fs::path data = env("XDG_DATA_HOME"); data.is_absolute())
        return data / "hunt" / "prefs.db";
    if (auto home = env("HOME"); !home.empty())
        return fs::path(home) / ".local" / "share" / "hunt" / "prefs.db";
    return fs::path(".") / "hunt-prefs.db";
}

namespace {
std::unique_ptr<Prefs>& CurrentSlot() {
    static std::unique_ptr<Prefs> current;
    return current;
}
}  // namespace

Prefs& Prefs::Current() {
    auto& current = CurrentSlot();
    if (!current) current = Open(DefaultPath());
    return *current;
}

void Prefs::SetCurrent(std::unique_ptr<Prefs> prefs) { CurrentSlot() = std::move(prefs); }

bool Prefs::Find(std::string_view key, int type) const {
    sqlite3_stmt* s = connection->select;
    int rc = BindText(s, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return sqlite3_column_int64(s, 0) == type;
    if (rc != SQLITE_DONE) Log::Error(fmt::format(kReadFailed, key, connection->Error()));
    return false;
}

namespace {
// Binds the key and the type, lets `bindValue` bind the value, and runs the upsert.
template <class BindValue>
void Upsert(sqlite3* db, sqlite3_stmt* s, std::string_view key, int type, BindValue bindValue) {
    Use use(s);
    int rc = BindText(s, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, type);
    if (rc == SQLITE_OK) rc = bindValue(s);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) Log::Error(fmt::format(kWriteFailed, key, sqlite3_errmsg(db)));
}

void RunKeyed(sqlite3* db, sqlite3_stmt* s, std::string_view key) {
    Use use(s);
    int rc = BindText(s, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) Log::Error(fmt::format(kWriteFailed, key, sqlite3_errmsg(db)));
}
}  // namespace

void Prefs::SetInt(std::string_view key, int32_t value) {
    if (!connection) return;
    Upsert(connection->db, connection->upsert, key, kIntType,
           [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); });
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (!connection) return;
    // SQLite turns a NaN into NULL; GetFloat reads that back as NaN.
    Upsert(connection->db, connection->upsert, key, kFloatType,
           [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, value); });
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    if (!connection) return;
    Upsert(connection->db, connection->upsert, key, kStringType,
           [value](sqlite3_stmt* s) { return BindText(s, 3, value); });
}

int32_t Prefs::GetInt(std::string_view key, int32_t def) const {
    if (!connection) return def;
    sqlite3_stmt* s = connection->select;
    Use use(s);
    if (!Find(key, kIntType)) return def;
    // The storage class is asked first: reading a value as a number may convert it in place.
    const bool isInteger = sqlite3_column_type(s, 1) == SQLITE_INTEGER;
    const sqlite3_int64 value = sqlite3_column_int64(s, 1);
    const bool inRange = value >= std::numeric_limits<int32_t>::min() &&
                         value <= std::numeric_limits<int32_t>::max();
    if (!isInteger || !inRange) {
        Log::Warning(fmt::format(kBadValue, key));
        return def;
    }
    return static_cast<int32_t>(value);
}

float Prefs::GetFloat(std::string_view key, float def) const {
    if (!connection) return def;
    sqlite3_stmt* s = connection->select;
    Use use(s);
    if (!Find(key, kFloatType)) return def;
    const int storage = sqlite3_column_type(s, 1);
    if (storage == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    const double value = sqlite3_column_double(s, 1);
    if (storage != SQLITE_FLOAT || (!std::isinf(value) && std::fabs(value) > FLT_MAX)) {
        Log::Warning(fmt::format(kBadValue, key));
        return def;
    }
    return static_cast<float>(value);
}

std::string Prefs::GetString(std::string_view key, std::string def) const {
    if (!connection) return def;
    sqlite3_stmt* s = connection->select;
    Use use(s);
    if (!Find(key, kStringType)) return def;
    if (sqlite3_column_type(s, 1) != SQLITE_TEXT) {
        Log::Warning(fmt::format(kBadValue, key));
        return def;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    const int size = sqlite3_column_bytes(s, 1);
    return text && size > 0 ? std::string(text, static_cast<size_t>(size)) : std::string();
}

bool Prefs::HasKey(std::string_view key) const {
    if (!connection) return false;
    sqlite3_stmt* s = connection->exists;
    Use use(s);
    int rc = BindText(s, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Log::Error(fmt::format(kReadFailed, key, connection->Error()));
    return false;
}

void Prefs::DeleteKey(std::string_view key) {
    if (connection) RunKeyed(connection->db, connection->remove, key);
}

void Prefs::DeleteAll() {
    if (!connection) return;
    Use use(connection->removeAll);
    if (sqlite3_step(connection->removeAll) != SQLITE_DONE)
        Log::Error(fmt::format(kDeleteAllFailed, connection->Error()));
}

}  // namespace engine
