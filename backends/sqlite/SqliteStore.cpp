/*
 * Keeps the game's progress in an SQLite file while serving it from memory. The constructor loads
 * the file into memory_; getters look just there, and setters change memory first and then go
 * through Write to the table. A file that is damaged or laid out differently is moved aside and
 * its readable values are carried into a new one. When saving is not possible, GiveUp closes the
 * database and play goes on in memory. OpenSaveStore picks the kind of store and takes the folder
 * lock before the database is opened.
 */
#include "backends/sqlite/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace ty {

namespace fs = std::filesystem;

namespace {

// Files SQLite keeps beside the database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// One line, whatever SQLite's own messages hold.
void Report(std::string line) {
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "tiltyard: %s\n", line.c_str());
}

std::string Timestamp(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The longer format in use gives 19 characters and a closing zero. A new format must fit into
    // the 32 bytes too, since strftime leaves the buffer undefined when it does not.
    char buf[32];
    std::strftime(buf, sizeof buf, format, &local);
    return buf;
}

// Doubles each single quote, as SQL does: don't becomes 'don''t'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// The value as SQL writes it, cut short for a message line.
std::string Literal(const MemoryStore::Value& value) {
    if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    return Quoted(std::get<std::string>(value));
}

// For message lines; KeepOdd writes the full literal to its file.
std::string Short(std::string text) {
    constexpr size_t kMax = 60;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return text;
}

// "123" (no sign other than '-', no leading zeros) as the int it spells.
std::optional<int> CanonicalInt(const std::string& s) {
    // A leading '-' is subtracted as 1, so "-12" has 2 digits. INT_MAX has 10 digits, so longer
    // text is refused at once, and v stays far inside a long long until the range test at the end.
    size_t digits = s.size() - (!s.empty() && s[0] == '-');
    if (digits == 0 || digits > 10) return std::nullopt;
    long long v = 0;
    for (size_t i = s.size() - digits; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
    }
    // Accepts just the spelling std::to_string would give, so "007" is refused while a single "0"
    // passes.
    if (digits > 1 && s[s.size() - digits] == '0') return std::nullopt;
    if (s[0] == '-') v = -v;
    if (v < INT_MIN || v > INT_MAX || s == "-0") return std::nullopt;
    return static_cast<int>(v);
}

// Values in memory only, with the title screen told so.
class UnsavedStore final : public MemoryStore {
  public:
    std::string Notice() const override { return "Progress is not being saved"; }
};

} // namespace

SqliteStore::SqliteStore(std::string path, SqliteStoreOptions options)
    : path_(std::move(path)), options_(options) {
    // Set before any attempt, because GiveUp leaves a notice that is already there alone.
    if (options_.readOnly) notice_ = "Another game is saving: progress not kept";
    using Clock = std::chrono::steady_clock;
    // A steady clock, so that setting the system time cannot stretch or cut the wait.
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(options_.lockedSeconds));
    for (;;) {
        Step step = options_.readOnly ? LoadOnly() : TryOpen();
        // With the old file out of the way, the second call creates a new one and writes carried_
        // into it. If that call ends in Busy, carried_ is still filled for the next round of the
        // loop.
        if (step == Step::MovedAside) step = TryOpen();
        if (step == Step::Done) return;
        if (step == Step::Busy && Clock::now() < deadline) {
            // Another program holds the file for a moment: wait it out rather than give up.
            Close();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        if (step == Step::Busy) {
            Close();
            memory_.values.clear();
            char seconds[16];
            std::snprintf(seconds, sizeof seconds, "%g", options_.lockedSeconds);
            lastError_ = "another program kept it locked for " + std::string(seconds) + " s";
        }
        GiveUp(lastError_);
        return;
    }
}

SqliteStore::~SqliteStore() { Close(); }

bool SqliteStore::Connect(int flags) {
    // SQLite usually returns a handle even when opening fails. It holds the error text and still
    // has to be closed, which is why it stays in db_ for Close; it is null when there was no
    // memory for it.
    int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // SQLite itself now waits up to a second for a lock before it reports busy. The constructor
    // looks at its deadline between attempts, so the whole wait can run somewhat past
    // lockedSeconds.
    sqlite3_busy_timeout(db_, 1000);
    return true;
}

