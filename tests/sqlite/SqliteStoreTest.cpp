/*
 * Runs the SQLite save store against real files: values that must survive a restart or a kill,
 * databases of the wrong shape, places that cannot be written, and several games or programs on
 * one file. A typical test prepares save.db, opens a store inside StderrLines, and compares the
 * printed lines with what the store and the file then hold. RawDb and Exec use connections of
 * their own, so they work on the file itself and not on what a store remembers. The number of
 * lines matters as much as their text: a healthy open is silent, and trouble is told in one line.
 */
#include "backends/sqlite/SqliteStore.h"
#include "tests/sqlite/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace ty::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::SizeIs;
using ::testing::StartsWith;

// The lines a block wrote to standard error.
template <class F> std::vector<std::string> StderrLines(F&& body) {
    ::testing::internal::CaptureStderr();
    // GoogleTest allows one capture of standard error at a time, so calls to StderrLines must not
    // be nested.
    body();
    std::string text = ::testing::internal::GetCapturedStderr();
    std::vector<std::string> lines;
    // A last piece without a line break still counts as a line, and a final line break adds no
    // empty one: "a\nb" and "a\nb\n" both give two lines.
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// Reads save.db the way an outside tool would.
class RawDb {
  public:
    explicit RawDb(const std::string& file) {
        // Opened without the create flag, so looking for a missing save.db does not make one.
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    }
    ~RawDb() { sqlite3_close(db_); }
    // {typeof(value), value as text} of one key, or {"", ""} when absent.
    std::pair<std::string, std::string> Row(const std::string& key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT typeof(value), value FROM kv WHERE key = ?1", -1, &s,
                           nullptr);
        // The length is passed along so that a key with a NUL byte inside is matched in full.
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::pair<std::string, std::string> out;
        if (sqlite3_step(s) == SQLITE_ROW) {
            out.first = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            // Built from a byte count, as a value may hold NUL bytes that would end a plain C
            // string early.
            out.second = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                                     static_cast<size_t>(sqlite3_column_bytes(s, 1)));
        }
        sqlite3_finalize(s);
        return out;
    }
    int Count() {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT count(*) FROM kv", -1, &s, nullptr);
        // A failed query gives -1, which cannot be mistaken for an empty table.
        int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        return n;
    }

  private:
    sqlite3* db_ = nullptr;
};

class SqliteStoreTest : public ::testing::Test {
  protected:
    // Must stay above file, whose initialiser uses it: members are initialised in the order they
    // are declared.
    TempFolder dir;
    std::string file = dir / "save.db";
};

TEST_F(SqliteStoreTest, ValuesReadBackInTheSameRunAndTheNext) {
    auto lines = StderrLines([&] {
        {
            SqliteStore store(file);
            EXPECT_TRUE(store.persistent());
            EXPECT_FALSE(store.HasKey("Last_Level"));
            EXPECT_EQ(store.GetInt("Last_Level", 1), 1);
            store.SetInt("Last_Level", 4);
            store.SetString("score", "1250");
            store.SetInt("IsSoundOn", 0);
            store.SetInt("IsSoundOn", 1); // overwrites
            EXPECT_EQ(store.GetInt("Last_Level"), 4);
        }
        // The first store was closed at the end of the block above, so these values come from
        // disk.
        SqliteStore again(file);
        EXPECT_TRUE(again.HasKey("Last_Level"));
        EXPECT_EQ(again.GetInt("Last_Level"), 4);
        EXPECT_EQ(again.GetString("score"), "1250");
        EXPECT_EQ(again.GetInt("IsSoundOn"), 1);
        // A text of digits reads as its integer and an integer as its text (a hand-made
        // table's declared type turns one into the other); other texts read as the fallback.
        EXPECT_EQ(again.GetInt("score", -1), 1250);
        EXPECT_EQ(again.GetString("Last_Level", "none"), "4");
        again.SetString("name", "12 knights");
        // The text starts with digits but is not a number as a whole, so the fallback is returned
        // and not 12.
        EXPECT_EQ(again.GetInt("name", -1), -1);
    });
    EXPECT_THAT(lines, SizeIs(0)) << "a healthy store says nothing";
}

