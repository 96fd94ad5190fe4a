// The weapon file on disk: its exact first-run layout, values that survive a
// save and a load, hand-edited and damaged files, the file going missing, and
// saves cut short by a kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "engine/PlayerNotices.h"
#include "game/weapons/StorageProbe.h"
#include "game/weapons/WeaponFile.h"
#include "game/weapons/WeaponInventory.h"
#include "game/weapons/WeaponsFixture.h"

namespace ws::game {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::WriteAll;

// Loads and saves the weapons file in the fixture's data directory and checks what a load settles:
// the inventory in memory, the file on disk and the store keys FirstXML and persistent. Load fills
// the weapons member, and several tests empty it first so that old values cannot pass for loaded
// ones. A file that cannot be read as an inventory is moved aside and replaced by the built-in
// one, while a file that went missing is first replaced in memory alone. Later tests take the
// directory away, kill a process while it saves and put unusable paths in the store.
class InventoryFileTest : public testing::WeaponsFixture {
  protected:
    // The directory is handed over as a callback, so it is looked up during the load and not when
    // the lambda is made.
    void Load() {
        WeaponFile::Load(
            store(), [this] { return Probe().persistentDataPath(); }, weapons);
    }
    StorageProbe Probe() { return StorageProbe(runtime, StorageProbe::StateOf(runtime).weaponDataPaths); }
    // Finds the files a repair has set aside by the fixed start of their names; the rest varies,
    // so tests take the full name from here. Subdirectories are not searched. The iterator
    // promises no order, which does not matter while tests expect one file at most.
    std::vector<fs::path> DamagedFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(data.path()))
            if (entry.path().filename().string().starts_with("Weapons.xml.damaged-"))
                found.push_back(entry.path());
        return found;
    }

    WeaponAbstract weapons;
};

TEST_F(InventoryFileTest, TheFirstRunWritesTheBuiltInInventoryInTheFilesLayoutByteForByte) {
    Load();
    EXPECT_EQ(store().GetInt("FirstXML", 0), 1);
    EXPECT_EQ(store().GetString("persistent"), data.path().string());
    // Compared as text and not as parsed values, so a change in indentation, element order or
    // number form fails as well.
    EXPECT_EQ(ReadAll(WeaponsFile()), ReadAll(WS_SOURCE_DIR "/tests/game/weapons/FirstRunWeapons.xml"));
    ASSERT_EQ(weapons.weapons.rifleWeapons.size(), 7u);
    ASSERT_EQ(weapons.weapons.shotWeapons.size(), 6u);
    EXPECT_EQ(weapons, WeaponInventory::BuiltIn());
}

TEST_F(InventoryFileTest, EveryFieldComesBackAsSavedIncludingFloatsAndTextPastAscii) {
    Load();
    Weapons& rifle = weapons.weapons.rifleWeapons[2];
    // The escapes are the UTF-8 bytes of U+00E9 and U+2605, which the file must carry as character
    // references. The markup characters must be escaped too, while the quotes may stand as they
    // are in element text.
    rifle.Name = "Caf\xC3\xA9 <Rifle> & \"Co\" \xE2\x98\x85";
    // XML parsers turn a literal carriage return and line feed into a line feed alone, so the
    // return has to be written as a character reference to survive.
    rifle.Type = "tab\there\r\nline";
    // Written as a subtraction because 2147483648 does not fit an int, so the plain literal would
    // have a wider type.
    rifle.maxPower = -2147483647 - 1;
    rifle.damage = 0.1f;
    // 1e-45f rounds to the smallest float above zero. With the largest float and negative zero
    // below, it tries the ends of what the number text must carry.
    rifle.range = 1e-45f;
    rifle.accuracy = std::numeric_limits<float>::max();
    rifle.ammo_Capacity = -0.0f;
    rifle.equiped = true;
    rifle.buy = true;
    rifle.price = 2147483647;
    weapons.weapons.shotWeapons[5].damage = 25.0f;
    // A name of one space is lost if the reader drops text made of nothing but white space.
    weapons.weapons.shotWeapons[4].Name = " ";
    WeaponFile::Save(store(), weapons);

    const std::string text = ReadAll(WeaponsFile());
    // The unsigned type matters: where char is signed, bytes from 0x80 up would be negative and
    // slip under the limit.
    for (unsigned char c : text) ASSERT_LT(c, 0x80) << "the file must be plain ASCII";
    // The short form that reads back to the same float is expected: 0.1 and not 0.100000001, and
    // 25 without a point.
    EXPECT_NE(text.find("<Damage>0.1</Damage>"), std::string::npos);
    EXPECT_NE(text.find("<Damage>25</Damage>"), std::string::npos);
    EXPECT_NE(text.find("Caf&#xe9; &lt;Rifle&gt; &amp; \"Co\" &#x2605;"), std::string::npos);

    WeaponAbstract before = weapons;
    weapons = {};
    Load();
    EXPECT_EQ(weapons.weapons.rifleWeapons[2].Name, before.weapons.rifleWeapons[2].Name);
    EXPECT_EQ(weapons.weapons.rifleWeapons[2].Type, before.weapons.rifleWeapons[2].Type);
    EXPECT_EQ(weapons, before);
    // Negative zero equals zero under ==, so the comparison above cannot see a lost sign; signbit
    // can.
    EXPECT_TRUE(std::signbit(weapons.weapons.rifleWeapons[2].ammo_Capacity));
}

