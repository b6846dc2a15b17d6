// End-to-end runs of the real game binary: what a player would see, stored and reported.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <unistd.h>

#include "backends/sqlite/FolderLock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Runs the built game through a shell, with a new temporary folder for each test, and checks its
// exit status, its two output streams and the files it leaves. Game waits for the process to end,
// so the helpers that read the save, the events and the logs see finished files. Tests that need a
// prepared save write it with MakeSave before the run, and the parameterized cases play one won
// level on each such save. The last part reads the rendered audio back as a WAV file and measures
// how loud it is.
struct GameRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Declared ahead because Game reads the error file with it.
std::string ReadFile(const fs::path& p);

// Runs the game binary with `args` (paths here never hold spaces or quotes).
GameRun Game(const std::string& args) {
    char errFile[] = "/tmp/tiltyard-e2e-stderr-XXXXXX";
    // mkstemp creates the file and fills in the X's in place. Only the name is needed, since the
    // shell's redirect opens the file again, so the descriptor is closed at once.
    close(mkstemp(errFile));
    std::string cmd = std::string(TY_BINARY_DIR) + "/tiltyard --headless " + args + " 2>" + errFile;
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    // Reading until the pipe closes comes before pclose: a game with more output than the pipe
    // holds would otherwise block on writing. Standard error goes to a file, so it cannot fill up
    // unread meanwhile.
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        r.out.append(buf.data(), n);
    int st = pclose(p);
    // The exit code has a meaning only after a normal exit; any other end gives -1.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    // Read after pclose, when the process has written all it will write.
    r.err = ReadFile(errFile);
    fs::remove(errFile);
    return r;
}