TEST_F(SqliteStoreTest, IntegersAreStoredAsIntegerAndTextsAsText) {
    {
        SqliteStore store(file);
        store.SetInt("Last_Level", 12);
        store.SetString("score", "12");
    }
    RawDb raw(file);
    // Both values read as "12" when taken as text; the type is what tells the integer from the
    // string.
    EXPECT_EQ(raw.Row("Last_Level"), std::make_pair(std::string("integer"), std::string("12")));
    EXPECT_EQ(raw.Row("score"), std::make_pair(std::string("text"), std::string("12")));
}

TEST_F(SqliteStoreTest, KeysAndValuesWithSqlCharactersAreStoredVerbatim) {
    // The list includes an empty key and one with a NUL byte inside. The latter is given its
    // length of 10, since a plain literal would end at the NUL.
    const std::vector<std::string> keys = {
        "it's",         "\"quoted\"", "x'); DROP TABLE kv; --",
        "%_?1:name",    "",           std::string("nul\0inside", 10),
        "h\xc3\xa9llo",
    };
    {
        SqliteStore store(file);
        for (const auto& k : keys)
            store.SetString(k, k + "'; DELETE FROM kv; --");
    }
    SqliteStore again(file);
    for (const auto& k : keys)
        EXPECT_EQ(again.GetString(k), k + "'; DELETE FROM kv; --") << k;
    RawDb raw(file);
    // One row for each key shows that no two keys were merged and that the DELETE inside the
    // values never ran as SQL.
    EXPECT_EQ(raw.Count(), static_cast<int>(keys.size()));
    EXPECT_EQ(raw.Row("it's").second, "it's'; DELETE FROM kv; --");
}

TEST_F(SqliteStoreTest, ASetSurvivesTheProcessBeingKilledRightAfterIt) {
    // The writing is done in a child process, so that it can be killed while the parent lives on
    // to read the file.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SqliteStore store(file);
        store.SetInt("Last_Level", 7);
        store.SetString("score", "900");
        kill(getpid(), SIGKILL); // no destructor, no close, no checkpoint
        // Keeps the child from running on into the parent's half of the test, should the signal
        // not end it first.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Rules out a child that ended in some other way, for then the reads below would not show what
    // a kill leaves behind.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    SqliteStore store(file);
    EXPECT_EQ(store.GetInt("Last_Level"), 7);
    EXPECT_EQ(store.GetString("score"), "900");
}

// Runs `sql` on `file` as an outside tool would.
void Exec(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    char* error = nullptr;
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(error, nullptr) << error;
    // The message is allocated by SQLite and has to be released with its own function, which does
    // nothing for a null pointer.
    sqlite3_free(error);
    sqlite3_close(db);
}

// The progress every hostile file below holds in a readable form.
constexpr const char* kProgress = "INSERT INTO kv VALUES('Last_Level', 6), ('score', '1120');";
// The value column has no declared type, so SQLite keeps integers as integers and texts as texts.
const std::string kOurs = "CREATE TABLE kv(key TEXT PRIMARY KEY, value);";

void Garbage(const std::string& file) {
    std::string bytes = "this is not a database\n";
    // 37 is odd, so every 256 steps give each byte value once. The bytes are the same on every
    // run.
    for (int i = 0; i < 4096; ++i)
        bytes.push_back(static_cast<char>(i * 37 % 256));
    WriteBytes(file, bytes);
}

// The sqlite3 shell still lists every row: only the key's index page is garbage.
void DamagedIndexPage(const std::string& file) {
    // The page size has to be set before the table is created, and the byte offsets below rely on
    // it being 4096.
    Exec(file, "PRAGMA page_size=4096;" + kOurs + kProgress);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &st,
                       nullptr);
    // The index is the one SQLite makes by itself for the TEXT primary key; rootpage is the number
    // of its first page.
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const long page = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::string bytes = ReadBytes(file);
    // SQLite counts pages from 1, so page 3, for example, covers bytes 8192 to 12287.
    for (long i = (page - 1) * 4096; i < page * 4096; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>(0xA5 ^ i);
    WriteBytes(file, bytes);
}

