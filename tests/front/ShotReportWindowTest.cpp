// The shot report and the trophy board as a player sees them in the window: every
// figure inside the window and clear of the banner, the earned stars lit in gold and
// the chosen animal drawn on the trophy board's stage.
#include <string>
#include <vector>

#include "FrontFixture.h"
#include "engine/ProgressStore.h"
#include "front/AdOverlay.h"
#include "game/hunting/GameplayControl.h"
#include "game/hunting/HuntStats.h"
#include "game/hunting/Trophies.h"
#include "scenes/Scenes.h"

namespace ws::test {
namespace {

// The stars' gold and the trophy stage's backdrop, as the window draws them.
constexpr int kGold[] = {255, 199, 61};
// Matched below with a tolerance of 12, much tighter than the 40 allowed for the stars' gold.
constexpr int kStageBackdrop[] = {107, 117, 92};

class ShotReportWindowTest : public FrontTest {
  protected:
    // Only seeds the store and loads no scene, so each test can add its own keys or trophies
    // before it opens the scene it needs.
    void LoadFirstScene() override {
        ProgressStore& store = runtime->Store();
        store.SetInt("tutorial", 1);
        store.SetInt("oncer", -1);
        store.SetInt("oneshot", 0);
    }
    // Looks before each frame, so no frame runs if the object is already active. A failed
    // assertion here leaves only this helper; the calling test is marked failed but carries on.
    void FramesUntil(int most, const char* shown) {
        for (int frames = 0; frames < most && !ActiveObject(shown); ++frames) Frames(1);
        ASSERT_TRUE(ActiveObject(shown)) << shown;
    }
    // A missing or undrawn object fails the test but yields an empty rectangle, so the caller can
    // go on and report its other names too.
    front::ScreenRect Drawn(const std::string& name) {
        const GameObject* object = TestSceneParts::Object(name.c_str());
        EXPECT_NE(object, nullptr) << name;
        if (!object) return {};
        const auto rect = frontEnd->Ui().DrawnRect(*object);
        EXPECT_TRUE(rect.has_value()) << name;
        return rect.value_or(front::ScreenRect{});
    }
    // Inside the 1280 x 720 window and not under the advertisement banner.
    void ExpectInSight(const std::vector<std::string>& names) {
        const front::ScreenRect banner = frontEnd->Ads().BannerRect();
        for (const std::string& name : names) {
            const front::ScreenRect rect = Drawn(name);
            EXPECT_GE(rect.x, 0.0f) << name;
            EXPECT_GE(rect.y, 0.0f) << name;
            EXPECT_LE(rect.x + rect.width, 1280.0f) << name;
            EXPECT_LE(rect.y + rect.height, 720.0f) << name;
            // The comparisons are strict, so touching edges do not count as overlap: a figure that
            // starts at y 50 clears a banner that ends at 50. A banner of zero width covers
            // nothing.
            const bool underBanner = banner.width > 0.0f && rect.y < banner.y + banner.height &&
                                     rect.y + rect.height > banner.y && rect.x < banner.x + banner.width &&
                                     rect.x + rect.width > banner.x;
            EXPECT_FALSE(underBanner) << name << " lies under the banner";
        }
    }
    // Counts the pixels near gold inside the object's drawn rectangle, which is cut to whole
    // pixels and used directly as picture coordinates.
    int GoldPixels(const Picture& picture, const std::string& name) {
        const front::ScreenRect r = Drawn(name);
        return picture.CountNear(static_cast<int>(r.x), static_cast<int>(r.y),
                                 static_cast<int>(r.x + r.width), static_cast<int>(r.y + r.height), kGold[0],
                                 kGold[1], kGold[2], 40);
    }
};

TEST_F(ShotReportWindowTest, TheWinPanelShowsTheFiguresAndTwoLitStarsInSight) {
    runtime->Store().SetInt("LevelCount", 2);
    runtime->Store().SetInt("TimeMode", 0);
    OpenGameScene(scenes::kHuntingScene);
    // The instance is tested before its flag is read because it can still be null in the first
    // frames.
    for (int frames = 0;
         frames < 900 && !(game::GameplayControl::instance && game::GameplayControl::instance->allowUpdate);
         ++frames)
        Frames(1);
    game::HuntStats& stats = *game::HuntStats::instance;
    for (int shot = 0; shot < 10; ++shot) stats.RecordShot();
    // Seven hits from ten shots make the 70 % checked below. Only the first hit is at 212 m and
    // the six after it are at 40 m, so the longest shot must be kept rather than overwritten by
    // the latest.
    for (int hit = 0; hit < 7; ++hit) stats.RecordHit(hit == 0 ? 212.0f : 40.0f, hit == 0);
    // The kills are written straight to the store, as many as the level has animals, and the win
    // panel is then awaited without one being shot.
    runtime->Store().SetInt("EnemyKilled", game::GameplayControl::instance->totalEnemies);
    FramesUntil(600, "winPanel");
    Frames(10);
    Keep("win_panel_stars");

    ExpectInSight({"ShotReport", "ShotReportTitle", "ReportStar1", "ReportStar3", "ShotsText", "HitsText",
                   "AccuracyText", "VitalShotsText", "LongestShotText", "HuntTimeText", "StarRule1",
                   "StarRule3", "WinTitle", "NextButton"});
    EXPECT_EQ(TestSceneParts::Object("AccuracyText")->GetComponent<Text>()->text, "70 %");
    EXPECT_EQ(TestSceneParts::Object("LongestShotText")->GetComponent<Text>()->text, "212 m");
    const Picture picture = Capture();
    EXPECT_GT(GoldPixels(picture, "ReportStar1"), 300);
    EXPECT_GT(GoldPixels(picture, "ReportStar2"), 300);
    // The third star may hold a few pixels near gold, but far fewer than the 300 that a lit one
    // must exceed.
    EXPECT_LT(GoldPixels(picture, "ReportStar3"), 30);
}

TEST_F(ShotReportWindowTest, TheTrophyBoardListsTheTakenAndDrawsTheChosenAnimal) {
    ProgressStore& store = runtime->Store();
    game::Trophies::RecordKill(store, "elephant", 238.0f, game::ShotZone::Heart);
    game::Trophies::RecordKill(store, "zebra", 96.0f, game::ShotZone::Head);
    // The second zebra shot is shorter and comes later, so the best shot must stay at 96 m to the
    // head.
    game::Trophies::RecordKill(store, "zebra", 41.0f, game::ShotZone::Body);
    OpenGameScene(scenes::kMainMenuScene);
    // The promotion popup opens over the menu and has to be closed before the trophies button can
    // be clicked.
    FramesUntil(600, "CloseUTMCrossPromotionButton");
    ClickOnWidget("CloseUTMCrossPromotionButton");
    ClickOnWidget("TrophiesButton", 20);
    ASSERT_TRUE(ActiveObject("TrophyBoard"));
    Keep("trophy_board");

    ExpectInSight({"TrophyTitle", "OnBackTrophiesButton", "TrophyRowZebra", "TrophyRowElephant",
                   "TrophyStageWindow", "TrophyChosenName", "TrophyChosenTaken", "TrophyChosenBestShot"});
    // No row has been clicked, so the board itself has chosen the zebra on opening; the elephant's
    // 238 m must not appear here.
    EXPECT_EQ(TestSceneParts::Object("TrophyChosenBestShot")->GetComponent<Text>()->text,
              "BEST SHOT  96 m  HEAD");
    // The stage shows its backdrop with the zebra standing in it.
    const front::ScreenRect stage = Drawn("TrophyStageWindow");
    const Picture picture = Capture();
    const int x0 = static_cast<int>(stage.x), y0 = static_cast<int>(stage.y);
    const int x1 = static_cast<int>(stage.x + stage.width), y1 = static_cast<int>(stage.y + stage.height);
    const int all = (x1 - x0) * (y1 - y0);
    const int backdrop =
        picture.CountNear(x0, y0, x1, y1, kStageBackdrop[0], kStageBackdrop[1], kStageBackdrop[2], 12);
    // Two limits bracket the picture: on a stage of 300 x 200, or 60000 pixels, over 20000 must be
    // backdrop and over 3000 must be something else. An empty stage fails the second, a stage
    // without its backdrop the first.
    EXPECT_GT(backdrop, all / 3);
    EXPECT_GT(all - backdrop, all / 20) << "no animal on the stage";
}

}  // namespace
}  // namespace ws::test
