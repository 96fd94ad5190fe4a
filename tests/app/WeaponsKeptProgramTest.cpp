// What the player bought in the armoury lives in the weapon file. A progress store
// that starts over, in each of the ways a store gets damaged, emptied or replaced,
// must not cost it; nor must a data directory that is copied or reached by another path.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/GameSession.h"
#include "engine/Log.h"
#include "engine/PlayerNotices.h"
#include "game/weapons/WeaponInventory.h"
#include "support/ProgramRun.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// The tests here start the program once to create its files, mark a rifle as bought in the weapon
// file, damage the progress store or leave debris beside it, then start again and read the weapon
// file back from disk. Sql and Overwrite do the damage from outside the program. The purchase has
// to come before the damage, since the first run creates the files that both steps edit. One test
// runs the session inside the test process instead, so that it can read the notices and the log
// directly. The tests share one working directory, wiped before and after each of them.
void Sql(const fs::path& db, const std::string& statements) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(handle, statements.c_str(), nullptr, nullptr, &error);
    // The text is copied before sqlite3_free releases it, and error stays null on success. The
    // check waits until the handle is closed because a failed ASSERT returns at once.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(handle);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

void Overwrite(const fs::path& file, std::streamoff at, const std::string& bytes) {
    // Opening for both reading and writing keeps the existing contents; out alone would truncate
    // the file. Only the bytes from the given offset on are replaced.
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(at);
    out << bytes;
}

class WeaponsKeptProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override { fs::remove_all(work); }

    // The main menu opens the armoury's inventory, as a player's start does.
    test::ProgramOutcome Play(const fs::path& data, const std::string& extra = "") {
        return test::RunProgram("--headless --scene 1 --frames 20 --data-dir " + data.string() + " " + extra,
                                work);
    }
    // A first run, then rifle 2 bought as the armoury writes it.
    void PlayAndBuyRifle2(const fs::path& data) {
        ASSERT_EQ(Play(data).status, 0);
        game::WeaponAbstract inventory = game::WeaponInventory::ReadFile(data / "Weapons.xml");
        // If rifle 2 were owned from the start, finding it bought later would prove nothing. at(1)
        // also throws on a list that is too short, which covers the unchecked [1] below.
        ASSERT_FALSE(inventory.weapons.rifleWeapons.at(1).buy);
        inventory.weapons.rifleWeapons[1].buy = true;
        inventory.weapons.rifleWeapons[1].price = 0;
        game::WeaponInventory::WriteFile(data / "Weapons.xml", inventory);
    }
    static bool Rifle2Bought(const fs::path& data) {
        return game::WeaponInventory::ReadFile(data / "Weapons.xml").weapons.rifleWeapons.at(1).buy;
    }

    // The process id keeps test programs running at the same time out of each other's files.
    fs::path work = fs::temp_directory_path() / ("ws-weapons-kept-" + std::to_string(::getpid()));
};

