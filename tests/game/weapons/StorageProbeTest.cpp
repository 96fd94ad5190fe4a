// The storage-directory probe on a phone's file system, laid out under a
// temporary directory that stands for "/".
#include <gtest/gtest.h>

#include "engine/ScratchDisk.h"
#include "engine/Time.h"
#include "game/menus/GameStart.h"
#include "game/weapons/StorageProbe.h"
#include "game/weapons/WeaponsFixture.h"

namespace ws::game {
namespace {

namespace fs = std::filesystem;

class StorageProbeTest : public testing::WeaponsFixture {
  protected:
    // Every test starts as a device build, with the probe looking under the temporary directory
    // instead of the real root.
    StorageProbeTest() {
        runtime.Application().isDeviceBuild = true;
        UseRoot(fakeRoot.path());
    }
    // Sets the probe's root and the fixture's copy together, because Candidate builds the expected
    // paths from the copy. The parameter hides the field, hence the explicit this.
    void UseRoot(const fs::path& root) {
        StorageProbe::StateOf(runtime).root = root;
        this->root = root;
    }
    // Joined as plain text because the answers are compared as strings: "data/data" gives the root
    // followed by /data/data/com.wildscope.hunting/files.
    std::string Candidate(const std::string& under) const {
        return root.string() + "/" + under + "/com.wildscope.hunting/files";
    }
    // Each call makes a new probe over the same path list in the runtime's state, so an answer
    // found by one probe is there for the next.
    StorageProbe Probe() { return StorageProbe(runtime, StorageProbe::StateOf(runtime).weaponDataPaths); }

    testing::TemporaryDirectory fakeRoot;
    fs::path root;
};

TEST_F(StorageProbeTest, TheInternalCardIsChosenAndMadeAndTheListHoldsTheFirstCardAndTheEngineDirectory) {
    // Only the parent exists here, so the probe has to make the "files" directory itself. The two
    // cards below already have theirs, yet only sdcard1 is expected in the list.
    fs::create_directories(root / "storage/emulated/0/Android/data/com.wildscope.hunting");
    fs::create_directories(root / "storage/sdcard1/Android/data/com.wildscope.hunting/files");
    fs::create_directories(root / "mnt/sdcard/Android/data/com.wildscope.hunting/files");
    StorageProbe probe = Probe();
    const std::vector<std::string> expected = {Candidate("storage/emulated/0/Android/data"),
                                               Candidate("storage/sdcard1/Android/data"),
                                               data.path().string()};
    EXPECT_EQ(probe.persistentDataPaths(), expected);
    EXPECT_EQ(probe.persistentDataPath(), expected[0]);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Info, "creating directory: " + expected[0]));
    EXPECT_EQ(log.Count("creating directory: "), 1);
    EXPECT_TRUE(fs::is_directory(expected[0]));
    // Whatever the probe does to test the directory, it must leave it empty; each entry still
    // there is reported as a failure.
    for (const auto& entry : fs::directory_iterator(expected[0]))
        ADD_FAILURE() << "left behind " << entry.path();
}

TEST_F(StorageProbeTest,
       WithoutTheFirstCandidatesParentTheAppDataDirectoryServesAndNothingIsCreatedElsewhere) {
    fs::create_directories(root / "data/data/com.wildscope.hunting/files");
    StorageProbe probe = Probe();
    EXPECT_EQ(probe.persistentDataPath(), Candidate("data/data"));
    EXPECT_FALSE(fs::exists(root / "storage"));
    // The two entries are the app data directory and the engine's own.
    EXPECT_EQ(probe.persistentDataPaths().size(), 2u);
}

TEST_F(StorageProbeTest, TheEngineDirectoryIsListedOnceWhenItIsTheChosenCandidate) {
    fs::create_directories(root / "data/data/com.wildscope.hunting/files");
    // The engine's directory now has the same text as the chosen candidate and would appear twice
    // if the list did not drop duplicates.
    runtime.Application().dataDirectory = Candidate("data/data");
    EXPECT_EQ(Probe().persistentDataPaths(), std::vector<std::string>{Candidate("data/data")});
}

