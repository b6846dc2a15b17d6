// The save store in an SQLite file, readable by anyone with the sqlite3 shell.
//
//   world.services().Provide<KeyValueStore>(OpenSaveStore(DataFolder()));
//   sqlite3 ~/.local/share/tiltyard/save.db 'select * from kv'
//
// One table `kv(key TEXT PRIMARY KEY, value)`: integers stored as INTEGER, texts as TEXT.
// Every set is committed and synced before it returns. The store never fails: a file that
// is not a readable database is moved aside (kept as "save.db.corrupt-<time>") and a fresh
// one made; a file or folder that cannot be written leaves the game on in-memory values.
// Each case prints one line on standard error, never to the game log.
#pragma once

#include "platform/SaveStore.h"

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace ty {

class SqliteStore : public KeyValueStore {
  public:
    // Opens or creates the database file at `path`.
    explicit SqliteStore(std::string path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // True while sets still reach the file.
    bool persistent() const { return db_ != nullptr && upsert_ != nullptr; }
    const std::string& path() const { return path_; }

    bool HasKey(const std::string& key) override { return memory_.HasKey(key); }
    int GetInt(const std::string& key, int fallback = 0) override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") override;
    void SetString(const std::string& key, const std::string& value) override;

  private:
    enum class OpenResult { Ok, NotADatabase, Failed };

    OpenResult TryOpen();
    OpenResult CheckHealth();
    OpenResult Classify(int sqliteResult);
    bool HasTable(const char* name);
    bool Configure();
    int Load();          // an SQLite result code
    int PrepareUpsert(); // an SQLite result code
    bool MoveAside();
    void Write(const std::string& key, const MemoryStore::Value& value);
    void Close();
    void GiveUp(const std::string& why);

    std::string path_;
    std::string lastError_;
    // Every value, so reads never touch the disk and a failed file loses nothing this session.
    MemoryStore memory_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

// The store at `dataDir`/save.db, creating the folder if missing. Never fails.
std::unique_ptr<KeyValueStore> OpenSaveStore(const std::string& dataDir);

} // namespace ty