// Describes one file that the store must not use as it stands, together with what it has to report
// and rescue. A case is built either by make or by sql, and the test tells them apart by a null
// pointer or an empty string.
struct HostileCase {
    // Also becomes part of the test's name, so it must be unique in the suite and hold just
    // letters, digits or underscores.
    const char* name;
    std::string sql; // builds the file; empty when `make` does
    void (*make)(const std::string& file);
    const char* found; // what the line says was found
    // In the cases below, "corrupt" goes with files that are broken as databases and "foreign"
    // with sound databases whose kv has another shape or a trigger.
    const char* asidePrefix;
    bool progressCarried; // Last_Level 6 and score 1120 read back from the fresh file
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileFileTest : public SqliteStoreTest,
                        public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFileTest, IsKeptAsideWithItsReadableRowsCarriedIntoAFreshStore) {
    const HostileCase& c = GetParam();
    if (c.make) c.make(file);
    if (!c.sql.empty()) Exec(file, c.sql);
    // Taken before the store opens the file, as the copy kept aside must match it byte for byte.
    const std::string original = ReadBytes(file);

    auto lines = StderrLines([&] {
        SqliteStore store(file);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.HasKey("Last_Level"), c.progressCarried);
        store.SetInt("IsSoundOn", 0); // the fresh file takes writes: no trigger swallows them
    });
    // Moving the file away and carrying its rows over are told in one line, not two.
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr(c.found));
    EXPECT_THAT(lines[0], HasSubstr(c.progressCarried ? "carried its 2 readable values"
                                                      : "nothing in it could be read"));

    std::vector<fs::path> aside;
    // The test knows just the start of the new name, so it searches the folder. Exactly one match
    // is expected.
    for (const auto& e : fs::directory_iterator(dir.path))
        if (e.path().filename().string().starts_with(c.asidePrefix)) aside.push_back(e.path());
    ASSERT_THAT(aside, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr(aside[0].string()));
    // Comparing inside EXPECT_TRUE keeps the raw bytes of both files out of a failure message.
    EXPECT_TRUE(ReadBytes(aside[0].string()) == original) << "the kept file changed";

    // The second open must be silent: the fresh file has the right shape and is not set aside
    // again.
    auto quiet = StderrLines([&] {
        SqliteStore again(file);
        EXPECT_EQ(again.GetInt("IsSoundOn", -1), 0);
        if (c.progressCarried) {
            EXPECT_EQ(again.GetInt("Last_Level"), 6);
            EXPECT_EQ(again.GetString("score"), "1120");
        }
    });
    EXPECT_THAT(quiet, SizeIs(0));
    EXPECT_EQ(RawDb(file).Row("IsSoundOn"), (std::pair<std::string, std::string>{"integer", "0"}));
}