TEST_F(InventoryFileTest, ValuesThatAreNoNumberAreWrittenInTheSerializersWordsAndReadBack) {
    Load();
    weapons.weapons.rifleWeapons[0].damage = std::numeric_limits<float>::infinity();
    weapons.weapons.rifleWeapons[0].range = -std::numeric_limits<float>::infinity();
    weapons.weapons.rifleWeapons[0].accuracy = std::numeric_limits<float>::quiet_NaN();
    WeaponFile::Save(store(), weapons);
    const std::string text = ReadAll(WeaponsFile());
    EXPECT_NE(text.find("<Damage>INF</Damage>"), std::string::npos);
    EXPECT_NE(text.find("<Range>-INF</Range>"), std::string::npos);
    EXPECT_NE(text.find("<Accuracy>NaN</Accuracy>"), std::string::npos);
    weapons = {};
    Load();
    // A word the reader did not know would have led to a repair and built-in values, so the
    // absence of a damaged file shows that all three were accepted.
    EXPECT_TRUE(DamagedFiles().empty());
    EXPECT_EQ(weapons.weapons.rifleWeapons[0].damage, std::numeric_limits<float>::infinity());
    EXPECT_EQ(weapons.weapons.rifleWeapons[0].range, -std::numeric_limits<float>::infinity());
    // NaN is unequal to everything, itself included, so this field needs isnan where the others
    // use ==.
    EXPECT_TRUE(std::isnan(weapons.weapons.rifleWeapons[0].accuracy));
}

TEST_F(InventoryFileTest, ADamagedFileMadeAgainIsToldToThePlayer) {
    Load();
    // Two elements are opened and not closed, so the text is not well-formed XML and the next load
    // has to repair it.
    WriteAll(WeaponsFile(), "<WeaponStore><Weapons>");
    Load();
    ASSERT_EQ(DamagedFiles().size(), 1u);
    const PlayerNotices* notices = PlayerNotices::Find(runtime);
    ASSERT_NE(notices, nullptr);
    ASSERT_EQ(notices->Current().size(), 1u);
    EXPECT_EQ(notices->Current()[0], "Weapons.xml was damaged: kept as " +
                                         DamagedFiles()[0].filename().string() +
                                         ", and the weapons start over from the built-in ones");
}

// One change to the text of a first-run file and whether the result still loads. The name becomes
// part of the test's name, so it has to be unique and made of letters, digits or underscores.
struct HandEdit {
    const char* name;
    std::string (*edit)(std::string);
    bool loads;
};