// A final newline adds no empty entry: "a\nb\n" gives two lines, so the size is the number of
// lines printed. Blank lines in between are kept.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// Gives the bytes as they are, so it serves for the database and the audio too. A file that cannot
// be opened gives an empty string, which is why some tests also check that a text is not empty or
// has a minimum size.
std::string ReadFile(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// What save.db holds under `key`, as text; empty when absent.
std::string Stored(const fs::path& dir, const std::string& key) {
    sqlite3* db = nullptr;
    std::string value;
    // Read-only, so that looking neither creates a missing save nor changes the one under test. If
    // the open fails, the result is empty, just as for an absent key.
    if (sqlite3_open_v2((dir / "save.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "select value from kv where key = ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // SQLite turns the value into text here, so an integer 4 and a text '4' both compare equal
        // to "4".
        if (sqlite3_step(st) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // The statement has to go before the connection, because sqlite3_close refuses to close
        // while one is still open.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

// Each line is parsed as a JSON value of its own, in file order. A malformed line makes parse
// throw, which fails the calling test.
std::vector<nlohmann::json> Events(const fs::path& dir) {
    std::vector<nlohmann::json> out;
    for (const std::string& l : Lines(ReadFile(dir / "events.jsonl")))
        if (!l.empty()) out.push_back(nlohmann::json::parse(l));
    return out;
}

class HeadlessGameTest : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        char tmpl[] = "/tmp/tiltyard-e2e-XXXXXX";
        // mkdtemp replaces the X's in tmpl and returns that same buffer; the path copies it before
        // the array goes out of scope.
        dir = mkdtemp(tmpl);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Data() const { return "--data-dir " + dir.string(); }
};

TEST_F(HeadlessGameTest, ThreeWonLevelsInARow) {
    GameRun r = Game("--seed 3 --autoplay win --levels 3 " + Data());
    ASSERT_EQ(r.status, 0) << r.out;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    for (int i = 0; i < 3; ++i)
        EXPECT_THAT(lines[i], HasSubstr("level " + std::to_string(i + 1) + ": won"));
    EXPECT_EQ(Stored(dir, "Last_Level"), "4");
    // The line ends in its total, so the text after the last space is the number. It is compared
    // with the stored score as text, so both must be written the same way.
    std::string total = lines.back().substr(lines.back().rfind(' ') + 1);
    EXPECT_EQ(Stored(dir, "score"), total);

    std::vector<int> started;
    int finished = 0;
    for (const auto& e : Events(dir)) {
        if (e["event"] == "level_started") started.push_back(e["level"].get<int>());
        if (e["event"] == "level_finished") ++finished;
    }
    // The events carry the level moved on to, not the one just won: wins on 1, 2 and 3 give 2, 3
    // and 4.
    EXPECT_THAT(started, ::testing::ElementsAre(2, 3, 4));
    // Per won level: scene start, tap to start, won panel, and the claim's two.
    EXPECT_EQ(finished, 3 * 5);
}

TEST_F(HeadlessGameTest, LostDuelIsRetriedOnTheSameLevel) {
    GameRun r = Game("--seed 5 --autoplay lose --levels 2 " + Data());
    ASSERT_EQ(r.status, 0) << r.out;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_THAT(lines[0], HasSubstr("level 1: lost"));
    EXPECT_THAT(lines[1], HasSubstr("level 1: lost"));
    // Empty means the key was never written: a loss must not store a level, not even the current
    // one.
    EXPECT_EQ(Stored(dir, "Last_Level"), "");
    for (const auto& e : Events(dir))
        EXPECT_NE(e["event"], "level_started");
}

TEST_F(HeadlessGameTest, AShieldCarriedToTheEndLeadsToASecondDuel) {
    bool seen = false;
    // Whether a shield lasts to the end depends on the seed, so seeds are tried until one log
    // shows it. The check after the loop fails when none does; without it the test could pass
    // having checked nothing.
    for (int seed = 1; seed <= 12 && !seen; ++seed) {
        fs::path log = dir / ("log" + std::to_string(seed) + ".txt");
        GameRun r = Game("--seed " + std::to_string(seed) + " --autoplay lose --levels 1 --log " +
                         log.string() + " " + Data());
        ASSERT_EQ(r.status, 0);
        std::string text = ReadFile(log);
        if (text.find("Player Has his Shield On , if Hit can go another round") ==
            std::string::npos)
            continue;
        seen = true;
        EXPECT_THAT(text, HasSubstr("other SecondBattle"));
        EXPECT_THAT(r.out, HasSubstr("lost"));
    }
    EXPECT_TRUE(seen) << "no seed from 1 to 12 carried a shield to the end";
}

TEST_F(HeadlessGameTest, SettingsSwitchesSurviveARelaunch) {
    fs::path script = dir / "input.txt";
    std::ofstream(script) << "# open the settings, switch sound and vibration off, close\n"
                             "1.0 press ShowSettingsMenu\n1.5 press SoundSettingClicked\n"
                             "2.0 press VibrationSettingClicked\n2.5 press HideSettingsPanel\n";
    // The last press is due at 2.5 s, so a run of 4 s has time to handle all four.
    ASSERT_EQ(Game("--seed 1 --seconds 4 --input " + script.string() + " " + Data()).status, 0);
    EXPECT_EQ(Stored(dir, "IsSoundOn"), "0");
    EXPECT_EQ(Stored(dir, "IsVibrationOn"), "0");
    // The script never touches the music switch, so it must keep its value while its two
    // neighbours change.
    EXPECT_EQ(Stored(dir, "IsMusicOn"), "1");
    // No input this time: a launch that wrote its defaults over the save would turn the zeros back
    // into ones.
    ASSERT_EQ(Game("--seed 2 --seconds 2 " + Data()).status, 0);
    EXPECT_EQ(Stored(dir, "IsSoundOn"), "0");
    EXPECT_EQ(Stored(dir, "IsVibrationOn"), "0");
}

TEST_F(HeadlessGameTest, OneSeedGivesIdenticalLogsAndEvents) {
    std::string logs[2], events[2];
    for (int i = 0; i < 2; ++i) {
        // Each run has a folder of its own, so the second does not start from the progress the
        // first one saved.
        fs::path d = dir / std::to_string(i);
        fs::create_directories(d);
        fs::path log = d / "log.txt";
        ASSERT_EQ(Game("--seed 7 --autoplay win --levels 1 --log " + log.string() + " --data-dir " +
                       d.string())
                      .status,
                  0);
        logs[i] = ReadFile(log);
        events[i] = ReadFile(d / "events.jsonl");
    }
    // Two missing or nearly empty logs would also be equal, so the comparison counts only with a
    // log of some size.
    EXPECT_GT(logs[0].size(), 1000u);
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_EQ(events[0], events[1]);
}

TEST_F(HeadlessGameTest, BadFlagsAndInputLinesExitTwoAndWriteNothing) {
    fs::path script = dir / "bad.txt";
    // The first line is valid and the second has a word where the time belongs, so one bad line
    // must be enough to refuse the whole script.
    std::ofstream(script) << "1.0 press TapToStartClicked\nsoon tap 10 10\n";
    fs::path unknown = dir / "unknown.txt";
    // Here the syntax is right but nothing has the name to press, and the name carries an escape
    // character.
    std::ofstream(unknown) << "1.0 press TapToStartClicked\n2.0 press Nowhere\x1b[2J\n";
    fs::path log = dir / "kept.log";
    const std::string keptLog = "a log from before\n";
    // The test never creates this folder, so its absence after a run shows that the game refused
    // before it made its data folder.
    const std::string d = (dir / "data").string();
    // The shell strips the quotes from '', so the game gets an empty argument. /dev/zero never
    // ends, so a reader that waits for the end of the input would hang there.
    const std::vector<std::string> cases = {
        "--levels zero", "--autoplay maybe", "--bogus", "--input " + script.string(),
        "--input " + unknown.string(), "--input " + dir.string(), "--input ''", "--input /dev/zero",
        "--data-dir ''", "--log ''", "--seed -1",
        // A bad later flag must not have emptied the log named before it.
        "--log " + log.string() + " --ui-trace " + (dir / "no/such/trace.jsonl").string(),
        "--screenshot " + (dir / "missing/shot.png").string() + " --at 1",
        "--screenshot " + dir.string() + " --at 1", "--framing-trace ''",
        "--framing-trace " + (dir / "no/such/framing.jsonl").string()};
    for (const std::string& args : cases) {
        // Written anew for each case, so a log emptied by one case cannot affect the next.
        std::ofstream(log) << keptLog;
        EXPECT_EQ(Game(args + " --data-dir " + d).status, 2) << args;
        EXPECT_FALSE(fs::exists(d)) << args;
        EXPECT_EQ(ReadFile(log), keptLog) << args;
    }
}

// An output flag naming one of the game's own files would destroy the player's progress.
TEST_F(HeadlessGameTest, OutputsNamingTheSaveOrTheEventsAreRefused) {
    // A real run comes first, so there is progress to lose; its bytes are the reference for each
    // case below.
    ASSERT_EQ(Game("--seed 3 --autoplay win --levels 1 " + Data()).status, 0);
    const std::string saved = ReadFile(dir / "save.db"), events = ReadFile(dir / "events.jsonl");
    ASSERT_FALSE(saved.empty());
    // The link, and later sub/../save.db, are other ways to reach the save. Comparing path texts
    // alone would let both through.
    fs::create_symlink(dir / "save.db", dir / "link.txt");
    fs::create_directories(dir / "sub");
    const std::string d = dir.string();
    // The names ending in -wal, -shm and -journal are the side files SQLite keeps next to a
    // database. They are refused even when they do not exist at that moment.
    for (const std::string& args : std::vector<std::string>{
             "--log " + d + "/save.db", "--ui-trace " + d + "/save.db-wal",
             "--log " + d + "/save.db-shm", "--ui-trace " + d + "/save.db-journal",
             "--log " + d + "/events.jsonl", "--screenshot " + d + "/save.db --at 1",
             "--log " + d + "/link.txt", "--log " + d + "/sub/../save.db",
             "--audio-out " + d + "/save.db", "--framing-trace " + d + "/save.db"}) {
        EXPECT_EQ(Game(args + " --seconds 1 " + Data()).status, 2) << args;
        EXPECT_EQ(ReadFile(dir / "save.db"), saved) << args;
        EXPECT_EQ(ReadFile(dir / "events.jsonl"), events) << args;
    }
}

TEST_F(HeadlessGameTest, TheFramingTraceHasOneLinePerFrame) {
    const fs::path trace = dir / "framing.jsonl";
    ASSERT_EQ(Game("--seed 2 --seconds 2 --framing-trace " + trace.string() + " " + Data()).status,
              0);
    const std::vector<std::string> lines = Lines(ReadFile(trace));
    // Two seconds at 60 frames a second give 120 lines.
    ASSERT_EQ(lines.size(), 120u);
    double last = 0;
    for (const std::string& l : lines) {
        const nlohmann::json j = nlohmann::json::parse(l);
        // Strictly greater, starting from 0: no frame may repeat a time, and the first line is
        // already past zero.
        EXPECT_GT(j["t"].get<double>(), last);
        last = j["t"];
        EXPECT_EQ(j["view"], "camIntro"); // the title waits for a tap
        EXPECT_EQ(j["player"]["name"], "Player");
        EXPECT_TRUE(j["player"]["on"]);
        EXPECT_TRUE(j["final"].is_null()); // the end wall is laid when the run starts
        EXPECT_GT(j["nearest"]["gap"].get<double>(), 0);
    }
}

// Runs `sql` on dir/save.db as an outside tool would.
void MakeSave(const fs::path& dir, const std::string& sql) {
    sqlite3* db = nullptr;
    // Creates save.db when it is missing, which is the usual case here as the folder starts empty.
    sqlite3_open((dir / "save.db").c_str(), &db);
    char* error = nullptr;
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // sqlite3_exec sets the message only on failure, so null means the whole script ran.
    EXPECT_EQ(error, nullptr) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

// The value column has no declared type, so SQLite keeps each value as it was inserted: 12.5 stays
// a real, 'ten' a text and x'07' a blob. The cases below depend on that.
const std::string kKv = "CREATE TABLE kv(key TEXT PRIMARY KEY, value);";
// The largest finite double with all its digits. A wallet stored as 1.79769313486232E+308, which
// is rounded up to slightly more than that, must still be read as this number, and a level's coins
// are far too small to change it.
const std::string kLargest =
    "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632"
    "766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090"
    "389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180"
    "919299881250404026184124858368";

// A hand-made or hand-edited save, one won level on it: what the player sees and what stays.
struct SaveCase {
    // Also becomes the last part of the test's name, so it may hold only letters and digits.
    const char* name;
    std::string sql;
    const char* line;      // how the level line starts
    const char* total;     // its total; nullptr: any
    const char* lastLevel; // stored after the level
    const char* said;      // on standard error; "" for nothing
    const char* setAside;  // in save.db.set-aside; "" for no such file
};

// GoogleTest finds this by its name and uses it to show the parameter; otherwise it would print
// the bytes of the struct.
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class HostileSaveTest : public HeadlessGameTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(HostileSaveTest, OneWonLevelOnIt) {
    const SaveCase& c = GetParam();
    MakeSave(dir, c.sql);
    fs::path log = dir / "log.txt";
    GameRun r = Game("--seed 3 --autoplay win --levels 1 --log " + log.string() + " " + Data());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, ::testing::StartsWith(c.line));
    if (c.total) {
        // The newline marks the end of the number, so a total with further digits does not match.
        EXPECT_THAT(r.out, HasSubstr(std::string("total ") + c.total + "\n"));
    }
    EXPECT_EQ(Stored(dir, "Last_Level"), c.lastLevel);
    if (*c.said) {
        EXPECT_THAT(r.err, HasSubstr(c.said));
    } else {
        // A save that can be read in full must cause no message at all, so the whole stream is
        // compared.
        EXPECT_EQ(r.err, "");
    }
    if (*c.setAside) {
        EXPECT_THAT(ReadFile(dir / "save.db.set-aside"), HasSubstr(c.setAside));
    } else {
        EXPECT_FALSE(fs::exists(dir / "save.db.set-aside"));
    }
    // Only one case puts IsSoundOn into the save itself. In the others this value shows that the
    // game could still write to the save after dealing with what it found.
    EXPECT_EQ(Stored(dir, "IsSoundOn"), "1");
}

// A value that cannot be used is named on standard error and kept in the set-aside file, and play
// goes on without it: Last_Level 'ten' plays level 1 and stores 2. The values beside it survive:
// with score 'NaN', Last_Level 4 is still played and 5 stored. In the trigger case RAISE(IGNORE)
// drops each update without an error, so a write that seems to succeed changes nothing; the game
// must notice, carry over both values and still store 7.
INSTANTIATE_TEST_SUITE_P(
    Saves, HostileSaveTest,
    ::testing::Values(
        SaveCase{"ScoreNaN", kKv + "INSERT INTO kv VALUES('Last_Level', 4), ('score', 'NaN');",
                 "level 4: won", nullptr, "5", "\"score\" 'NaN' (text)", "\"score\" text 'NaN'"},
        SaveCase{"ScoreEmpty", kKv + "INSERT INTO kv VALUES('score', '');", "level 1: won", nullptr,
                 "2", "\"score\" '' (text)", "\"score\" text ''"},
        SaveCase{"ScoreBeyondADouble", kKv + "INSERT INTO kv VALUES('score', '1e400');",
                 "level 1: won", nullptr, "2", "is not an amount of money", "'1e400'"},
        SaveCase{"ScoreAReal", kKv + "INSERT INTO kv VALUES('score', 12.5);", "level 1: won",
                 nullptr, "2", "\"score\" 12.5 (real)", "\"score\" real 12.5"},
        SaveCase{"LevelAText", kKv + "INSERT INTO kv VALUES('Last_Level', 'ten');", "level 1: won",
                 nullptr, "2", "\"Last_Level\" 'ten' (text)", "'ten'"},
        SaveCase{"LevelABlob", kKv + "INSERT INTO kv VALUES('Last_Level', x'07');", "level 1: won",
                 nullptr, "2", "\"Last_Level\" X'07' (blob)", "blob X'07'"},
        SaveCase{"LevelNull", kKv + "INSERT INTO kv VALUES('Last_Level', NULL);", "level 1: won",
                 nullptr, "2", "NULL (null)", "null NULL"},
        SaveCase{"LevelTwoToTheForty", kKv + "INSERT INTO kv VALUES('Last_Level', 1099511627776);",
                 "level 1: won", nullptr, "2", "1099511627776 (integer)", "1099511627776"},
        // Every number the game writes reads back, the largest wallet included.
        SaveCase{"ScoreTheLargestItWrites",
                 kKv + "INSERT INTO kv VALUES('score', '1.79769313486232E+308');", "level 1: won",
                 kLargest.c_str(), "2", "", ""},
        SaveCase{"ScorePastALongLong", kKv + "INSERT INTO kv VALUES('score', '1E+19');",
                 "level 1: won", "10000000000000000000", "2", "", ""},
        SaveCase{"TheLastLevel", kKv + "INSERT INTO kv VALUES('Last_Level', 2147483647);",
                 "level 2147483647: won", nullptr, "2147483647", "", ""},
        SaveCase{"ValueDeclaredText",
                 "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT);"
                 "INSERT INTO kv VALUES('Last_Level', 3), ('IsSoundOn', 1), ('score', '40');",
                 "level 3: won", nullptr, "4", "", ""},
        SaveCase{"TriggerDroppingSaves",
                 kKv + "INSERT INTO kv VALUES('Last_Level', 6), ('score', '1120');"
                       "CREATE TRIGGER t BEFORE UPDATE ON kv BEGIN SELECT RAISE(IGNORE); END;",
                 "level 6: won", nullptr, "7", "carried its 2 readable values", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessGameTest, TheLastLevelStaysTheLastWithOneLine) {
    // This is the largest 32-bit int, so adding one for the next level would overflow. The level
    // is won twice and the stored value must not move.
    MakeSave(dir, kKv + "INSERT INTO kv VALUES('Last_Level', 2147483647);");
    fs::path log = dir / "log.txt";
    ASSERT_EQ(
        Game("--seed 3 --autoplay win --levels 2 --log " + log.string() + " " + Data()).status, 0);
    EXPECT_THAT(ReadFile(log), HasSubstr("Last_Level stays at 2147483647"));
    EXPECT_EQ(Stored(dir, "Last_Level"), "2147483647");
}

TEST_F(HeadlessGameTest, ASecondGameOnTheFolderPlaysFromTheSaveAndSavesNothing) {
    MakeSave(dir, kKv + "INSERT INTO kv VALUES('Last_Level', 5), ('score', '300');");
    const std::string before = ReadFile(dir / "save.db");
    // The test itself takes the lock that a running game would hold. It keeps it until the end of
    // the test, so the game started below finds the folder taken.
    ty::FolderLock first(dir.string()); // the first game
    ASSERT_EQ(first.state(), ty::FolderLock::State::Held);
    GameRun r = Game("--seed 3 --autoplay win --levels 1 " + Data());
    ASSERT_EQ(r.status, 0);
    EXPECT_THAT(r.out, ::testing::StartsWith("level 5: won"));
    EXPECT_THAT(r.err, HasSubstr("another tiltyard is saving in " + dir.string()));
    // Compared byte by byte: the level is won, yet neither the new level nor the score may reach
    // the file.
    EXPECT_EQ(ReadFile(dir / "save.db"), before);
    EXPECT_EQ(Stored(dir, "Last_Level"), "5");
}

TEST_F(HeadlessGameTest, ManyPressesDueAtOnceAreEachPressedInTurn) {
    // Every press at 0.5 s: they are handed out one a frame in order, none lost.
    fs::path script = dir / "flood.txt";
    {
        // The inner scope closes the stream, so the whole script is on disk before the game reads
        // it.
        std::ofstream out(script);
        out << "0.5 press ShowSettingsMenu\n";
        for (int i = 0; i < 2000; ++i)
            out << "0.5 tap 540 1900\n";
        out << "0.5 press HideSettingsPanel\n0.5 press TapToStartClicked\n";
    }
    fs::path trace = dir / "trace.jsonl";
    GameRun r = Game("--seed 1 --seconds 60 --input " + script.string() + " --ui-trace " +
                     trace.string() + " " + Data());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = ReadFile(trace);
    // These are byte offsets of the first match in the trace. Lines are in time order, so
    // comparing offsets compares moments.
    const size_t shown = text.find("\"object\":\"settingsPanel\",\"active\":true");
    const size_t hidden = text.find("\"object\":\"settingsPanel\",\"active\":false");
    const size_t started = text.find("\"object\":\"tapToStart\",\"active\":false");
    ASSERT_NE(shown, std::string::npos);
    ASSERT_NE(hidden, std::string::npos);
    ASSERT_NE(started, std::string::npos);
    EXPECT_LT(shown, hidden);
    EXPECT_LT(hidden, started);
    // The 2,002nd press comes 2,002 frames after the first: one a frame, none dropped.
    auto time = [&](size_t at) {
        // Searches backwards for the start of the line that holds the match. The prefix is five
        // characters long, and stod stops at the first character after the number.
        size_t t = text.rfind("{\"t\":", at);
        return std::stod(text.substr(t + 5));
    };
    // Opening the settings is press 1, the taps are 2 to 2001, closing is 2002 and the start is
    // 2003. From the first to the last are 2002 frames, about 33.4 s, with three frames of
    // tolerance.
    EXPECT_NEAR(time(started) - time(shown), 2002 / 60.0, 3 / 60.0);
}

TEST_F(HeadlessGameTest, TheLargestSeedIsASeed) {
    // This is 2^64 - 1, which a signed 64-bit parse would reject, while -1 is refused among the
    // bad flags above.
    EXPECT_EQ(Game("--seed 18446744073709551615 --seconds 1 " + Data()).status, 0);
}

TEST_F(HeadlessGameTest, AScreenshotNotTakenEndsTheRunWithAFailure) {
    // The run ends at 2 s, so the shot at 5 s never comes.
    GameRun r = Game("--seed 1 --seconds 2 --screenshot " + (dir / "late.png").string() +
                     " --at 5 " + Data());
    EXPECT_NE(r.status, 0);
    // Status 2 is what refused flags give. These flags are valid, so the failure must have a
    // different status.
    EXPECT_NE(r.status, 2);
    EXPECT_FALSE(fs::exists(dir / "late.png"));
}

} // namespace

namespace {

// The defaults describe a file that could not be read: ok is set only after all samples have been
// measured.
struct WavStats {
    bool ok = false;
    double seconds = 0;
    int peak = 0;     // largest |sample|, of 32767
    long clipped = 0; // samples at full scale
    double rms = 0;   // of full scale
};

WavStats ReadWav(const fs::path& p) {
    std::string b = ReadFile(p);
    WavStats s;
    // Expects the plain 44-byte header with the data chunk at byte 36; a file with other chunks in
    // between is rejected. The size check comes first, so the comparisons stay inside the string.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 8, "WAVEfmt ") != 0 ||
        b.compare(36, 4, "data") != 0)
        return s;
    uint32_t data = 0;
    std::memcpy(&data, b.data() + 40, 4);
    // The length in the header must match the bytes that follow it, so a file cut short or never
    // completed is not measured.
    if (b.size() != 44 + size_t(data)) return s;
    const size_t n = data / 2;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        int16_t v;
        std::memcpy(&v, b.data() + 44 + 2 * i, 2);
        // Widened to int first, because the magnitude of -32768 does not fit in 16 bits. It counts
        // as clipped, just like 32767.
        int a = std::abs(int(v));
        s.peak = std::max(s.peak, a);
        if (a >= 32767) ++s.clipped;
        sum += double(v) * v;
    }
    s.ok = true;
    // n counts the samples of both channels, so it is halved before dividing by the rate: 88200
    // samples are one second.
    s.seconds = double(n) / 2 / 44100;
    s.rms = n ? std::sqrt(sum / double(n)) / 32767 : 0;
    return s;
}

TEST_F(HeadlessGameTest, TheMixOfAWonAndALostLevelStaysBelowMinusOneDecibel) {
    const int kMinusOneDb = 29204; // 32767 x 10^(-1/20)
    for (const char* mode : {"win", "lose"}) {
        SCOPED_TRACE(mode);
        fs::path wav = dir / (std::string(mode) + ".wav");
        // Both runs use the same data folder, so the lost level starts from the save that the won
        // one left.
        GameRun r = Game(std::string("--seed 3 --autoplay ") + mode + " --audio-out " +
                         wav.string() + " " + Data());
        ASSERT_EQ(r.status, 0) << r.out;
        WavStats s = ReadWav(wav);
        ASSERT_TRUE(s.ok);
        EXPECT_GT(s.seconds, 20.0); // the whole level, not a piece of it
        EXPECT_GT(s.rms, 0.02);     // and something was heard
        EXPECT_LE(s.peak, kMinusOneDb);
        EXPECT_EQ(s.clipped, 0);
    }
}

} // namespace
