#include "backends/sqlite/SqliteStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace ty {

namespace fs = std::filesystem;

namespace {

// Files SQLite keeps beside the database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

void Report(const std::string& line) { std::fprintf(stderr, "tiltyard: %s\n", line.c_str()); }

bool IsNotADatabase(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

} // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
    OpenResult r = TryOpen();
    if (r == OpenResult::NotADatabase) {
        Close();
        memory_.values.clear();
        if (!MoveAside()) return;
        r = TryOpen();
    }
    if (r != OpenResult::Ok) GiveUp(lastError_);
}

SqliteStore::~SqliteStore() { Close(); }

SqliteStore::OpenResult SqliteStore::TryOpen() {
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenResult::Failed;
    }
    // Another tiltyard may hold the lock for a moment; wait rather than fail.
    sqlite3_busy_timeout(db_, 2000);
    if (OpenResult r = CheckHealth(); r != OpenResult::Ok) return r;
    // Read everything before changing anything, so a file that is not ours moves aside as
    // it was.
    if (HasTable("kv")) {
        if (int loaded = Load(); loaded != SQLITE_OK) return Classify(loaded);
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        lastError_ = "the file is read-only";
        return OpenResult::Failed;
    }
    if (!Configure()) return OpenResult::Failed;
    return Classify(PrepareUpsert());
}

SqliteStore::OpenResult SqliteStore::Classify(int rc) {
    if (rc == SQLITE_OK) return OpenResult::Ok;
    // SQLITE_ERROR here means a kv table with other columns: no save file of ours either.
    return IsNotADatabase(rc) || rc == SQLITE_ERROR ? OpenResult::NotADatabase : OpenResult::Failed;
}

SqliteStore::OpenResult SqliteStore::CheckHealth() {
    // The file is only read on the first statement: that is where garbage shows.
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    auto* verdict =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
    bool healthy = verdict && std::string(verdict) == "ok";
    lastError_ = verdict ? verdict : sqlite3_errmsg(db_);
    sqlite3_finalize(check);
    if (healthy) return OpenResult::Ok;
    return rc == SQLITE_ROW ? OpenResult::NotADatabase : Classify(rc);
}

bool SqliteStore::HasTable(const char* name) {
    sqlite3_stmt* find = nullptr;
    sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1,
                       &find, nullptr);
    sqlite3_bind_text(find, 1, name, -1, SQLITE_STATIC);
    bool found = sqlite3_step(find) == SQLITE_ROW;
    sqlite3_finalize(find);
    return found;
}

bool SqliteStore::Configure() {
    // WAL with FULL sync: each commit is one append and one fsync of the log, and it
    // survives a killed process and a power cut alike.
    const char* setup = "PRAGMA journal_mode=WAL;"
                        "PRAGMA synchronous=FULL;"
                        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value);";
    if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
        lastError_ = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

int SqliteStore::PrepareUpsert() {
    const char* upsert = "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    int rc = sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr);
    if (rc != SQLITE_OK) lastError_ = sqlite3_errmsg(db_);
    return rc;
}

int SqliteStore::Load() {
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &all, nullptr);
    if (rc != SQLITE_OK) {
        lastError_ = sqlite3_errmsg(db_);
        return rc;
    }
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        if (!k) continue;
        std::string key(k, static_cast<size_t>(sqlite3_column_bytes(all, 0)));
        switch (sqlite3_column_type(all, 1)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(all, 1);
            if (v >= INT_MIN && v <= INT_MAX) memory_.values[key] = static_cast<int>(v);
            break;
        }
        case SQLITE_TEXT: {
            auto* t = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
            memory_.values[key] = std::string(t, static_cast<size_t>(sqlite3_column_bytes(all, 1)));
            break;
        }
        default:
            break; // hand-edited values of other types read as absent
        }
    }
    if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    sqlite3_finalize(all);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool SqliteStore::MoveAside() {
    std::string aside = path_ + ".corrupt-" + Timestamp();
    for (int n = 1; fs::exists(aside); ++n)
        aside = path_ + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        GiveUp(path_ + " is not a readable database and could not be moved aside (" + ec.message() +
               ")");
        return false;
    }
    for (const char* suffix : kCompanions) {
        std::error_code ignored;
        if (fs::exists(path_ + suffix, ignored))
            fs::rename(path_ + suffix, aside + suffix, ignored);
    }
    Report("the save file " + path_ + " is not a readable database; kept it as " + aside +
           " and started a fresh save file");
    return true;
}

void SqliteStore::GiveUp(const std::string& why) {
    Close();
    Report("cannot write the save file " + path_ + " (" + why +
           "); playing on in-memory values, progress will not be kept");
}

void SqliteStore::Close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

int SqliteStore::GetInt(const std::string& key, int fallback) {
    return memory_.GetInt(key, fallback);
}

std::string SqliteStore::GetString(const std::string& key, const std::string& fallback) {
    return memory_.GetString(key, fallback);
}

void SqliteStore::SetInt(const std::string& key, int value) {
    memory_.SetInt(key, value);
    Write(key, value);
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    memory_.SetString(key, value);
    Write(key, value);
}

void SqliteStore::Write(const std::string& key, const MemoryStore::Value& value) {
    if (!persistent()) return;
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (auto* i = std::get_if<int>(&value))
        sqlite3_bind_int64(upsert_, 2, *i);
    else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE)
        GiveUp(std::string("saving \"") + key + "\" failed: " + sqlite3_errmsg(db_));
}

std::unique_ptr<KeyValueStore> OpenSaveStore(const std::string& dataDir) {
    if (dataDir.empty()) {
        Report("no data folder (HOME is not set); playing on in-memory values, progress will "
               "not be kept");
        return std::make_unique<MemoryStore>();
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        Report("cannot create the data folder " + dataDir + " (" + ec.message() +
               "); playing on in-memory values, progress will not be kept");
        return std::make_unique<MemoryStore>();
    }
    return std::make_unique<SqliteStore>((fs::path(dataDir) / "save.db").string());
}

} // namespace ty