// Progress is carried over where the rows can still be read as a key and a value, even through a
// view or past a damaged index. Plain garbage and a kv with the columns a and b offer nothing to
// carry.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileFileTest,
    ::testing::Values(
        HostileCase{"GarbageBytes", "", Garbage, "is not a database", "save.db.corrupt-", false},
        HostileCase{"ForeignKvTable", "CREATE TABLE kv(a, b); INSERT INTO kv VALUES(1, 2);",
                    nullptr, "other columns", "save.db.foreign-", false},
        HostileCase{"DamagedIndexPage", "", DamagedIndexPage, "is damaged", "save.db.corrupt-",
                    true},
        HostileCase{
            "TriggerDroppingSaves",
            kOurs + kProgress +
                "CREATE TRIGGER drop_saves BEFORE INSERT ON kv BEGIN SELECT RAISE(IGNORE); END;",
            nullptr, "a trigger (drop_saves)", "save.db.foreign-", true},
        HostileCase{"TriggerDeletingSaves",
                    kOurs + kProgress +
                        "CREATE TRIGGER wipe AFTER UPDATE ON kv BEGIN DELETE FROM kv; END;",
                    nullptr, "a trigger (wipe)", "save.db.foreign-", true},
        HostileCase{"KvWithoutItsKey", std::string("CREATE TABLE kv(key TEXT, value);") + kProgress,
                    nullptr, "kv has no primary key", "save.db.foreign-", true},
        HostileCase{"KvAsAView",
                    "CREATE TABLE t(key TEXT, value); INSERT INTO t VALUES('Last_Level', 6), "
                    "('score', '1120'); CREATE VIEW kv AS SELECT key, value FROM t;",
                    nullptr, "kv is a view", "save.db.foreign-", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A hand-made kv may declare a type for its values; what the game writes still reads back.
class DeclaredTypeTest : public SqliteStoreTest,
                         public ::testing::WithParamInterface<const char*> {};

// The declared type sets the column's affinity, by which SQLite may convert a value as it is
// stored. The store has to undo that for the caller, whichever type was declared.
TEST_P(DeclaredTypeTest, ReadsBackWhatTheGameWrote) {
    Exec(file, std::string("CREATE TABLE kv(key TEXT PRIMARY KEY, value ") + GetParam() + ");");
    auto lines = StderrLines([&] {
        for (int launch = 0; launch < 2; ++launch) {
            SqliteStore store(file);
            EXPECT_TRUE(store.persistent());
            // The first launch finds no value, takes the fallback 1 and stores 2; the second reads
            // 2 and stores 3.
            store.SetInt("Last_Level", store.GetInt("Last_Level", 1) + 1);
            store.SetInt("IsSoundOn", 0);
            // A numeric column can turn "1.5E+20" into a floating-point number, yet GetString must
            // return the same characters that were set.
            store.SetString("score", launch == 0 ? "1290" : "1.5E+20");
            // Too large for a 32-bit integer, and to be returned digit for digit even from a REAL
            // column.
            store.SetString("big", "123456789012");
        }
        SqliteStore store(file);
        EXPECT_EQ(store.GetInt("Last_Level"), 3);
        EXPECT_EQ(store.GetInt("IsSoundOn", 1), 0);
        EXPECT_EQ(store.GetString("score"), "1.5E+20");
        EXPECT_EQ(store.GetString("big"), "123456789012");
    });
    EXPECT_THAT(lines, SizeIs(0));
}

INSTANTIATE_TEST_SUITE_P(Affinities, DeclaredTypeTest,
                         ::testing::Values("TEXT", "INTEGER", "REAL", "NUMERIC", "BLOB",
                                           "VARCHAR(20)"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // Cuts "VARCHAR(20)" down to "VARCHAR", as parentheses are not
                             // allowed in a test name. For the other types nothing is found and
                             // the whole name stays.
                             return name.substr(0, name.find('('));
                         });

TEST_F(SqliteStoreTest, ValuesOfNoKindTheGameReadsAreCopiedAsideBeforeBeingWrittenOver) {
    // A blob, a fraction, a NULL and 1099511627776, which is 2 to the power of 40 and too large
    // for a 32-bit int, cannot be used by the game. IsVibrationOn is the one good value and must
    // be left alone.
    Exec(file, kOurs + "INSERT INTO kv VALUES('Last_Level', x'0102'), ('score', 12.5), "
                       "('IsSoundOn', NULL), ('IsMusicOn', 1099511627776), ('IsVibrationOn', 1);");
    auto lines = StderrLines([&] {
        SqliteStore store(file);
        for (const char* key : {"Last_Level", "score", "IsSoundOn", "IsMusicOn"})
            EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_EQ(store.GetInt("IsVibrationOn"), 1);
        store.SetInt("Last_Level", 1);
    });
    // Four values were set aside, but they share one line.
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr("\"Last_Level\" X'0102' (blob)"));
    EXPECT_THAT(lines[0], HasSubstr(dir / "save.db.set-aside"));
    const std::string kept = ReadBytes(dir / "save.db.set-aside");
    for (const char* line : {"\"Last_Level\" blob X'0102'", "\"score\" real 12.5",
                             "\"IsSoundOn\" null NULL", "\"IsMusicOn\" integer 1099511627776"})
        EXPECT_THAT(kept, HasSubstr(line));
    EXPECT_THAT(kept, Not(HasSubstr("IsVibrationOn")));
    // Four of the five rows were taken out, which leaves IsVibrationOn, and SetInt then added
    // Last_Level again.
    EXPECT_EQ(RawDb(file).Count(), 2) << "the kept values left the table";

    // The game's own verdict on a value it cannot use goes the same way, once.
    lines = StderrLines([&] {
        Exec(file, "INSERT INTO kv VALUES('name', 'NaN');");
        SqliteStore store(file);
        store.SetAside("name", "is not an amount of money");
        store.SetAside("name", "is not an amount of money");
    });
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr("\"name\" 'NaN' (text)"));
    EXPECT_THAT(ReadBytes(dir / "save.db.set-aside"), HasSubstr("\"name\" text 'NaN'"));
}