SqliteStore::Step SqliteStore::TryOpen() {
    memory_.values.clear();
    if (!Connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) return Step::Failed;
    // Read everything before changing anything, so a file that is not ours moves aside as
    // it was.
    SaveFileVerdict verdict = InspectSaveFile(db_);
    using Kind = SaveFileVerdict::Kind;
    if (verdict.kind == Kind::Busy) return Step::Busy;
    if (verdict.kind == Kind::Failed) {
        lastError_ = verdict.what;
        return Step::Failed;
    }
    if (verdict.kind == Kind::Damaged || verdict.kind == Kind::Foreign) return Salvage(verdict);
    SavedRows rows;
    // A Fresh file has no kv table to query, so rows stays empty with its default result.
    if (verdict.kind == Kind::Ours) {
        rows = ReadSavedRows(db_, verdict.affinity);
        if (IsBusy(rows.result)) return Step::Busy;
        if (rows.result != SQLITE_OK)
            return Salvage({Kind::Damaged, "damaged: " + rows.error, verdict.affinity});
    }
    Load(rows);
    // A write-protected file does not make the read-write open fail; SQLite quietly opens it
    // read-only. Testing this after Load lets the session go on from the values just read.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        lastError_ = "the file is read-only";
        return Step::Failed;
    }
    if (!Configure()) return IsBusy(sqlite3_extended_errcode(db_)) ? Step::Busy : Step::Failed;
    for (const auto& [key, value] : carried_) {
        if (!memory_.HasKey(key)) memory_.values[key] = value;
        Write(key, value);
    }
    carried_.clear();
    // The rows leave the table when the copy in the sibling file succeeded. Otherwise they stay
    // where they are, and the next launch finds them again.
    if (KeepOdd(rows.odd, "the game cannot read")) DropOdd(rows.odd);
    // A Write above may have failed and called GiveUp, so success is known just here.
    return persistent() ? Step::Done : Step::Failed;
}

SqliteStore::Step SqliteStore::LoadOnly() {
    memory_.values.clear();
    std::error_code ec;
    // A read-only open does not create the file, so without this test a first launch would count
    // as a failure.
    if (!fs::exists(path_, ec)) return Step::Done; // nothing saved yet
    if (!Connect(SQLITE_OPEN_READONLY)) return Step::Failed;
    SaveFileVerdict verdict = InspectSaveFile(db_);
    using Kind = SaveFileVerdict::Kind;
    if (verdict.kind == Kind::Busy) return Step::Busy;
    if (verdict.kind == Kind::Failed) {
        lastError_ = verdict.what;
        return Step::Failed;
    }
    // Foreign and damaged files are read here too but stay in place, since another game may be
    // using them.
    if (verdict.kind != Kind::Fresh) {
        SavedRows rows = ReadSavedRows(db_, verdict.affinity);
        if (IsBusy(rows.result)) return Step::Busy;
        Load(rows); // whatever could be read, even of a damaged file
    }
    // Getters read from memory_, so the connection is not needed after loading.
    Close();
    return Step::Done;
}

// Gets the rows out while the file is still open, then closes and renames it. When the file has no
// kv table the query fails, rows stays empty, and the message says that nothing could be read.
SqliteStore::Step SqliteStore::Salvage(const SaveFileVerdict& verdict) {
    SavedRows rows = ReadSavedRows(db_, verdict.affinity);
    if (IsBusy(rows.result)) return Step::Busy;
    // Closing must not fold a -wal into the file being kept as it was.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
    const bool foreign = verdict.kind == SaveFileVerdict::Kind::Foreign;
    std::string aside = MoveAside(foreign ? "foreign" : "corrupt");
    if (aside.empty()) {
        Load(rows); // this session still plays on what could be read
        return Step::Failed;
    }
    const std::string found = foreign ? "is not laid out as a tiltyard save (" + verdict.what + ")"
                                      : "is " + verdict.what;
    const size_t n = rows.values.size();
    if (n == 0)
        Report("the save file " + path_ + " " + found +
               " and nothing in it could be read; kept it as " + aside +
               " and started a fresh save file");
    else
        Report("the save file " + path_ + " " + found + "; carried its " + std::to_string(n) +
               (n == 1 ? " readable value" : " readable values") +
               " into a fresh save file and kept the old one as " + aside);
    // Left for the next TryOpen, which writes them once the new table exists.
    carried_ = std::move(rows.values);
    return Step::MovedAside;
}

