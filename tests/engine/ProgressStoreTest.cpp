/*
 * Checks a store of typed progress values, from single reads and writes down to its SQLite file.
 * One set of tests runs over two interchangeable places, one in memory and one on disk, each able
 * to reopen its data and to make commits fail on demand. Values are set in the store, handed on by
 * Commit, made durable by Flush or by closing, and then read through a second store. Further tests
 * cover the JSON dump and the counters, and the last ones damage or hand-edit the database file
 * and watch how its write-ahead log grows and starts over.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "engine/ProgressStore.h"
#include "engine/SqliteStoreBackend.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// Makes an empty directory named after the caller's word, the running test and the process id. It
// needs a running test, since current_test_info() is null outside one; fixture members qualify, as
// they are built per test. A second call with the same word in the same test wipes the first
// directory.
fs::path FreshDir(std::string_view name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf =
        "ws-store-" + std::string(name) + "-" + info->name() + "-" + std::to_string(::getpid());
    // Names of parameterised tests contain slashes, which would turn the leaf into nested
    // directories.
    for (char& c : leaf) {
        if (c == '/') c = '_';
    }
    const fs::path dir = fs::temp_directory_path() / leaf;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Reads in binary so damaged files compare byte for byte. A file that cannot be opened reads as an
// empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Lets successive stores share one "disk" the way reopening a file does.
class SharedMemoryBackend final : public StoreBackend {
  public:
    // Keeps a reference, so the disk must outlive every store opened on it.
    explicit SharedMemoryBackend(MemoryStoreBackend& disk) : disk_(disk) {}
    std::map<std::string, StoreValue, std::less<>> LoadAll() override { return disk_.LoadAll(); }
    bool Commit(const std::vector<StoreChange>& changes, std::string& error) override {
        return disk_.Commit(changes, error);
    }

  private:
    MemoryStoreBackend& disk_;
};

// Stands for a disk in memory. A ProgressStore owns its backend, so each Open() hands out a new
// forwarding backend while the data stays in disk_ and survives the store.
class MemoryPlace {
  public:
    std::unique_ptr<ProgressStore> Open() {
        return std::make_unique<ProgressStore>(std::make_unique<SharedMemoryBackend>(disk_));
    }
    // The flag sits on the shared disk, so it reaches stores that are already open.
    void BreakCommits() { disk_.failNextCommits = true; }
    void RepairCommits() { disk_.failNextCommits = false; }

  private:
    MemoryStoreBackend disk_;
};

// Commits fail here the way they do when another program holds the database:
// a second connection keeps the write lock (chmod would not stop root).
class SqlitePlace {
  public:
    // file_ is built from dir_, which works because dir_ is declared first and so initialised
    // first.
    SqlitePlace() : dir_(FreshDir("contract")), file_(dir_ / "progress.db") {}
    ~SqlitePlace() {
        // The locking connection must be closed even if a test stopped halfway through an outage.
        // The removal below takes an error code so that the destructor cannot throw.
        RepairCommits();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::unique_ptr<ProgressStore> Open() { return OpenSqliteStore(file_); }
    void BreakCommits() {
        ASSERT_EQ(sqlite3_open(file_.c_str(), &locker_), SQLITE_OK);
        // IMMEDIATE takes the write lock now, where a plain BEGIN would wait for the first write.
        // In write-ahead logging readers are not blocked, so a second store can still be opened
        // and read during the outage.
        ASSERT_EQ(sqlite3_exec(locker_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void RepairCommits() {
        // Does nothing without an outage, so the destructor can call it after a test has already
        // repaired the place.
        if (!locker_) return;
        sqlite3_exec(locker_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(locker_);
        locker_ = nullptr;
    }

  private:
    fs::path dir_;
    fs::path file_;
    sqlite3* locker_ = nullptr;
};

// GoogleTest builds the fixture anew for each test, so each starts with an empty place. The place
// also outlives the stores, which are locals of the test body.
template <typename Place>
class ProgressStoreContract : public ::testing::Test {
  protected:
    Place place;
};

class PlaceNames {
  public:
    // Puts a readable word in the suite name in place of the type's index. A third place would
    // need its own branch, or it would be reported as Sqlite.
    template <typename T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryPlace> ? "Memory" : "Sqlite";
    }
};

using Places = ::testing::Types<MemoryPlace, SqlitePlace>;
// Runs each test of the contract once per place, so a new backend joins by adding its place to the
// list.
TYPED_TEST_SUITE(ProgressStoreContract, Places, PlaceNames);

TYPED_TEST(ProgressStoreContract, MissingKeysAndOtherTypesReadAsTheDefault) {
    auto store = this->place.Open();
    EXPECT_EQ(store->GetInt("gold"), 0);
    EXPECT_EQ(store->GetInt("LevelCount", 1), 1);
    EXPECT_EQ(store->GetFloat("MouseSensitivity"), 0.0f);
    EXPECT_EQ(store->GetString("persistent", "none"), "none");
    EXPECT_FALSE(store->HasKey("gold"));

    store->SetInt("gold", 5);
    store->SetFloat("MouseS", 0.4f);
    store->SetString("persistent", "/data");
    ASSERT_TRUE(store->Flush());
    auto reopened = this->place.Open();
    // The live store and the reopened one must agree: a value read as another type gives the
    // caller's default, not a conversion. Gold holds the int 5, yet GetFloat returns 2.5, while
    // HasKey stays true.
    for (ProgressStore* s : {store.get(), reopened.get()}) {
        EXPECT_EQ(s->GetFloat("gold", 2.5f), 2.5f);
        EXPECT_EQ(s->GetString("gold", "x"), "x");
        EXPECT_EQ(s->GetInt("MouseS", 3), 3);
        EXPECT_EQ(s->GetInt("persistent", -1), -1);
        EXPECT_TRUE(s->HasKey("gold"));
    }
}

TYPED_TEST(ProgressStoreContract, KeysDifferingInCaseAreDistinct) {
    auto store = this->place.Open();
    store->SetInt("tutorial", 1);
    store->SetInt("Tutorial", 0);
    store->SetInt("TimeLevel3", 1);
    ASSERT_TRUE(store->Flush());
    auto reopened = this->place.Open();
    EXPECT_EQ(reopened->GetInt("tutorial"), 1);
    // The default of 7 tells a stored 0 from a missing key. "Timelevel3" below differs from the
    // written key in one letter's case and must come back as that default.
    EXPECT_EQ(reopened->GetInt("Tutorial", 7), 0);
    EXPECT_EQ(reopened->GetInt("Timelevel3", 7), 7);
    EXPECT_EQ(reopened->All().size(), 3u);
}

TYPED_TEST(ProgressStoreContract, WritesAreVisibleAtOnceAndDurableAfterFlush) {
    auto store = this->place.Open();
    store->SetInt("gold", 100);
    // Reads its own uncommitted write: 100 + 200 gives 300 before anything has reached the disk.
    store->SetInt("gold", store->GetInt("gold") + 200);
    store->SetFloat("MouseSensitivity", 0.4f);
    store->SetString("persistent", "/home/p\xC3\xA4th \"q\"");
    EXPECT_EQ(store->GetInt("gold"), 300);
    EXPECT_TRUE(store->HasPendingChanges());

    // A second store sees nothing yet, because pending values live in the store that set them.
    EXPECT_FALSE(this->place.Open()->HasKey("gold"));

    // Commit hands the frame over and may return before it is on disk; Flush is the call that
    // answers for durability.
    ASSERT_TRUE(store->Commit());
    ASSERT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasPendingChanges());
    auto reopened = this->place.Open();
    EXPECT_EQ(reopened->GetInt("gold"), 300);
    EXPECT_EQ(reopened->GetFloat("MouseSensitivity"), 0.4f);
    EXPECT_EQ(reopened->GetString("persistent"), "/home/p\xC3\xA4th \"q\"");
}

TYPED_TEST(ProgressStoreContract, ACommitWritesEveryKeyOfTheFrame) {
    auto store = this->place.Open();
    store->SetInt("gold", 1);
    ASSERT_TRUE(store->Commit());
    // The second frame changes 21 keys, the twenty levels and gold, and all of them must arrive.
    for (int i = 1; i <= 20; ++i) store->SetInt("level" + std::to_string(i), i);
    store->SetInt("gold", 2);
    store->SetInt("gold", 3);  // only the last value of a key counts
    ASSERT_TRUE(store->Commit());
    ASSERT_TRUE(store->Flush());  // the two frames may reach the disk as one transaction

    auto reopened = this->place.Open();
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(reopened->GetInt("level" + std::to_string(i)), i) << i;
    EXPECT_EQ(reopened->GetInt("gold"), 3);

    store->SetInt("gold", 3);  // rewriting the stored value, as per-frame writers do, commits nothing
    EXPECT_FALSE(store->HasPendingChanges());
}

// The memory backend refuses a commit at once; the SQLite writer takes the frame
// and finds out on the disk. Either way Flush() reports it and nothing is lost.
TYPED_TEST(ProgressStoreContract, AFailedCommitKeepsValuesAndALaterFlushWritesThem) {
    LogCapture log;
    auto store = this->place.Open();
    store->SetInt("gold", 10);
    ASSERT_TRUE(store->Flush());

    this->place.BreakCommits();
    store->SetInt("gold", 50);
    store->Commit();
    // Commit's own result is left unchecked above because the two backends differ there; Flush is
    // where both must report the failure.
    EXPECT_FALSE(store->Flush());
    store->SetInt("cash", 7);  // written during the outage
    store->Commit();
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->GetInt("gold"), 50);
    EXPECT_EQ(store->GetInt("cash"), 7);
    EXPECT_TRUE(store->HasPendingChanges());
    // Two flushes have failed by now but one error is logged: an outage is reported when it
    // starts, not on every retry.
    EXPECT_EQ(log.Count("Progress store commit failed: "), 1);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "; will retry"));
    // Another store still reads the last durable value, while the first one goes on serving 50
    // from memory.
    EXPECT_EQ(this->place.Open()->GetInt("gold"), 10);

    this->place.RepairCommits();
    // Flush alone retries what was left pending, with no new write or Commit. It covers both gold
    // and cash, though cash was first written during the outage.
    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(log.Count("Progress store commit succeeded again; pending progress saved"), 1);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Info, "Progress store commit succeeded again"));
    auto reopened = this->place.Open();
    EXPECT_EQ(reopened->GetInt("gold"), 50);
    EXPECT_EQ(reopened->GetInt("cash"), 7);

    // A second outage is reported again.
    this->place.BreakCommits();
    // No Commit this time: Flush has to send the pending value itself, and so meets the lock.
    store->SetInt("gold", 60);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(log.Count("Progress store commit failed: "), 2);
    // Repaired before the store goes out of scope, so that its closing save of 60 is not blocked.
    this->place.RepairCommits();
}

TYPED_TEST(ProgressStoreContract, PendingWritesAreSavedWhenTheStoreCloses) {
    // The temporary store is destroyed at the end of this statement. Neither Commit nor Flush is
    // called, so the value can reach the next store only through the closing save.
    this->place.Open()->SetInt("gold", 42);
    EXPECT_EQ(this->place.Open()->GetInt("gold"), 42);
}

TYPED_TEST(ProgressStoreContract, DumpJsonListsSortedTypedValues) {
    auto store = this->place.Open();
    store->SetString("persistent", "a\"b\\c\nd\x01");
    store->SetInt("gold", -3);
    store->SetFloat("MouseSensitivity", 0.4f);
    store->SetFloat("PlayerMax", 100.0f);
    store->SetInt("Gold", 2147483647);
    const std::string expected = R"({"Gold":{"type":"int","value":2147483647},)"
                                 R"("MouseSensitivity":{"type":"float","value":0.4},)"
                                 R"("PlayerMax":{"type":"float","value":100},)"
                                 R"("gold":{"type":"int","value":-3},)"
                                 R"("persistent":{"type":"text","value":"a\"b\\c\nd\u0001"}})";
    EXPECT_EQ(store->DumpJson(), expected);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(this->place.Open()->DumpJson(), expected);
    EXPECT_EQ(ProgressStore(std::make_unique<MemoryStoreBackend>()).DumpJson(), "{}");
}

// Stored text comes from outside the game (a path, a name typed in): a dump must
// parse as JSON whatever bytes it holds.
TEST(ProgressStoreDump, AnyStoredBytesDumpAsValidJson) {
    struct Case {
        const char* name;
        std::string text;
        std::string readsAs;  // the text as a strict parser reads it back
    };
    // U+FFFD in UTF-8, the character that takes the place of bytes that are not valid UTF-8.
    const std::string replacement = "\xEF\xBF\xBD";
    // The number of replacements is part of the rule. A surrogate half takes three, one per byte,
    // because 0xED may not be followed by 0xA0 and the two bytes left cannot start a character; a
    // sequence cut short after its first byte takes one.
    const Case cases[] = {
        {"valid UTF-8 is kept", "p\xC3\xA4th \xE2\x82\xAC", "p\xC3\xA4th \xE2\x82\xAC"},
        {"a lone continuation byte", "a\x80z", "a" + replacement + "z"},
        {"a sequence cut short", "end\xC3", "end" + replacement},
        {"an overlong slash", "\xC0\xAF", replacement + replacement},
        {"a surrogate half", "\xED\xA0\x80!", replacement + replacement + replacement + "!"},
        {"bytes that never occur", "\xFF\xFE", replacement + replacement},
        {"control characters", std::string("a\x01\x7F\n", 4), std::string("a\x01\x7F\n", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressStore store(std::make_unique<MemoryStoreBackend>());
        store.SetString("persistent", c.text);
        // Keys go into the dump too, so a bad byte in a name must be replaced just like one in a
        // value.
        store.SetString("name\xFF", "x");
        store.SetInt("gold", 7);
        nlohmann::json parsed;
        // This parser throws on invalid UTF-8 and on unescaped control characters, so a parse
        // without an exception proves the dump valid.
        ASSERT_NO_THROW(parsed = nlohmann::json::parse(store.DumpJson())) << store.DumpJson();
        EXPECT_EQ(parsed["persistent"]["value"].get<std::string>(), c.readsAs);
        EXPECT_EQ(parsed["persistent"]["type"], "text");
        EXPECT_EQ(parsed["name" + replacement]["value"], "x");
        EXPECT_EQ(parsed["gold"]["value"], 7);
    }
}

// A float is written with the fewest digits that identify it as a float, so 0.1f gives 0.1. JSON
// has no infinity or NaN, so those become null, and the type field still says float.
TEST(ProgressStoreDump, FloatsDumpInTheirShortestFormAndNonFiniteAsNull) {
    ProgressStore store(std::make_unique<MemoryStoreBackend>());
    store.SetFloat("a", 0.1f);
    store.SetFloat("b", -3.0f);
    store.SetFloat("c", 1.0e20f);
    store.SetFloat("d", std::numeric_limits<float>::infinity());
    store.SetFloat("e", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store.DumpJson(), R"({"a":{"type":"float","value":0.1},"b":{"type":"float","value":-3},)"
                                R"("c":{"type":"float","value":1e+20},"d":{"type":"float","value":null},)"
                                R"("e":{"type":"float","value":null}})");
}

// The amount has 64 bits and the stored value 32, so the sum must be limited before it is
// narrowed. For example 2147483000 + 1000 is 2147484000, past the top, and is held at 2147483647.
// A missing key or one holding text counts as 0, and the text is replaced by the new int.
TEST(ProgressStoreCounters, AnAddHoldsAtTheIntLimitsAndCountsFromZero) {
    struct Case {
        const char* name;
        std::function<void(ProgressStore&)> before;
        std::int64_t amount;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"missing", [](ProgressStore&) {}, 250, 250},
        {"text in the key", [](ProgressStore& s) { s.SetString("k", "lots"); }, 5, 5},
        {"near the top", [](ProgressStore& s) { s.SetInt("k", 2147483000); }, 1000, 2147483647},
        {"at the top", [](ProgressStore& s) { s.SetInt("k", 2147483647); }, 1, 2147483647},
        {"near the bottom", [](ProgressStore& s) { s.SetInt("k", -2147483000); }, -1000, -2147483647 - 1},
        {"a huge amount", [](ProgressStore& s) { s.SetInt("k", 10); }, 1LL << 40, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressStore store(std::make_unique<MemoryStoreBackend>());
        c.before(store);
        store.AddInt("k", c.amount);
        // The default of -1 is none of the expected results, so a key left missing or still
        // holding text cannot pass.
        EXPECT_EQ(store.GetInt("k", -1), c.expected);
    }
}

// SQLite only: what happens to files that are damaged or cannot exist.

class SqliteStoreFiles : public ::testing::Test {
  protected:
    void TearDown() override {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Finds databases that were moved aside, by a name ending in a timestamp. The whole name has
    // to match, so a "-wal" file moved along with its database is not counted as a second copy.
    std::vector<fs::path> DamagedCopies() const {
        static const std::regex pattern(R"(progress\.db\.damaged-\d{8}T\d{6}Z)");
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (std::regex_match(entry.path().filename().string(), pattern)) found.push_back(entry.path());
        }
        return found;
    }

    // Declared before file, whose path is built from it.
    fs::path dir = FreshDir("files");
    fs::path file = dir / "progress.db";
};

// A database whose table pages were overwritten while the header survived.
std::string MalformedDatabase(const fs::path& file) {
    {
        // The inner scope closes the store before the file is read, since SQLite moves its log
        // into the main file when the last connection closes. The 400 values of 200 bytes make
        // 80,000 bytes, enough to fill many pages past the first.
        auto store = OpenSqliteStore(file);
        for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
        store->Commit();
    }
    std::string bytes = ReadFile(file);
    // Spares the first 4096 bytes, which hold the header, and fills the rest with a fixed pattern,
    // so each run damages the file alike. The first byte changed becomes 4096 * 131 % 251 = 189.
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
    return bytes;
}

TEST_F(SqliteStoreFiles, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"not a database", std::string("this is a text file, not a store\n") + std::string(5000, 'x')},
        {"malformed pages", MalformedDatabase(file)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the last case's files as well as the database left by MalformedDatabase; an old
        // copy would spoil the count of one below.
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
        WriteFile(file, c.bytes);
        // The log has to move with its database: left behind, it would lie beside the fresh file
        // under the name SQLite looks for.
        WriteFile(fs::path(file.string() + "-wal"), "old log");

        LogCapture log;
        auto store = OpenSqliteStore(file);
        const auto copies = DamagedCopies();
        // Fatal, because copies[0] is read next.
        ASSERT_EQ(copies.size(), 1u);
        // The damaged bytes are kept exactly as they were, so whatever can be recovered from them
        // is not lost.
        EXPECT_EQ(ReadFile(copies[0]), c.bytes);
        EXPECT_EQ(ReadFile(copies[0].string() + "-wal"), "old log");
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, file.string() + " is damaged"));
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "moved it to " + copies[0].string()));

        EXPECT_TRUE(store->All().empty());
        store->SetInt("gold", 9);
        ASSERT_TRUE(store->Commit());
        // Closes the store first, so the value below comes from the file and not from a store
        // still open.
        store.reset();
        EXPECT_EQ(OpenSqliteStore(file)->GetInt("gold"), 9);
        // Still one copy: the fresh database must pass the check on its next opening.
        EXPECT_EQ(DamagedCopies().size(), 1u);
    }
}

// Runs SQL over a connection of its own, as another program would. The message is copied before
// sqlite3_free releases it, and the connection is closed before the last assertion, which returns
// on failure.
void Exec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

TEST_F(SqliteStoreFiles, AProgressTableThatIsNotTheGamesIsDamageAndEveryLaterSaveIsKept) {
    struct Case {
        const char* name;
        const char* sql;
    };
    // The first table has the columns key, type and value but nothing that makes a key unique, so
    // INSERT OR REPLACE would add a second row for gold and never replace the old one. The second
    // table has other columns altogether.
    const Case cases[] = {
        {"recreated without its primary key",
         "CREATE TABLE progress(key TEXT NOT NULL, type INTEGER NOT NULL, value);"
         "INSERT INTO progress VALUES('gold', 0, 5);"},
        {"another program's table", "CREATE TABLE progress(name TEXT, amount INTEGER);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
        Exec(file, c.sql);
        LogCapture log;
        {
            auto store = OpenSqliteStore(file);
            EXPECT_EQ(DamagedCopies().size(), 1u);
            EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "the progress table is not this game's"));
            store->SetInt("gold", 7);
            ASSERT_TRUE(store->Flush());
        }
        {
            // Saving over an existing key in a second session is the step that a table without its
            // primary key would get wrong: 8 must replace 7.
            auto store = OpenSqliteStore(file);
            store->SetInt("gold", 8);
            ASSERT_TRUE(store->Flush());
        }
        EXPECT_EQ(OpenSqliteStore(file)->GetInt("gold"), 8);
        // The table made after the move is accepted on both later openings, so nothing more is set
        // aside.
        EXPECT_EQ(DamagedCopies().size(), 1u);
    }
}

TEST_F(SqliteStoreFiles, HandEditedValuesThatDoNotFitTheirTypeAreReportedNotWrapped) {
    // Lets a store create the proper table, and closes it before the rows are edited.
    OpenSqliteStore(file)->SetInt("seed", 1);
    // The second column is the type: 0 for an int, 1 for a float, 2 for a text. Each row puts a
    // value there that its type cannot hold.
    Exec(file,
         "INSERT OR REPLACE INTO progress VALUES('gold', 0, 'lots');"
         "INSERT OR REPLACE INTO progress VALUES('cash', 0, 9999999999999);"
         "INSERT OR REPLACE INTO progress VALUES('debt', 0, -9999999999999);"
         "INSERT OR REPLACE INTO progress VALUES('FirstXML', 0, NULL);"
         "INSERT OR REPLACE INTO progress VALUES('speed', 1, 1e300);"
         "INSERT OR REPLACE INTO progress VALUES('name', 2, NULL);");
    LogCapture log;
    auto store = OpenSqliteStore(file);
    // A value of the wrong kind is dropped, so the key reads as missing and the caller's default
    // applies.
    EXPECT_EQ(store->GetInt("gold", -1), -1);
    EXPECT_FALSE(store->HasKey("gold"));
    // A number that is merely too large is held at the limit. Keeping just its low 32 bits would
    // have given 1316134911, a believable but wrong amount.
    EXPECT_EQ(store->GetInt("cash", 0), 2147483647);
    EXPECT_EQ(store->GetInt("debt", 0), -2147483647 - 1);
    EXPECT_FALSE(store->HasKey("FirstXML"));
    EXPECT_FLOAT_EQ(store->GetFloat("speed", 0.0f), 3.40282347e38f);
    EXPECT_FALSE(store->HasKey("name"));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "key \"gold\" should hold an int but holds \"lots\""));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "key \"cash\" holds 9999999999999, beyond a 32-bit int"));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "key \"FirstXML\" should hold an int but holds NULL"));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "key \"name\" should hold a text but holds NULL"));
    // One bad row does not spoil the others: the valid key is still loaded.
    EXPECT_EQ(store->GetInt("seed", 0), 1);
}

TEST_F(SqliteStoreFiles, AHealthyStoreIsNeverMovedAside) {
    OpenSqliteStore(file)->SetInt("gold", 1);
    LogCapture log;
    EXPECT_EQ(OpenSqliteStore(file)->GetInt("gold"), 1);
    EXPECT_TRUE(DamagedCopies().empty());
    // Opening a healthy file must log nothing about the store, so that a message there means
    // something.
    EXPECT_EQ(log.Count("Progress store"), 0);
}

TEST_F(SqliteStoreFiles, APlaceThatCannotHoldTheFileFallsBackToMemory) {
    WriteFile(dir / "plain-file", "x");
    // A path below a regular file cannot be created by any user, root included, which a test built
    // on permissions could not promise.
    const fs::path impossible = dir / "plain-file" / "progress.db";
    LogCapture log;
    auto store = OpenSqliteStore(impossible);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, impossible.string() + " cannot be opened: "));
    EXPECT_TRUE(log.Contains("progress is kept in memory only"));
    store->SetInt("gold", 3);
    // The store goes on working after the fallback, and commits to memory succeed, so the game
    // needs no special case.
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->GetInt("gold"), 3);
}

// With the automatic checkpoint off and the background one held back, the WAL
// only grows; an automatic checkpoint would have started it over near 1000 pages.
class SqliteStoreLog : public SqliteStoreFiles {
  protected:
    ProgressStore& Open(SqliteStoreOptions options) {
        // 1 << 30 is over a thousand million pages, far more than these tests write, and an hour
        // is far longer than they run. Neither limit can then start a checkpoint by itself.
        options.checkpointPages = 1 << 30;
        options.checkpointInterval = std::chrono::hours(1);
        auto opened = SqliteStoreBackend::Open(file, options);
        EXPECT_EQ(opened.status, SqliteStoreBackend::OpenStatus::Ok) << opened.error;
        // The pointer is taken before the backend moves into the store, which owns it from then
        // on. It is valid only while store lives.
        backend = opened.backend.get();
        store = std::make_unique<ProgressStore>(std::move(opened.backend));
        return *store;
    }

    std::uintmax_t GrowLog() {
        const std::string big(12000, 'x');  // about five pages per frame
        for (int frame = 0; frame < 300; ++frame) {
            // The frame number makes each value new, since rewriting a stored value commits
            // nothing. Three hundred frames of about five pages come to some 1500 pages, above the
            // 1100 demanded below.
            store->SetString("energyTime", big + std::to_string(frame));
            EXPECT_TRUE(store->Commit());
        }
        EXPECT_GT(fs::file_size(wal), 1100u * 4096u);
        return fs::file_size(wal);
    }

    // A log that starts over is overwritten from its beginning, cut to its size limit,
    // and stops growing.
    void ExpectLogStartsOver(std::uintmax_t grown) {
        // A checkpoint does not shrink the log by itself; the writes that follow start it over, so
        // some small commits are needed before its size is measured.
        for (int frame = 0; frame < 50; ++frame) {
            store->SetInt("frame", frame);
            ASSERT_TRUE(store->Commit());
        }
        // The limit is read from default options, which holds because Open() leaves that field as
        // the caller passed it.
        EXPECT_LE(fs::file_size(wal), static_cast<std::uintmax_t>(SqliteStoreOptions{}.walSizeLimitBytes));
        EXPECT_LT(fs::file_size(wal), grown);
        // The last value from GrowLog, frame 299, must still be there after the log has been
        // overwritten.
        EXPECT_EQ(store->GetString("energyTime"), std::string(12000, 'x') + "299");
    }

    fs::path wal = file.string() + "-wal";
    SqliteStoreBackend* backend = nullptr;
    std::unique_ptr<ProgressStore> store;
};

TEST_F(SqliteStoreLog, OnlyTheBackgroundThreadCheckpointsAfterCommits) {
    SqliteStoreOptions options;
    // Puts housekeeping's own threshold out of reach too, which leaves the checkpoint to the
    // background thread.
    options.housekeepingCheckpointPages = 1 << 30;
    Open(options);
    const auto grown = GrowLog();
    // Hundreds of commits have run without one checkpoint, so the commits themselves do not start
    // any.
    EXPECT_EQ(backend->CheckpointCount(), 0);

    store->Housekeeping();
    // The checkpoint happens on another thread, so the count is polled for up to five seconds.
    for (int i = 0; i < 500 && backend->CheckpointCount() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(backend->CheckpointCount(), 1);
    ExpectLogStartsOver(grown);
}

TEST_F(SqliteStoreLog, HousekeepingCheckpointsALogThatGrewTooLarge) {
    // Default options leave housekeeping's page threshold in force, and the grown log is meant to
    // exceed it.
    Open({});
    const auto grown = GrowLog();
    store->Housekeeping();
    // The count stays at zero although the log starts over below: this checkpoint is
    // housekeeping's, not one of the background thread's.
    EXPECT_EQ(backend->CheckpointCount(), 0);
    ExpectLogStartsOver(grown);
}

}  // namespace
}  // namespace ws