TEST_F(StorageProbeTest, ADirectoryThatRefusesFilesIsSkippedWithTheWarningAndNoExceptionReport) {
    WS_MOUNT_SCRATCH_DISK(disk, "1M");
    UseRoot(disk->Dir());
    // The candidate has to be made while the disk is still writable. After the remount it exists
    // but refuses files, so the engine's directory is the answer.
    fs::create_directories(root / "storage/emulated/0/Android/data/com.wildscope.hunting/files");
    ASSERT_TRUE(disk->RemountReadOnly());
    EXPECT_EQ(Probe().persistentDataPath(), data.path().string());
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "persistent data path not writable: " +
                                                      Candidate("storage/emulated/0/Android/data")));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level == LogLevel::Error, false) << line.text;
    ASSERT_TRUE(disk->RemountReadWrite());
}

TEST_F(StorageProbeTest, TheAnswerIsCachedPerScreenAndASecondAskTouchesNothing) {
    fs::create_directories(root / "data/data/com.wildscope.hunting/files");
    EXPECT_EQ(Probe().persistentDataPath(), Candidate("data/data"));
    // The cached directory is removed and a candidate that ranks higher becomes available, so a
    // probe that looked again would answer differently. The check on "files" below shows that the
    // second ask did not create it either.
    fs::remove_all(root / "data");
    fs::create_directories(root / "storage/emulated/0/Android/data/com.wildscope.hunting");
    log.Clear();
    EXPECT_EQ(Probe().persistentDataPath(), Candidate("data/data"));
    EXPECT_FALSE(fs::exists(Candidate("storage/emulated/0/Android/data")));
    // The start scene keeps its own answer, found afresh.
    GameStart* start = nullptr;
    runtime.Instantiate([&](GameObject& root) { start = &root.AddComponent<GameStart>(); });
    EXPECT_EQ(start->persistentDataPath(), Candidate("storage/emulated/0/Android/data"));
}

TEST_F(StorageProbeTest, OnTheDesktopOnlyTheEnginesDirectoryIsListed) {
    // Undoes the fixture's device flag; the card directory made next would be chosen on a device,
    // but must not be listed here.
    runtime.Application().isDeviceBuild = false;
    fs::create_directories(root / "storage/emulated/0/Android/data/com.wildscope.hunting/files");
    EXPECT_EQ(Probe().persistentDataPaths(), std::vector<std::string>{data.path().string()});
}

TEST_F(StorageProbeTest, TheStartSceneLoadsTheMainMenuAfterItsLoadTime) {
    // Scene 1 is registered as a single named object, so finding that object shows the start scene
    // has loaded it.
    runtime.RegisterScene(1, [](Runtime& r) { r.CreateObject("MainMenu"); });
    runtime.Instantiate([&](GameObject& root) { root.AddComponent<GameStart>().loadTime = 0.5f; });
    // At 60 frames a second, 28 frames are 0.47 s, just short of the load time, and the 4 that
    // follow bring it to 0.53 s.
    Frames(28);
    EXPECT_EQ(runtime.Find("MainMenu"), nullptr);
    Frames(4);
    EXPECT_NE(runtime.Find("MainMenu"), nullptr);
}

TEST_F(StorageProbeTest, TheStartScenesWaitRunsOnScaledTime) {
    runtime.RegisterScene(1, [](Runtime& r) { r.CreateObject("MainMenu"); });
    runtime.Instantiate([&](GameObject& root) { root.AddComponent<GameStart>().loadTime = 0.5f; });
    Time::SetTimeScale(0.5f);
    Frames(58);  // 0.48 s of game time: half a second of real time would be long over
    EXPECT_EQ(runtime.Find("MainMenu"), nullptr);
    // 62 frames at half speed make 0.52 s of game time, just past the load time.
    Frames(4);
    EXPECT_NE(runtime.Find("MainMenu"), nullptr);
    // The scale is set through Time and not through this test's runtime, so it is put back to
    // normal before the test ends.
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace ws::game
