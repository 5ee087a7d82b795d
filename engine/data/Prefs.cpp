#include "engine/data/Prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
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
constexpr int kRetryMs = 2;

constexpr const char kMovedAside[] =
    "Prefs: the store {} is damaged ({}); moved it aside to {} and started a fresh one";
constexpr const char kCannotMoveAside[] =
    "Prefs: the store {} is damaged ({}) and could not be moved aside ({})";
constexpr const char kInMemory[] =
    "Prefs: cannot open the store {} ({}); keeping preferences in memory, nothing will be saved";
constexpr const char kReadOnly[] =
    "Prefs: the store {} cannot be written ({}); its saved values are read, but changes made in "
    "this run will not be saved";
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

        // The log goes first and the main file last: a game stopped half way leaves the main file
        // in place with whatever log is still beside it, never a log that the next open would
        // reset under a fresh store. A companion that cannot be moved puts back those that were,
        // so the set stays whole at its old name.
        std::vector<std::string_view> moved;
        std::error_code ec;
        for (auto companion : kCompanions) {
            const fs::path from = WithSuffix(file, companion);
            if (!Exists(from)) continue;
            fs::rename(from, WithSuffix(target, companion), ec);
            if (ec) {
                error = fmt::format("{}: {}", from.string(), ec.message());
                break;
            }
            moved.push_back(companion);
        }
        if (!ec) fs::rename(file, target, ec);
        if (!ec) return target;
        if (error.empty()) error = ec.message();
        for (auto companion : moved) {
            fs::rename(WithSuffix(target, companion), WithSuffix(file, companion), ec);
            if (ec)
                error += fmt::format("; {} stays at {}", companion,
                                     WithSuffix(target, companion).string());
        }
        return std::nullopt;
    }
    error = "no free name";
    return std::nullopt;
}

// Which file stands at `path` now; none when nothing does.
std::optional<std::pair<dev_t, ino_t>> Identity(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return std::pair{st.st_dev, st.st_ino};
}

// Holds the folder's advisory lock while a game moves a damaged store aside, so two games that
// found the same damage move it once. The lock is on the folder, never on the store: closing a
// descriptor of the store would drop SQLite's own locks on it. Without the folder the move goes
// ahead unlocked.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder)
        : fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd >= 0) ::flock(fd, LOCK_EX);
    }
    ~FolderLock() {
        if (fd >= 0) ::close(fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd;
};

}  // namespace

struct Prefs::Failure {
    bool damaged = false;   // the file itself is bad; anything else leaves the file alone
    std::string reason;
    int code = SQLITE_OK;

    // SQLite could not write the file or make its log beside it: the media is read-only to us.
    bool CannotWrite() const {
        const int primary = code & 0xff;
        return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
    }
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

    void Fail(int rc, Failure& failure) const { failure = {IsDamage(rc), Error(), rc}; }

    bool Open(const std::string& name, int flags, Failure& failure) {
        const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            Fail(rc, failure);
            return false;
        }
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Closing after a failed check must not checkpoint a WAL into the damaged file: it is kept
        // as it was for whoever wants to look at it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return true;
    }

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
            Fail(rc, failure);
        }
        sqlite3_finalize(statement);
        return out;
    }

    bool Check(Failure& failure) const {
        auto check = QueryText("PRAGMA quick_check", failure);
        if (check && *check != "ok") failure = {true, *check, SQLITE_CORRUPT};
        return check && *check == "ok";
    }

    // Whether the store holds our table; a file with no tables at all is a new store. Anything
    // else is not ours to write into.
    std::optional<bool> HasTable(Failure& failure) const {
        auto columns = QueryText(
            "SELECT group_concat(name || ':' || pk, ',') FROM "
            "(SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid)",
            failure);
        if (!columns) return std::nullopt;
        if (*columns == "key:1,type:0,value:0") return true;
        if (!columns->empty()) {
            failure = {true, "unexpected prefs table", SQLITE_NOTADB};
            return std::nullopt;
        }
        auto objects = QueryText("SELECT count(*) FROM sqlite_schema", failure);
        if (!objects) return std::nullopt;
        if (*objects != "0") {
            failure = {true, "not a prefs store", SQLITE_NOTADB};
            return std::nullopt;
        }
        return false;
    }

    bool Exec(const char* sql, Failure& failure) const {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) Fail(rc, failure);
        return rc == SQLITE_OK;
    }

    // Checks for our table and creates it in one write transaction, so a second game opening the
    // same new file waits for it and then finds the table made, never a half-made store.
    bool MakeTable(Failure& failure) const {
        if (!Exec("BEGIN IMMEDIATE", failure)) return false;
        auto has = HasTable(failure);
        const bool done = has && (*has || Exec(kCreateTable, failure)) && Exec("COMMIT", failure);
        if (!done) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return done;
    }

    bool Prepare(const char* sql, sqlite3_stmt*& statement, Failure& failure) const {
        const int rc =
            sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        if (rc != SQLITE_OK) Fail(rc, failure);
        return rc == SQLITE_OK;
    }

    // Switching the journal mode takes the write lock without the busy handler's wait, so while
    // another game holds the lock (it is making the same new store) this waits itself.
    std::optional<std::string> SwitchToWal(Failure& failure) const {
        for (int waited = 0;; waited += kRetryMs) {
            auto mode = QueryText("PRAGMA journal_mode=WAL", failure);
            if (mode || (failure.code & 0xff) != SQLITE_BUSY || waited >= kBusyTimeoutMs)
                return mode;
            sqlite3_sleep(kRetryMs);
        }
    }

    // Checks the store and readies it for use. The first look at the schema comes before the
    // journal mode is switched, so a file that is not ours is left byte for byte as it was.
    bool SetUp(bool inMemory, Failure& failure) {
        if (!Check(failure) || !Exec("BEGIN", failure)) return false;
        const bool ours = HasTable(failure).has_value();
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (!ours) return false;
        // WAL with synchronous=NORMAL: each commit is atomic and survives a crash of the game;
        // only a power loss may drop the last commits, never corrupt the file. A full fsync per
        // set (FULL) would stall the frame for nothing the player would notice.
        auto mode = SwitchToWal(failure);
        if (!mode) return false;
        if (*mode != (inMemory ? "memory" : "wal")) {
            failure = {false, "cannot use a write-ahead log (journal mode " + *mode + ")",
                       SQLITE_CANTOPEN};
            return false;
        }
        if (!Exec("PRAGMA synchronous=NORMAL", failure) || !MakeTable(failure) ||
            !Prepare(kUpsert, upsert, failure) || !Prepare(kSelect, select, failure) ||
            !Prepare(kExists, exists, failure) || !Prepare(kDelete, remove, failure) ||
            !Prepare(kDeleteAll, removeAll, failure))
            return false;
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return true;
    }
};

