#include "backends/sqlite/SqliteStore.h"
#include "tests/sqlite/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ty::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::SizeIs;
using ::testing::StartsWith;

// The lines a block wrote to standard error.
template <class F> std::vector<std::string> StderrLines(F&& body) {
    ::testing::internal::CaptureStderr();
    body();
    std::string text = ::testing::internal::GetCapturedStderr();
    std::vector<std::string> lines;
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
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    }
    ~RawDb() { sqlite3_close(db_); }
    // {typeof(value), value as text} of one key, or {"", ""} when absent.
    std::pair<std::string, std::string> Row(const std::string& key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT typeof(value), value FROM kv WHERE key = ?1", -1, &s,
                           nullptr);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::pair<std::string, std::string> out;
        if (sqlite3_step(s) == SQLITE_ROW) {
            out.first = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            out.second = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                                     static_cast<size_t>(sqlite3_column_bytes(s, 1)));
        }
        sqlite3_finalize(s);
        return out;
    }
    int Count() {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT count(*) FROM kv", -1, &s, nullptr);
        int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        return n;
    }

  private:
    sqlite3* db_ = nullptr;
};

class SqliteStoreTest : public ::testing::Test {
  protected:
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
        SqliteStore again(file);
        EXPECT_TRUE(again.HasKey("Last_Level"));
        EXPECT_EQ(again.GetInt("Last_Level"), 4);
        EXPECT_EQ(again.GetString("score"), "1250");
        EXPECT_EQ(again.GetInt("IsSoundOn"), 1);
        // A key holds one kind: the other getter gives its fallback.
        EXPECT_EQ(again.GetInt("score", -1), -1);
        EXPECT_EQ(again.GetString("Last_Level", "none"), "none");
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
    EXPECT_EQ(raw.Row("Last_Level"), std::make_pair(std::string("integer"), std::string("12")));
    EXPECT_EQ(raw.Row("score"), std::make_pair(std::string("text"), std::string("12")));
}

TEST_F(SqliteStoreTest, KeysAndValuesWithSqlCharactersAreStoredVerbatim) {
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
    EXPECT_EQ(raw.Count(), static_cast<int>(keys.size()));
    EXPECT_EQ(raw.Row("it's").second, "it's'; DELETE FROM kv; --");
}

TEST_F(SqliteStoreTest, ASetSurvivesTheProcessBeingKilledRightAfterIt) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SqliteStore store(file);
        store.SetInt("Last_Level", 7);
        store.SetString("score", "900");
        kill(getpid(), SIGKILL); // no destructor, no close, no checkpoint
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    SqliteStore store(file);
    EXPECT_EQ(store.GetInt("Last_Level"), 7);
    EXPECT_EQ(store.GetString("score"), "900");
}

struct CorruptCase {
    const char* name;
    void (*make)(const std::string& file);
};

void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

void Garbage(const std::string& file) {
    std::string bytes = "this is not a database\n";
    for (int i = 0; i < 4096; ++i)
        bytes.push_back(static_cast<char>(i * 37 % 256));
    WriteBytes(file, bytes);
}

void ForeignTable(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE kv(a, b); INSERT INTO kv VALUES(1, 2);", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

class CorruptFileTest : public SqliteStoreTest,
                        public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFileTest, IsKeptAsideAndAFreshStoreTakesOver) {
    GetParam().make(file);
    const std::string original = ReadBytes(file);

    auto lines = StderrLines([&] {
        SqliteStore store(file);
        EXPECT_TRUE(store.persistent());
        EXPECT_FALSE(store.HasKey("Last_Level"));
        store.SetInt("Last_Level", 3);
    });
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr("not a readable database"));

    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(dir.path))
        if (e.path().filename().string().starts_with("save.db.corrupt-")) aside.push_back(e.path());
    ASSERT_THAT(aside, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr(aside[0].string()));
    EXPECT_TRUE(ReadBytes(aside[0].string()) == original) << "the kept file changed";

    auto quiet = StderrLines([&] { EXPECT_EQ(SqliteStore(file).GetInt("Last_Level"), 3); });
    EXPECT_THAT(quiet, SizeIs(0));
}

INSTANTIATE_TEST_SUITE_P(Files, CorruptFileTest,
                         ::testing::Values(CorruptCase{"GarbageBytes", Garbage},
                                           CorruptCase{"ForeignKvTable", ForeignTable}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnwritableCase {
    const char* name;
    // Returns the data folder to open, or "" to skip with a reason in `why`.
    std::string (*make)(const TempFolder& dir, std::string& why);
};

void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

std::string UnderARegularFile(const TempFolder& dir, std::string&) {
    WriteBytes(dir / "plain-file", "x");
    return dir / "plain-file/tiltyard";
}

std::string ReadOnlyFolder(const TempFolder& dir, std::string& why) {
    if (geteuid() == 0) {
        why = "running as root: folder permissions do not stop writes";
        return {};
    }
    fs::create_directory(dir / "locked");
    chmod((dir / "locked").c_str(), 0500);
    return dir / "locked";
}

class UnwritableTest : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableTest, TheGameRunsOnInMemoryValuesAndSaysSoOnce) {
    TempFolder dir;
    std::string why;
    std::string data = GetParam().make(dir, why);
    if (data.empty()) GTEST_SKIP() << why;

    std::unique_ptr<KeyValueStore> store;
    auto lines = StderrLines([&] {
        store = OpenSaveStore(data);
        store->SetInt("Last_Level", 5);
        store->SetString("score", "40");
    });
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
    SqliteStore(file).SetInt("Last_Level", 9);
    chmod(file.c_str(), 0400);
    if (geteuid() == 0) GTEST_SKIP() << "running as root: file permissions do not stop writes";

    std::unique_ptr<SqliteStore> store;
    auto lines = StderrLines([&] { store = std::make_unique<SqliteStore>(file); });
    EXPECT_THAT(lines, SizeIs(1));
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->GetInt("Last_Level"), 9);
}

} // namespace
} // namespace ty::test