TEST_F(WeaponsKeptProgram, AStoreThatStartsOverKeepsTheBoughtWeapons) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& db)> damage;
    };
    // "not a database!!" is 16 bytes, exactly the length of the SQLite header string, so the rest
    // of that file stays intact. A file of zero bytes is different: SQLite opens it as a valid
    // database without tables.
    const Case cases[] = {
        {"truncated", [](const fs::path& db) { fs::resize_file(db, 4096); }},
        {"broken header", [](const fs::path& db) { Overwrite(db, 0, "not a database!!"); }},
        {"empty file", [](const fs::path& db) { fs::resize_file(db, 0); }},
        {"another schema",
         [](const fs::path& db) {
             // With the old file still there, sqlite3_open would open it and CREATE TABLE would
             // fail on the existing progress table.
             fs::remove(db);
             Sql(db,
                 "CREATE TABLE progress(name TEXT, amount INTEGER); INSERT INTO progress VALUES('gold', 5);");
         }},
        {"FirstXML NULL",
         [](const fs::path& db) { Sql(db, "UPDATE progress SET value = NULL WHERE key = 'FirstXML';"); }},
        {"a log without its database",
         [](const fs::path& db) {
             // concat appends without a separator, giving progress.db.elsewhere and
             // progress.db-wal; it changes its path, hence the copies of the const db.
             fs::rename(db, fs::path(db).concat(".elsewhere"));
             std::ofstream(fs::path(db).concat("-wal"), std::ios::binary) << std::string(4096, 'w');
         }},
        {"a dangling link",
         [](const fs::path& db) {
             // The directory "gone" is never made, so a database cannot be created through the
             // link either.
             fs::remove(db);
             fs::create_symlink(db.parent_path() / "gone" / "progress.db", db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = work / "data";
        // A rifle left over from the previous case would fail the not-yet-bought check in
        // PlayAndBuyRifle2.
        fs::remove_all(data);
        PlayAndBuyRifle2(data);
        c.damage(data / "progress.db");
        const test::ProgramOutcome outcome = Play(data);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_TRUE(Rifle2Bought(data)) << outcome.err;
    }
}

TEST_F(WeaponsKeptProgram, ADamagedStoreThatStartsOverSaysSoToThePlayer) {
    const fs::path data = work / "data";
    PlayAndBuyRifle2(data);
    Overwrite(data / "progress.db", 0, "not a database!!");
    // The capture is in place before the session starts, so it sees what is logged during the
    // start.
    LogCapture log;
    app::ProgramOptions options;
    options.headless = true;
    options.dataDirectory = data;
    options.scene = 1;
    app::GameSession session(options);
    session.Start();
    for (int i = 0; i < 5; ++i) session.GetRuntime().Step(1.0 / 60.0);
    const PlayerNotices* notices = PlayerNotices::Find(session.GetRuntime());
    ASSERT_NE(notices, nullptr);
    // The count is asserted first because the lines below index both notices; their order is part
    // of the check.
    ASSERT_EQ(notices->Current().size(), 2u);
    // Only the beginning is compared, leaving the end of the kept file's name open.
    EXPECT_TRUE(notices->Current()[0].starts_with(
        "The saved progress was damaged and starts over; the old store is kept as progress.db.damaged-"))
        << notices->Current()[0];
    EXPECT_EQ(notices->Current()[1],
              "The saved progress did not know your weapons: those in Weapons.xml are kept");
    EXPECT_TRUE(log.Contains("The progress store had no record of " + (data / "Weapons.xml").string() +
                             "; the weapons in it are kept"));
    EXPECT_TRUE(Rifle2Bought(data));
}

TEST_F(WeaponsKeptProgram, AStoredWeaponDirectoryThatIsNoPathNeitherHangsNorFloodsTheStart) {
    struct Case {
        const char* name;
        const char* value;  // SQL for the stored text
    };
    // Each value is an SQL expression pasted into the UPDATE below. The printf form repeats one
    // character, so the second value is a slash and 5000 letters, 5001 characters in all.
    const Case cases[] = {
        {"a NUL byte", "CAST(X'2F746D70002F78' AS TEXT)"},
        {"longer than a path may be", "'/' || printf('%.*c', 5000, 'a')"},
        {"a flood", "printf('%.*c', 20000000, 'f')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = work / "data";
        fs::remove_all(data);
        PlayAndBuyRifle2(data);
        Sql(data / "progress.db",
            std::string("UPDATE progress SET value = ") + c.value + " WHERE key = 'persistent';");
        const test::ProgramOutcome outcome = Play(data);  // bounded: a hang fails here
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err.find("Exception in"), std::string::npos) << outcome.err.substr(0, 2000);
        // The flood value is 20000000 characters, 200 times this limit, so echoing it even once to
        // the error output or the log would fail.
        EXPECT_LT(outcome.err.size(), 100000u);
        EXPECT_LT(fs::file_size(data / "wildscope.log"), 100000u);
        EXPECT_TRUE(Rifle2Bought(data));
    }
}

TEST_F(WeaponsKeptProgram, TemporaryFilesOfASaveCutShortAreRemovedAtTheNextStart) {
    const fs::path data = work / "data";
    PlayAndBuyRifle2(data);
    std::ofstream(data / "Weapons.xml.tmp-1f3a9c", std::ios::binary) << "<WeaponStore><Wea";
    std::ofstream(data / "Weapons.xml.tmp-77", std::ios::binary) << "";
    // This name has the .tmp- part but not the Weapons.xml prefix, so a cleanup matching on .tmp-
    // alone would wrongly delete it.
    std::ofstream(data / "notes.tmp-1", std::ios::binary) << "the player's";
    ASSERT_EQ(Play(data).status, 0);
    EXPECT_FALSE(fs::exists(data / "Weapons.xml.tmp-1f3a9c"));
    EXPECT_FALSE(fs::exists(data / "Weapons.xml.tmp-77"));
    EXPECT_TRUE(fs::exists(data / "notes.tmp-1"));
    // The half-written temporary file must not have replaced the complete weapon file either.
    EXPECT_TRUE(Rifle2Bought(data));
}

}  // namespace
}  // namespace ws