namespace {

// A "file:" URI naming `path` exactly, whatever characters it holds.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const unsigned char ch : path) {
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                           (ch >= '0' && ch <= '9') || (ch != 0 && std::strchr("/-._~", ch));
        if (plain) uri += static_cast<char>(ch);
        else uri += fmt::format("%{:02X}", ch);
    }
    return uri + "?" + query;
}

}  // namespace

std::unique_ptr<Prefs::Connection> Prefs::ReadIntoMemory(const std::string& file,
                                                         Failure& failure) {
    // Read-only, a WAL store's log needs a -shm beside it. With no log left there is nothing to
    // miss, so the file is read as immutable and nothing is made beside it; a log left by a game
    // that stopped is read with the file.
    const bool hasLog = Exists(WithSuffix(file, "-wal"));
    auto source = std::make_unique<Connection>();
    const bool read = source->Open(FileUri(file, hasLog ? "mode=ro" : "immutable=1"),
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, failure) &&
                      source->Check(failure);
    if (!read || !source->HasTable(failure)) return nullptr;

    auto copy = std::make_unique<Connection>();
    if (!copy->Open(kMemoryName, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, failure))
        return nullptr;
    sqlite3_backup* backup = sqlite3_backup_init(copy->db, "main", source->db, "main");
    if (!backup) {
        copy->Fail(sqlite3_errcode(copy->db), failure);
        return nullptr;
    }
    sqlite3_backup_step(backup, -1);
    const int rc = sqlite3_backup_finish(backup);
    if (rc != SQLITE_OK) {
        failure = {IsDamage(rc), sqlite3_errstr(rc), rc};
        return nullptr;
    }
    source.reset();
    if (!copy->SetUp(true, failure)) return nullptr;
    return copy;
}

std::unique_ptr<Prefs::Connection> Prefs::Connect(const std::string& name, Failure& failure,
                                                  std::string& readOnly) {
    auto c = std::make_unique<Connection>();
    const bool inMemory = name == kMemoryName;
    if (!c->Open(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, failure)) {
        if (inMemory || !failure.CannotWrite() || !Exists(name)) return nullptr;
        readOnly = failure.reason;
    } else if (!inMemory && sqlite3_db_readonly(c->db, "main") == 1) {
        readOnly = "the file is read-only";
    } else if (c->SetUp(inMemory, failure)) {
        return c;
    } else if (inMemory || !failure.CannotWrite()) {
        return nullptr;
    } else {
        readOnly = failure.reason;   // most often a folder where its log cannot be made
    }
    c.reset();
    failure = {};
    return ReadIntoMemory(name, failure);
}

Prefs::Prefs(std::unique_ptr<Connection> connection, fs::path file)
    : connection(std::move(connection)), file(std::move(file)) {}

Prefs::~Prefs() = default;

std::unique_ptr<Prefs> Prefs::OpenInMemory() {
    Failure failure;
    std::string readOnly;
    auto c = Connect(kMemoryName, failure, readOnly);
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

    // Another game may be making the same store right now; opening waits for it (the busy
    // timeout), so only real damage reaches the move aside below.
    Failure failure;
    std::string readOnly;
    auto open = [&]() -> std::unique_ptr<Prefs> {
        failure = {};
        readOnly.clear();
        auto c = Connect(absolute.string(), failure, readOnly);
        if (!c) return nullptr;
        if (!readOnly.empty()) Log::Warning(fmt::format(kReadOnly, file.string(), readOnly));
        return std::unique_ptr<Prefs>(new Prefs(std::move(c), file));
    };
    // A few rounds: a damaged file moved aside is followed by opening the fresh store, and a game
    // that finds another game has already moved the file opens what stands there now.
    for (int round = 0; round < 3; ++round) {
        const auto judged = Identity(absolute);
        if (auto prefs = open()) return prefs;
        if (!failure.damaged) break;

        const FolderLock lock(absolute.parent_path());
        if (Identity(absolute) != judged) continue;   // not the file found damaged any more
        std::string moveError;
        auto moved = MoveAside(absolute, moveError);
        if (!moved) {
            Log::Error(fmt::format(kCannotMoveAside, file.string(), failure.reason, moveError));
            failure.reason = "damaged and kept in place";
            break;
        }
        Log::Error(fmt::format(kMovedAside, file.string(), failure.reason, moved->string()));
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
