#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The player's saved values: int32, float and text values under text keys, kept in one SQLite
// file. Each set is committed on its own, so nothing is lost for want of a flush.
class Prefs {
public:
    // Opens the store at `file`, creating its folder when missing. Never fails: a damaged file is
    // moved aside and a fresh store started; when no file can be used at all the store lives in
    // memory for this run. Both cases are logged as errors. A store that cannot be written (a
    // read-only file or folder) is read, and this run's changes are kept in memory, with one
    // warning at open.
    static std::unique_ptr<Prefs> Open(const std::filesystem::path& file);
    static std::unique_ptr<Prefs> OpenInMemory();

    // HUNT_PREFS when set, else the user's data folder (XDG), else beside the working folder.
    static std::filesystem::path DefaultPath();

    // The store game code reads and writes; opened at DefaultPath() on first use unless set.
    static Prefs& Current();
    static void SetCurrent(std::unique_ptr<Prefs> prefs);   // null: reopen lazily next time

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // A key stored with another type, or not at all, reads as `def`; a set replaces the key
    // whatever type it had.
    void SetInt(std::string_view key, int32_t value);
    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float def = 0) const;
    void SetString(std::string_view key, std::string_view value);   // any bytes, NUL included
    std::string GetString(std::string_view key, std::string def = "") const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    void Save() {}   // every set is already durable

    // The file behind the store; empty when it lives in memory. A store that cannot be written
    // names the file its values were read from.
    const std::filesystem::path& File() const { return file; }

private:
    struct Connection;
    struct Failure;

    Prefs(std::unique_ptr<Connection> connection, std::filesystem::path file);
    // A store that cannot be written is read into memory; `readOnly` then says why.
    static std::unique_ptr<Connection> Connect(const std::string& name, Failure& failure,
                                               std::string& readOnly);
    static std::unique_ptr<Connection> ReadIntoMemory(const std::string& file, Failure& failure);
    bool Find(std::string_view key, int type) const;

    std::unique_ptr<Connection> connection;   // null only if not even memory could be had
    std::filesystem::path file;
};

}  // namespace engine