// Changes the first occurrence alone. The text searched for must be present: find gives npos
// otherwise and replace throws out_of_range, so an edit that no longer fits the layout fails
// instead of testing an unchanged file.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// The flag draws the line: unknown elements and a missing field are tolerated, while a wrong root,
// a value that does not parse and a document past the size or depth limit count as damage.
const HandEdit kHandEdits[] = {
    {"ExtraElement",
     [](std::string t) { return Replace(t, "<Price>", "<Colour>red</Colour>\n      <Price>"); }, true},
    {"ExtraElementWithChildren",
     [](std::string t) { return Replace(t, "<Weapons>", "<Weapons><Note><Line>x</Line></Note>"); }, true},
    {"MissingField", [](std::string t) { return Replace(t, "<Accuracy>70</Accuracy>", ""); }, true},
    {"AnotherRoot",
     [](std::string t) {
         // Both tags are renamed, so the document stays well-formed and the root's name is all
         // that is wrong with it.
         return Replace(Replace(t, "<WeaponStore ", "<Inventory "), "</WeaponStore>", "</Inventory>");
     },
     false},
    {"Truncated", [](std::string t) { return t.substr(0, t.size() / 2); }, false},
    {"Empty", [](std::string) { return std::string(); }, false},
    {"BadNumber", [](std::string t) { return Replace(t, "<Price>600</Price>", "<Price>6OO</Price>"); },
     false},
    {"BadBool", [](std::string t) { return Replace(t, "<Bought>true</Bought>", "<Bought>yes</Bought>"); },
     false},
    {"NumberTooBig",
     [](std::string t) { return Replace(t, "<Price>600</Price>", "<Price>99999999999</Price>"); }, false},
    // The standard .NET serializer's number forms are read, and only those.
    {"SignedInteger", [](std::string t) { return Replace(t, "<Price>600</Price>", "<Price> +600 </Price>"); },
     true},
    {"SerializerInfinity",
     [](std::string t) { return Replace(t, "<Damage>110</Damage>", "<Damage>-INF</Damage>"); }, true},
    {"SerializerNaN",
     [](std::string t) { return Replace(t, "<Damage>110</Damage>", "<Damage>NaN</Damage>"); }, true},
    {"PointWithoutFraction",
     [](std::string t) { return Replace(t, "<Damage>110</Damage>", "<Damage>+1.5E2</Damage>"); }, true},
    {"LowerCaseInfinity",
     [](std::string t) { return Replace(t, "<Damage>110</Damage>", "<Damage>inf</Damage>"); }, false},
    {"SpelledInfinity",
     [](std::string t) { return Replace(t, "<Damage>110</Damage>", "<Damage>Infinity</Damage>"); }, false},
    {"LowerCaseNaN", [](std::string t) { return Replace(t, "<Damage>110</Damage>", "<Damage>nan</Damage>"); },
     false},
    {"HexFloat", [](std::string t) { return Replace(t, "<Damage>110</Damage>", "<Damage>0x1p3</Damage>"); },
     false},
    {"TwoSigns", [](std::string t) { return Replace(t, "<Price>600</Price>", "<Price>+-600</Price>"); },
     false},
    {"FloatPastItsRange",
     [](std::string t) { return Replace(t, "<Damage>110</Damage>", "<Damage>1e39</Damage>"); }, false},
    {"DocumentType",
     [](std::string t) {
         // The declared entity is not used anywhere; the presence of a document type is enough for
         // a refusal.
         return Replace(t, "<WeaponStore ", "<!DOCTYPE WeaponStore [<!ENTITY a \"b\">]>\n<WeaponStore ");
     },
     false},
    {"TooDeep",
     [](std::string t) {
         // Six unknown elements inside one another, all properly closed. ExtraElementWithChildren
         // nests two and loads, so it is the depth that is refused here.
         return Replace(t, "<Price>0</Price>", "<Price>0</Price><a><b><c><d><e><f></f></e></d></c></b></a>");
     },
     false},
    {"OverAMegabyte",
     [](std::string t) {
         // The comment alone holds 1 << 20, or 1048576, characters, so the file is past a megabyte
         // although its inventory is unchanged.
         return Replace(t, "<Weapons>", "<Weapons><!--" + std::string(1 << 20, 'x') + "-->");
     },
     false},
};