bool SqliteStore::Configure() {
    // WAL with FULL sync: each commit is one append and one fsync of the log, and it
    // survives a killed process and a power cut alike.
    const char* setup = "PRAGMA journal_mode=WAL;"
                        "PRAGMA synchronous=FULL;"
                        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value);";
    // sqlite3_exec runs the statements in order and stops at the first error. IF NOT EXISTS leaves
    // an accepted table as it is, including a declared type for value.
    if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
        lastError_ = sqlite3_errmsg(db_);
        return false;
    }
    const char* upsert = "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    // Prepared once and reused by each Write. ON CONFLICT(key) needs key to be the primary key, or
    // preparing fails; InspectSaveFile has refused tables without one.
    if (sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) != SQLITE_OK) {
        lastError_ = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

void SqliteStore::Load(const SavedRows& rows) {
    // Adds to memory_ without emptying it; TryOpen and LoadOnly do that when they begin.
    for (const auto& [key, value] : rows.values)
        memory_.values[key] = value;
}

bool SqliteStore::KeepOdd(const std::vector<OddValue>& odd, const std::string& why) {
    if (odd.empty()) return true;
    // A value already kept (one the game has not yet written over since the last launch) is
    // not written twice.
    const std::string before = ReadSetAside();
    std::ofstream out(setAsidePath(), std::ios::app);
    std::string list;
    for (const OddValue& v : odd) {
        // The timestamp is left out, so the search finds the same value from an earlier launch.
        // The newline at the end matters: without it an integer 12 would be found inside an older
        // entry for 123.
        const std::string entry = "\"" + v.key + "\" " + v.type + " " + v.literal + "\n";
        if (before.find(" " + entry) == std::string::npos)
            out << Timestamp("%Y-%m-%dT%H:%M:%S") << ' ' << entry;
        if (!list.empty()) list += ", ";
        // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "\"" + temporary.
        list += '"';
        list += Short(v.key);
        list += "\" ";
        list += Short(v.literal);
        list += " (";
        list += v.type;
        list += ')';
    }
    // Flushing hands the text to the system, so a full disk shows in the stream state read next.
    // That state is also false when the file could not be opened.
    out.flush();
    const bool kept = static_cast<bool>(out);
    const std::string where =
        kept ? "kept in " + setAsidePath() : "could not be copied to " + setAsidePath();
    Report("the save file " + path_ + " holds " + (odd.size() == 1 ? "a value " : "values ") + why +
           ": " + list + "; " + where);
    return kept;
}

std::string SqliteStore::ReadSetAside() const {
    // A file that does not exist yet reads as empty text, so each value then counts as new.
    std::ifstream in(setAsidePath(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text;
}

void SqliteStore::DropOdd(const std::vector<OddValue>& odd) {
    // Kept in the sibling file, they leave the table: the game reads them as absent anyway,
    // and the next launch need not report them again.
    sqlite3_stmt* drop = nullptr;
    sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &drop, nullptr);
    // One transaction for the whole list: with FULL sync each separate delete would otherwise wait
    // for the disk on its own.
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    for (const OddValue& v : odd) {
        sqlite3_bind_text(drop, 1, v.key.data(), static_cast<int>(v.key.size()), SQLITE_TRANSIENT);
        sqlite3_step(drop);
        sqlite3_reset(drop);
    }
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(drop);
}

void SqliteStore::SetAside(const std::string& key, const std::string& why) {
    auto it = memory_.values.find(key);
    // insert().second is false for a key already in setAside_, so a value is reported once,
    // however often the game asks, until Write takes the key out again.
    if (it == memory_.values.end() || !setAside_.insert(key).second) return;
    const bool isInt = std::holds_alternative<int>(it->second);
    if (!persistent()) {
        Report("the saved \"" + Short(key) + "\" " + Short(Literal(it->second)) + " " + why +
               "; playing on without it");
        return;
    }
    // It stays in the table until the game's next save of the key replaces it.
    KeepOdd({{key, isInt ? "integer" : "text", Literal(it->second)}}, "that " + why);
}

std::string SqliteStore::MoveAside(const char* label) {
    const std::string stem = path_ + "." + label + "-" + Timestamp("%Y%m%d-%H%M%S");
    // rename replaces an existing file without a word, so a free name is looked for first: the
    // stem, then stem-1, stem-2 and so on.
    std::string aside = stem;
    for (int n = 1; fs::exists(aside); ++n)
        aside = stem + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        lastError_ = "it is not a readable save and could not be moved aside: " + ec.message();
        return {};
    }
    // The log may hold commits that are not in the main file yet, so it has to travel along.
    // SQLite finds it by name, hence the suffix after the new name; left behind, it would sit
    // beside the new database at the old path.
    for (const char* suffix : kCompanions) {
        std::error_code ignored;
        if (fs::exists(path_ + suffix, ignored))
            fs::rename(path_ + suffix, aside + suffix, ignored);
    }
    return aside;
}

void SqliteStore::GiveUp(const std::string& why) {
    // Write builds its reason from the connection's error text before the call, because the
    // connection ends here.
    Close();
    if (notice_.empty()) notice_ = kNotSaving;
    Report("cannot write the save file " + path_ + " (" + why + "); " +
           (memory_.values.empty() ? "its saved progress was not loaded, so play starts afresh"
                                   : "play goes on from what was loaded") +
           ", in-memory only: progress will not be kept");
}

void SqliteStore::Close() {
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    // Both calls accept null, so Close can run again, as it does when the destructor follows
    // GiveUp.
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

int SqliteStore::GetInt(const std::string& key, int fallback) {
    auto it = memory_.values.find(key);
    if (it == memory_.values.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    // A value column declared as TEXT returns a saved 5 as "5", which counts as 5 here. Text such
    // as "005" or "abc" gives the fallback.
    return CanonicalInt(std::get<std::string>(it->second)).value_or(fallback);
}

std::string SqliteStore::GetString(const std::string& key, const std::string& fallback) {
    auto it = memory_.values.find(key);
    if (it == memory_.values.end()) return fallback;
    // The opposite case: a numeric column turns the text "12" into the integer 12, and this spells
    // it as "12" again.
    if (auto* i = std::get_if<int>(&it->second)) return std::to_string(*i);
    return std::get<std::string>(it->second);
}

void SqliteStore::SetInt(const std::string& key, int value) {
    // Memory first, so the game sees the new value even if writing it fails.
    memory_.SetInt(key, value);
    Write(key, value);
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    memory_.SetString(key, value);
    Write(key, value);
}

void SqliteStore::Write(const std::string& key, const MemoryStore::Value& value) {
    // The new value replaces the one set aside, so it can be reported in its turn. This comes
    // before the persistent() test so that it also holds when nothing is saved.
    setAside_.erase(key);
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
    // Lets go of the copies SQLITE_TRANSIENT made, which would otherwise stay until the next
    // Write.
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE)
        GiveUp(std::string("saving \"") + key + "\" failed: " + sqlite3_errmsg(db_));
}

// Each path returns a store, so the game can play on when the folder cannot be used.
std::unique_ptr<KeyValueStore> OpenSaveStore(const std::string& dataDir) {
    if (dataDir.empty()) {
        Report("no data folder (HOME is not set); playing on in-memory values, progress will "
               "not be kept");
        return std::make_unique<UnsavedStore>();
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir, ec)) {
        Report("cannot create the data folder " + dataDir + " (" +
               (ec ? ec.message() : std::string("a file is in the way")) +
               "); playing on in-memory values, progress will not be kept");
        return std::make_unique<UnsavedStore>();
    }
    const std::string file = (fs::path(dataDir) / "save.db").string();
    // Taken before the database is opened, so a second game learns in time that it must not write.
    // Unsupported is treated like a free folder and leads to the normal store.
    auto lock = std::make_unique<FolderLock>(dataDir);
    if (lock->state() == FolderLock::State::HeldByOther) {
        auto store = std::make_unique<SqliteStore>(file, SqliteStoreOptions{.readOnly = true});
        Report("another tiltyard is saving in " + dataDir +
               "; this one starts from the progress saved there and saves nothing");
        return store;
    }
    auto store = std::make_unique<SqliteStore>(file);
    // The lock has to outlive this function: its destructor closes the descriptor, and another
    // game could then start saving to the same file.
    store->HoldLock(std::move(lock));
    return store;
}

} // namespace ty