// One way to get a data folder that cannot be written. The function prepares it inside the given
// temporary folder.
struct UnwritableCase {
    const char* name;
    // Returns the data folder to open, or "" to skip with a reason in `why`.
    std::string (*make)(const TempFolder& dir, std::string& why);
};

void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

std::string UnderARegularFile(const TempFolder& dir, std::string&) {
    // A regular file stands where a folder would have to be, so nothing can be created below it,
    // not even by root.
    WriteBytes(dir / "plain-file", "x");
    return dir / "plain-file/tiltyard";
}

std::string ReadOnlyFolder(const TempFolder& dir, std::string& why) {
    if (geteuid() == 0) {
        why = "running as root: folder permissions do not stop writes";
        return {};
    }
    fs::create_directory(dir / "locked");
    // Mode 0500 lets the owner list and enter the folder but not create files in it.
    chmod((dir / "locked").c_str(), 0500);
    return dir / "locked";
}

class UnwritableTest : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableTest, TheGameRunsOnInMemoryValuesAndSaysSoOnce) {
    TempFolder dir;
    std::string why;
    std::string data = GetParam().make(dir, why);
    if (data.empty()) GTEST_SKIP() << why;

    // Declared outside the block so that the store outlives the capture and its values can be read
    // afterwards.
    std::unique_ptr<KeyValueStore> store;
    auto lines = StderrLines([&] {
        store = OpenSaveStore(data);
        store->SetInt("Last_Level", 5);
        store->SetString("score", "40");
    });
    // The two writes add no lines of their own to the one printed for the failed open.
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], StartsWith("tiltyard: "));
    EXPECT_THAT(lines[0], HasSubstr("in-memory"));
    EXPECT_EQ(store->GetInt("Last_Level"), 5);
    EXPECT_EQ(store->GetString("score"), "40");
    EXPECT_FALSE(fs::exists(data + "/save.db"));
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableTest,
                         ::testing::Values(UnwritableCase{"UnderARegularFile", UnderARegularFile},
                                           UnwritableCase{"ReadOnlyFolder", ReadOnlyFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, AReadOnlyFileStillShowsWhatWasSaved) {
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // its permissions change.
    SqliteStore(file).SetInt("Last_Level", 9);
    chmod(file.c_str(), 0400);
    if (geteuid() == 0) GTEST_SKIP() << "running as root: file permissions do not stop writes";

    std::unique_ptr<SqliteStore> store;
    auto lines = StderrLines([&] { store = std::make_unique<SqliteStore>(file); });
    EXPECT_THAT(lines, SizeIs(1));
    // The store cannot save, but it must still hand out the value that was saved before.
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->GetInt("Last_Level"), 9);
}