class HandEditedFileTest : public InventoryFileTest, public ::testing::WithParamInterface<HandEdit> {};

TEST_P(HandEditedFileTest, LoadsWhenStillAnInventoryElseIsMovedAsideAndMadeAgain) {
    Load();
    const std::string edited = GetParam().edit(ReadAll(WeaponsFile()));
    WriteAll(WeaponsFile(), edited);
    weapons = {};
    Load();
    // The same bytes on disk show that the load did not rewrite an odd but valid form, such as a
    // price of +600 with spaces round it, in its own style.
    if (GetParam().loads) {
        EXPECT_EQ(weapons.weapons.rifleWeapons.size(), 7u);
        EXPECT_TRUE(DamagedFiles().empty());
        EXPECT_EQ(ReadAll(WeaponsFile()), edited) << "a sound file is never rewritten by a load";
        return;
    }
    const std::vector<fs::path> aside = DamagedFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), edited) << "the damaged file is kept as it was";
    EXPECT_EQ(ReadAll(WeaponsFile()), WeaponInventory::Write(WeaponInventory::BuiltIn()));
    EXPECT_EQ(weapons, WeaponInventory::BuiltIn());
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Weapons.xml could not be loaded ("));
    EXPECT_TRUE(log.Contains("moved aside as " + aside[0].filename().string()));
    // And the next load reads the new file, without another repair.
    Load();
    // A second damaged file would mean that the repair had written something its own reader
    // rejects.
    EXPECT_EQ(DamagedFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Edits, HandEditedFileTest, ::testing::ValuesIn(kHandEdits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryFileTest, TwoEquippedShotgunsMeanTheLaterOne) {
    Load();
    // Indexes 1 and 4 are both flagged and the last in order counts, so the answer is 4, both
    // after a load and for a level.
    weapons.weapons.shotWeapons[1].equiped = true;
    weapons.weapons.shotWeapons[4].equiped = true;
    WeaponFile::Save(store(), weapons);
    Load();
    EXPECT_EQ(WeaponInventory::LastEquipped(weapons.weapons.shotWeapons), 4);
    EXPECT_EQ(WeaponInventory::LastEquipped(WeaponFile::ReadForLevel(store()).weapons.shotWeapons), 4);
    // No rifle is equipped in the built-in inventory, and -1 stands for none.
    EXPECT_EQ(WeaponInventory::LastEquipped(weapons.weapons.rifleWeapons), -1);
}

TEST_F(InventoryFileTest, AMissingFileFallsBackOnceWithoutWritingThenIsMadeAgain) {
    Load();
    weapons.weapons.rifleWeapons[1].buy = true;
    WeaponFile::Save(store(), weapons);
    // FirstXML is 1 by now, so the file counts as lost and not as one still to be made by a first
    // run.
    fs::remove(WeaponsFile());

    Load();
    EXPECT_EQ(store().GetInt("FirstXML", 1), 0);
    EXPECT_FALSE(fs::exists(WeaponsFile()));
    EXPECT_EQ(weapons, WeaponInventory::BuiltIn());

    // A save in between writes what is in memory at the same place...
    weapons.weapons.rifleWeapons[3].buy = true;
    WeaponFile::Save(store(), weapons);
    EXPECT_TRUE(WeaponInventory::ReadFile(WeaponsFile()).weapons.rifleWeapons[3].buy);
    // ...and the next load takes the first-run branch, which keeps the file it finds.
    Load();
    EXPECT_EQ(store().GetInt("FirstXML", 0), 1);
    // Had the first-run branch written the built-in inventory over the file, the flag on rifle 4
    // would be gone from both places.
    EXPECT_TRUE(WeaponInventory::ReadFile(WeaponsFile()).weapons.rifleWeapons[3].buy);
    EXPECT_TRUE(weapons.weapons.rifleWeapons[3].buy);
}

TEST_F(InventoryFileTest, AFifoWhereTheFileGoesIsMovedAsideInsteadOfWaitedOn) {
    Load();
    fs::remove(WeaponsFile());
    ASSERT_EQ(::mkfifo(WeaponsFile().c_str(), 0644), 0);
    weapons = {};
    Load();  // would wait for a writer for ever
    EXPECT_EQ(weapons, WeaponInventory::BuiltIn());
    EXPECT_TRUE(fs::is_regular_file(WeaponsFile()));
    ASSERT_EQ(DamagedFiles().size(), 1u);
    // The FIFO has to be renamed as it stands, since copying its contents would mean opening it.
    EXPECT_TRUE(fs::is_fifo(DamagedFiles()[0]));
    EXPECT_TRUE(log.Contains("not a regular file"));
}

TEST_F(InventoryFileTest, WithNoStorageDirectoryTheInventoryLivesInMemoryAndNothingIsWrittenAtTheRoot) {
    // An empty directory followed by a slash and the file name would give a path at the root of
    // the file system, which the exists checks below rule out.
    runtime.Application().dataDirectory.clear();
    Load();
    EXPECT_EQ(store().GetInt("FirstXML", 0), 1);
    // The default tells an empty text that was stored from a key that was not written at all.
    EXPECT_EQ(store().GetString("persistent", "unset"), "");
    EXPECT_EQ(weapons, WeaponInventory::BuiltIn());
    EXPECT_FALSE(fs::exists("/Weapons.xml"));
    // A purchase is kept for the run: the next load and a level both see it.
    weapons.weapons.rifleWeapons.at(2).buy = true;
    WeaponFile::Save(store(), weapons);
    EXPECT_FALSE(fs::exists("/Weapons.xml"));
    const WeaponAbstract saved = weapons;
    // Emptied so that the purchase can come back from nowhere but what the save kept in memory.
    weapons = {};
    Load();
    EXPECT_EQ(weapons, saved);
    EXPECT_EQ(WeaponFile::ReadForLevel(store()), saved);
}

TEST_F(InventoryFileTest, ASaveKilledAtAnyMomentLeavesAFileThatLoads) {
    Load();
    WeaponAbstract other = weapons;
    // The long names make the two versions differ in length, so a write in place that was cut
    // short would leave a mixture equal to neither.
    for (Weapons& rifle : other.weapons.rifleWeapons) rifle.Name = std::string(300, 'n');
    const WeaponAbstract first = weapons;
    for (int kill = 0; kill < 25; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child saves the two versions in turn until it is killed. A failed save ends it
        // through _exit(3), which skips the exit handlers inherited from the test program and
        // keeps the child out of the remaining tests.
        if (child == 0) {
            for (int i = 0;; ++i) {
                try {
                    WeaponInventory::WriteFile(WeaponsFile(), i % 2 ? other : first);
                } catch (...) {
                    ::_exit(3);
                }
            }
        }
        // The wait grows by 397 microseconds a round, from 500 to 10028 at the last kill, so that
        // the kills fall at different points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(500 + 397 * kill));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // This is false for a child that left through _exit(3), so a save that threw is not taken
        // for one that survived a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
        // Read directly and not through Load, which would repair a damaged file and so hide the
        // damage.
        const WeaponAbstract read = WeaponInventory::ReadFile(WeaponsFile());
        EXPECT_TRUE(read == first || read == other) << "after kill " << kill;
    }
}

TEST_F(InventoryFileTest, OnTheDesktopTheFileIsTheDataDirectorysWhateverTheStoreRemembers) {
    const fs::path original = data.path() / "original";
    const fs::path copy = data.path() / "copy";
    runtime.Application().dataDirectory = copy;
    struct Case {
        const char* name;
        std::string stored;
    };
    // The text with the NUL byte is given its length of 7, because a string made from the bare
    // literal would end at the NUL. The last one is 20 << 20 bytes long.
    const Case cases[] = {
        {"the directory it was copied from", original.string()},
        {"the same directory as first given", "copy"},
        {"a NUL byte", std::string("/tmp\0/x", 7)},
        {"longer than a path may be", "/" + std::string(5000, 'a')},
        {"a flood", std::string(20 << 20, 'f')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(original);
        fs::remove_all(copy);
        fs::create_directories(original);
        fs::create_directories(copy);
        WeaponAbstract bought = WeaponInventory::BuiltIn();
        // The original gets rifle 2 alone and the copy rifles 2 and 3, so the loaded inventory
        // tells which of the two files was read.
        bought.weapons.rifleWeapons[1].buy = true;
        WeaponInventory::WriteFile(original / "Weapons.xml", bought);
        bought.weapons.rifleWeapons[2].buy = true;
        WeaponInventory::WriteFile(copy / "Weapons.xml", bought);
        const std::string originalText = ReadAll(original / "Weapons.xml");
        store().SetInt("FirstXML", 1);
        store().SetString("persistent", c.stored);
        // Cleared in each round, since a warning left from the round before would satisfy the
        // check below.
        log.Clear();

        Load();
        EXPECT_EQ(weapons, bought);
        weapons.weapons.rifleWeapons[3].buy = true;
        // The save follows the directory in use as well: rifle 4 turns up in the copy, the
        // original keeps its bytes and the store now holds the copy's path.
        EXPECT_TRUE(WeaponFile::Save(store(), weapons));
        EXPECT_TRUE(WeaponInventory::ReadFile(copy / "Weapons.xml").weapons.rifleWeapons[3].buy);
        EXPECT_EQ(ReadAll(original / "Weapons.xml"), originalText);
        EXPECT_EQ(store().GetString("persistent"), copy.string());
        EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "which is not the data directory in use; using " +
                                                          copy.string() + " instead"));
        // Stored texts of 5001 bytes and of 20 megabytes must be shortened before a log line
        // quotes them.
        for (const LogCapture::Line& line : log.Lines())
            EXPECT_LT(line.text.size(), 1000u) << line.text.substr(0, 80);
    }
}

TEST_F(InventoryFileTest, ADataDirectoryGivenRelativeIsRememberedAsTheSameDirectoryReachedAnyWay) {
    // The working directory belongs to the whole process, so it is remembered here and put back
    // before the checks.
    const fs::path before = fs::current_path();
    fs::current_path(data.path());
    fs::create_directory("save");
    runtime.Application().dataDirectory = "save";
    Load();
    weapons.weapons.rifleWeapons[1].buy = true;
    WeaponFile::Save(store(), weapons);
    fs::current_path(before);
    // The absolute form is what has to be stored, since a bare "save" would name another place
    // once the working directory has changed.
    EXPECT_EQ(store().GetString("persistent"), (data.path() / "save").string());

    // Later opened by its absolute path from elsewhere: the same file, nothing reset.
    runtime.Application().dataDirectory = data.path() / "save" / "";
    weapons = {};
    Load();
    EXPECT_TRUE(weapons.weapons.rifleWeapons[1].buy);
    // Joining an empty part leaves a slash at the end, so the path is spelled differently from the
    // stored one; compared as plain text, the two would count as different directories.
    EXPECT_FALSE(log.Contains("not the data directory in use"));
}

TEST_F(InventoryFileTest, OnADeviceAStoredTextThatIsNoPathIsRefusedAtOnce) {
    // Under the device rules such a text is not replaced by the data directory, as in the desktop
    // test above: no path is given and a level gets the built-in weapons.
    runtime.Application().isDeviceBuild = true;
    const std::string stored[] = {std::string("/tmp\0/x", 7), "/" + std::string(5000, 'a'), "relative/dir"};
    // Each reason belongs to the stored text at the same index. The second text is a slash and
    // 5000 letters, hence 5001 bytes.
    const char* reasons[] = {"it holds a NUL byte", "it is 5001 bytes long", "it is not an absolute path"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(reasons[i]);
        store().SetInt("FirstXML", 1);
        store().SetString("persistent", stored[i]);
        EXPECT_FALSE(WeaponFile::RememberedPath(store()));
        EXPECT_EQ(WeaponFile::ReadForLevel(store()), WeaponInventory::BuiltIn());
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, std::string("is not used: ") + reasons[i]));
    }
}

}  // namespace
}  // namespace ws::game
