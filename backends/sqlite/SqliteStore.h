// The save store in an SQLite file, readable by anyone with the sqlite3 shell.
//
//   world.services().Provide<KeyValueStore>(OpenSaveStore(DataFolder()));
//   sqlite3 ~/.local/share/tiltyard/save.db 'select * from kv'
//
// One table `kv(key TEXT PRIMARY KEY, value)`: integers stored as INTEGER, texts as TEXT.
// Every set is committed and synced before it returns. The store never fails and never
// loses progress without a line on standard error that says what it found and where the
// old data went:
// - one game saves per data folder (a lock on the folder); a second one loads what is saved
//   and plays on without saving;
// - a file that is damaged or not laid out as ours is moved aside ("save.db.corrupt-<time>",
//   "save.db.foreign-<time>") after its readable rows are carried into a fresh file;
// - a value the game cannot read is copied to "save.db.set-aside" before it is written over;
// - a folder or file that cannot be written leaves the game on in-memory values.
#pragma once

#include "backends/sqlite/FolderLock.h"
#include "backends/sqlite/SaveFile.h"
#include "platform/SaveStore.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ty {

struct SqliteStoreOptions {
    double lockedSeconds = 5; // how long another program's lock is waited out at the start
    bool readOnly = false;    // load what is saved and write nothing (another game saves here)
};

class SqliteStore : public KeyValueStore {
  public:
    // Opens or creates the database file at `path`.
    explicit SqliteStore(std::string path, SqliteStoreOptions options = {});
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // True while sets still reach the file.
    bool persistent() const { return db_ != nullptr && upsert_ != nullptr; }
    const std::string& path() const { return path_; }
    std::string setAsidePath() const { return path_ + ".set-aside"; }

    bool HasKey(const std::string& key) override { return memory_.HasKey(key); }
    // An integer also reads from a text of its digits, and a text from an integer: a
    // hand-made table's declared type converts one into the other.
    int GetInt(const std::string& key, int fallback = 0) override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetAside(const std::string& key, const std::string& why) override;
    std::string Notice() const override { return notice_; }

    // The folder lock this store saves under, released with the store.
    void HoldLock(std::unique_ptr<FolderLock> lock) { lock_ = std::move(lock); }

  private:
    enum class Step { Done, Busy, MovedAside, Failed };
    static constexpr const char* kNotSaving = "Progress is not being saved";

    Step TryOpen();
    Step LoadOnly();
    Step Salvage(const SaveFileVerdict& verdict);
    bool Connect(int flags);
    bool Configure();
    void Load(const SavedRows& rows);
    bool KeepOdd(const std::vector<OddValue>& odd, const std::string& why);
    std::string ReadSetAside() const;
    void DropOdd(const std::vector<OddValue>& odd);
    std::string MoveAside(const char* label);
    void Write(const std::string& key, const MemoryStore::Value& value);
    void Close();
    void GiveUp(const std::string& why);

    std::string path_;
    SqliteStoreOptions options_;
    std::string lastError_;
    std::string notice_;
    // Every value, so reads never touch the disk and a failed file loses nothing this session.
    MemoryStore memory_;
    std::set<std::string> setAside_; // keys already copied aside since their last write
    // Rows of a file moved aside, written into the fresh one.
    std::vector<std::pair<std::string, MemoryStore::Value>> carried_;
    std::unique_ptr<FolderLock> lock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

// The store at `dataDir`/save.db, creating the folder if missing; it holds the folder's lock
// for as long as it lives. Never fails.
std::unique_ptr<KeyValueStore> OpenSaveStore(const std::string& dataDir);

} // namespace ty