TEST_F(SqliteStoreTest, ASecondGameOnTheFolderStartsFromTheSaveAndWritesNothing) {
    std::unique_ptr<KeyValueStore> first, second;
    auto lines = StderrLines([&] {
        first = OpenSaveStore(dir.path);
        first->SetInt("Last_Level", 10);
        // Opened while the first store is still alive, which is what makes this one the second
        // game.
        second = OpenSaveStore(dir.path);
        second->SetInt("Last_Level", 6);
        second->SetString("score", "1120");
    });
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr("another tiltyard is saving in " + dir.path));
    EXPECT_EQ(first->Notice(), "");
    EXPECT_THAT(second->Notice(), HasSubstr("Another game is saving"));
    first->SetInt("Last_Level", 11);
    // The first game's later write reaches the file, and the 6 set by the second game has not
    // replaced it.
    EXPECT_EQ(RawDb(file).Row("Last_Level").second, "11");
    // RawDb gives an empty text for a missing row, so the second game's score never got to the
    // file.
    EXPECT_EQ(RawDb(file).Row("score").second, "");

    // The lock goes with the first game; the next one saves again.
    first.reset();
    second.reset();
    auto quiet = StderrLines([&] {
        auto third = OpenSaveStore(dir.path);
        EXPECT_EQ(third->GetInt("Last_Level"), 11);
        EXPECT_EQ(third->Notice(), "");
    });
    EXPECT_THAT(quiet, SizeIs(0));
}

// Games started together on a fresh folder: one saves, the others say they do not; none
// gives up on a busy file.
TEST_F(SqliteStoreTest, GamesStartedTogetherNeverLoseTheSaveToABusyFile) {
    constexpr int kGames = 8;
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kGames; ++i) {
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // The child just writes, so it drops its copy of the reading end.
            close(out[0]);
            dup2(out[1], 2); // the store's lines go to the test
            auto store = OpenSaveStore(dir.path);
            store->SetInt("Last_Level", 2);
            // Leaves without running destructors, so a child does not clean up objects such as dir
            // that the parent still needs.
            _exit(0);
        }
        children.push_back(child);
    }
    // The loop below ends when every writing end is closed, and the parent's own copy would keep
    // it waiting forever.
    close(out[1]);
    std::string said;
    char buf[512];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        said.append(buf, static_cast<size_t>(n));
    close(out[0]);
    // The children are waited for after the pipe has been read to its end. The other way round, a
    // child blocked on a full pipe would never exit.
    for (pid_t child : children)
        waitpid(child, nullptr, 0);
    EXPECT_THAT(said, Not(HasSubstr("cannot write")));
    EXPECT_THAT(said, Not(HasSubstr("locked")));
    // Every game sets the same value, so the result does not depend on which one got to save.
    EXPECT_EQ(RawDb(file).Row("Last_Level").second, "2");
}

// Another program holds the file: the store waits, then says what was not loaded.
TEST_F(SqliteStoreTest, AFileLockedByAnotherProgramIsWaitedForThenReportedAsNotLoaded) {
    SqliteStore(file).SetInt("Last_Level", 9);
    sqlite3* holder = nullptr;
    sqlite3_open(file.c_str(), &holder);
    // The open transaction keeps the file locked until holder is closed. The update writes the old
    // value back, so Last_Level stays 9 whether or not it is committed.
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE kv SET value = value WHERE key = 'Last_Level';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::unique_ptr<SqliteStore> store;
    auto lines = StderrLines([&] {
        // The option shortens the wait to 0.3 s; the holder keeps its lock for longer than that,
        // so this open has to fail.
        store = std::make_unique<SqliteStore>(file, SqliteStoreOptions{.lockedSeconds = 0.3});
    });
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr("locked"));
    EXPECT_THAT(lines[0], HasSubstr("its saved progress was not loaded"));
    EXPECT_FALSE(store->persistent());
    EXPECT_THAT(store->Notice(), HasSubstr("not being saved"));

    // Released within the wait: the store opens as if nothing had happened.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Closing the connection rolls back the unfinished transaction and frees the file.
        sqlite3_close(holder);
    });
    auto quiet = StderrLines([&] {
        // Uses the default options, so this wait has to last longer than the 300 ms before the
        // release.
        SqliteStore waited(file);
        EXPECT_TRUE(waited.persistent());
        EXPECT_EQ(waited.GetInt("Last_Level"), 9);
    });
    // The thread uses holder by reference and must be finished before the test returns; destroying
    // a thread that was not joined would end the program.
    release.join();
    EXPECT_THAT(quiet, SizeIs(0));
}

} // namespace
} // namespace ty::test
