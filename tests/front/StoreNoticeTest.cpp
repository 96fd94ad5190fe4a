// The window tells the player when progress is not being saved.
#include <gtest/gtest.h>

#include <memory>

#include "engine/PlayerNotices.h"
#include "engine/ProgressStore.h"
#include "front/FrontFixture.h"

namespace ws::test {
namespace {

// The fixture's window, on a store whose backend can say it is not saving.
class StoreNoticeTest : public FrontTest {
  protected:
    // The base fixture runs first, then its front end and runtime are replaced by a pair built on
    // a store backend that the test can reach.
    void SetUp() override {
        FrontTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp, so it has to
        // be checked again here.
        if (IsSkipped() || HasFatalFailure()) return;
        // The front end was built on the runtime, so it goes first.
        frontEnd.reset();
        runtime.reset();
        auto memory = std::make_unique<MemoryStoreBackend>();
        // Taken before the move below, which leaves the unique_ptr null. The test keeps this
        // pointer without owning the backend.
        backend = memory.get();
        RuntimeOptions options;
        options.headless = false;
        options.storeBackend = std::move(memory);
        runtime = std::make_unique<Runtime>(std::move(options));
        frontEnd = std::make_unique<front::FrontEnd>(*runtime);
        front::WindowOptions window;
        window.vsync = false;
        ASSERT_TRUE(frontEnd->Open(window, false));
        LoadFirstScene();
    }
    // The notice's amber frame and text along the top of the window.
    int AmberAtTheTop() {
        const Picture picture = Capture();
        // Searches the top eighth of the picture, 90 rows of 720. Amber in the scene itself counts
        // as well, so the tests compare against a count taken without a notice.
        return picture.CountNear(0, 0, picture.width, picture.height / 8, 250, 195, 50, 30);
    }

    MemoryStoreBackend* backend = nullptr;
};

TEST_F(StoreNoticeTest, ANoticeShowsAtTheTopOnlyWhileProgressIsNotSaved) {
    Frames(3);
    const int without = AmberAtTheTop();
    backend->notice = "Progress will not be saved: the data directory /media/backup is read-only";
    Frames(2);
    const int with = AmberAtTheTop();
    Keep("store-notice");
    EXPECT_GT(with, without + 500) << "amber pixels without the notice " << without << ", with it " << with;
    backend->notice.clear();
    Frames(2);
    EXPECT_LT(AmberAtTheTop(), without + 50);
}

TEST_F(StoreNoticeTest, TheGamesNoticesShowUnderTheStoresAndGoWhenTheirTimeIsOver) {
    Frames(3);
    const int without = AmberAtTheTop();
    // The last argument is the notice's life in seconds, long enough to outlast the few frames
    // until both lines are counted.
    PlayerNotices::Of(*runtime).Post("test", "The weapon was not bought and no gold was taken", 0.5);
    Frames(2);
    const int one = AmberAtTheTop();
    backend->notice = "Progress will not be saved: the data directory /media/backup is read-only";
    Frames(2);
    const int two = AmberAtTheTop();
    Keep("store-and-game-notices");
    EXPECT_GT(one, without + 300);
    EXPECT_GT(two, one + 300) << "both lines show, one under the other";
    backend->notice.clear();
    // With the store's notice cleared and the game's expired, the count must fall back to the
    // starting level.
    runtime->Step(1.0);  // past the notice's half second
    Frames(2);
    EXPECT_LT(AmberAtTheTop(), without + 50);
}

}  // namespace
}  // namespace ws::test
