// The menu's and the level's panels as a player sees them in the window: toggle
// labels beside their boxes, no blank buttons, the fortune wheel drawn and turning,
// the menu's animals clear of the buttons, and a link that cannot be opened saying so.
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "FrontFixture.h"
#include "engine/Application.h"
#include "engine/Physics.h"
#include "engine/ProgressStore.h"
#include "engine/Time.h"
#include "game/hunting/GameplayControl.h"
#include "kit/NpcAi.h"
#include "scenes/Scenes.h"
#include "services/wheel/FortuneWheel.h"

namespace ws::test {
namespace {

// Starts every test on the main menu with known settings. The tests call CloseThePromotion before
// they touch anything else, and OpenTheHuntingLevel when they need the pause panel. They read
// captured pixels as well as widget state, so the colours and proportions below have to follow how
// the front draws.
class PanelsWindowTest : public FrontTest {
  protected:
    // The environment belongs to the whole process, and TearDown runs even when a failed assertion
    // ended the test early, so this is where PATH goes back. An empty savedPath_ leaves PATH
    // alone.
    void TearDown() override {
        if (!savedPath_.empty()) setenv("PATH", savedPath_.c_str(), 1);
        FrontTest::TearDown();
    }
    void LoadFirstScene() override {
        // The settings are stored before the scene opens, so that anything it reads while loading
        // already finds them.
        ProgressStore& store = runtime->Store();
        // Not the first visit, every switch off: an empty box shows no tick.
        store.SetInt("tutorial", 1);
        store.SetInt("oncer", -1);
        for (const char* key : {"Sound", "Music", "Autofire", "oneshot"}) store.SetInt(key, 0);
        // The slider test expects the knob at this fraction of its length; change the two
        // together.
        store.SetFloat("MouseSensitivity", 0.4f);
        OpenGameScene(scenes::kMainMenuScene);
        Frames(3);
    }
    static bool Active(const char* name) { return ActiveObject(name); }
    void ClickOn(const char* name) { ClickOnWidget(name); }
    void CloseThePromotion() {
        // Waits up to 600 frames for the close button to become active, and goes on as soon as it
        // is.
        for (int frames = 0; frames < 600 && !Active("CloseUTMCrossPromotionButton"); ++frames) Frames(1);
        ClickOn("CloseUTMCrossPromotionButton");
    }
    // The level number has to be in the store before the scene loads. The wait then ends on the
    // first frame past the opening ones where the loading panel is hidden and the game accepts
    // updates, or after 900 frames.
    void OpenTheHuntingLevel() {
        runtime->Store().SetInt("LevelCount", 3);
        runtime->LoadSceneNow(scenes::kHuntingScene);
        for (int frames = 0; frames < 900; ++frames) {
            Frames(1);
            const GameObject* ready = TestSceneParts::Object("StartLoadingPanel");
            // A hidden panel does not count as loaded during the first frames. The null checks
            // come first because neither the panel nor the control has to exist yet.
            if (frames > 30 && ready && !ready->activeInHierarchy() && game::GameplayControl::instance &&
                game::GameplayControl::instance->allowUpdate)
                break;
        }
        // Whatever its name suggests, this is the call that brings up the pause panel, which the
        // callers examine next.
        game::GameplayControl::instance->OnPauseOut();
        Frames(3);
    }
    // The light pixels inside each toggle's box: the box is drawn at the toggle's left
    // end, and with the toggle off nothing light belongs inside it.
    void ExpectEmptyBoxes(GameObject& panel, const char* where) {
        const Picture picture = Capture();
        int toggles = 0;
        for (Toggle* toggle : panel.GetComponentsInChildren<Toggle>()) {
            // A fatal assertion in a helper leaves only the helper; the calling test carries on
            // with its next line.
            ASSERT_FALSE(toggle->IsOn()) << toggle->gameObject().name;
            const auto rect = frontEnd->Ui().DrawnRect(toggle->gameObject());
            ASSERT_TRUE(rect.has_value()) << toggle->gameObject().name;
            const float scale = frontEnd->Ui().ScaleOf(toggle->gameObject());
            // With scale 1 and a toggle 50 high at (0, 0), box is 32 and border 4.56, so the area
            // searched runs from (9, 13) to (32, 36): inside the frame, where a tick or an
            // overrunning label would show.
            const float box = std::min(rect->height, 40.0f * scale) * 0.8f;
            const float border = std::max(1.5f, box * 0.08f) + 2.0f;
            const int x0 = static_cast<int>(rect->x + box * 0.15f + border);
            const int y0 = static_cast<int>(rect->y + (rect->height - box) * 0.5f + border);
            const int x1 = static_cast<int>(rect->x + box * 1.15f - border);
            const int y1 = static_cast<int>(rect->y + (rect->height + box) * 0.5f - border);
            EXPECT_EQ(picture.CountNear(x0, y0, x1, y1, 242, 242, 242, 60), 0)
                << where << ": the label of " << toggle->gameObject().name << " runs over its box";
            ++toggles;
        }
        // Without a minimum, a panel with no toggles would pass unexamined.
        EXPECT_GE(toggles, 4) << where;
    }
    // Call this before changing PATH. The value is copied because a later setenv may invalidate
    // the pointer getenv returned.
    void RememberPath() { savedPath_ = std::getenv("PATH") ? std::getenv("PATH") : ""; }

    std::string savedPath_;
};

TEST_F(PanelsWindowTest, ToggleLabelsStandBesideTheirBoxesInTheSettingsAndThePausePanel) {
    CloseThePromotion();
    ClickOn("SettingButton");
    ASSERT_TRUE(Active("settingPanel"));
    Frames(2);
    Keep("settings_panel");
    ExpectEmptyBoxes(*TestSceneParts::Object("settingPanel"), "settings");

    OpenTheHuntingLevel();
    ASSERT_TRUE(Active("pausePanel"));
    Keep("pause_panel");
    ExpectEmptyBoxes(*TestSceneParts::Object("pausePanel"), "pause");
}

// Every button a player sees on the pause panel says what it does, and the stored
// sensitivity shows as far along its slider as on the settings panel.
TEST_F(PanelsWindowTest, ThePausePanelHasNoBlankButtonAndShowsTheSensitivityAsTheSettingsDo) {
    CloseThePromotion();
    ClickOn("SettingButton");
    Frames(2);
    // Where the knob's middle sits along the slider, as a fraction of its length.
    const auto knobAt = [&](const char* name) {
        GameObject& object = *TestSceneParts::Object(name);
        const auto rect = frontEnd->Ui().DrawnRect(object);
        EXPECT_TRUE(rect.has_value()) << name;
        const Picture picture = Capture();
        // One row of pixels through the slider's middle is enough to find the knob by its pale
        // colour.
        const int y = static_cast<int>(rect->Center().y);
        int first = -1, last = -1;
        for (int x = static_cast<int>(rect->x); x < static_cast<int>(rect->x + rect->width); ++x)
            if (picture.CountNear(x, y, x + 1, y + 1, 242, 242, 230, 30) > 0) {
                if (first < 0) first = x;
                last = x;
            }
        // The knob's middle is halfway between its outermost matching pixels: on a slider at x 100
        // and 200 wide, pixels 172 to 188 give 180, hence 0.4. If nothing matches, both ends stay
        // -1 and the result falls below 0, which fails the comparison.
        return (static_cast<float>(first + last) * 0.5f - rect->x) / rect->width;
    };
    const float settings = knobAt("Sensitivity");
    EXPECT_NEAR(settings, 0.4f, 0.05f);

    OpenTheHuntingLevel();
    GameObject& pause = *TestSceneParts::Object("pausePanel");
    int buttons = 0;
    for (Button* button : pause.GetComponentsInChildren<Button>()) {
        const auto rect = frontEnd->Ui().DrawnRect(button->gameObject());
        ASSERT_TRUE(rect.has_value()) << button->gameObject().name;
        const Text* label = button->gameObject().GetComponentInChildren<Text>();
        EXPECT_TRUE(label && !label->text.empty()) << button->gameObject().name << " is a blank button";
        // A click can be wired as a binding or as a listener; either one is enough.
        EXPECT_FALSE(button->onClick.bindings.empty() && button->onClick.listeners.empty())
            << button->gameObject().name << " does nothing";
        ++buttons;
    }
    EXPECT_GE(buttons, 5);
    EXPECT_NEAR(knobAt("mouseSlider"), settings, 0.05f) << "one stored value, two places on the sliders";
}

TEST_F(PanelsWindowTest, TheFortuneWheelIsDrawnWithItsSegmentsAndTurnsOnASpin) {
    CloseThePromotion();
    const auto rect = frontEnd->Ui().DrawnRect(*TestSceneParts::Object("FortuneWheelPanel"));
    ASSERT_TRUE(rect.has_value());
    // The wheel fills the left of its box.
    const int x0 = static_cast<int>(rect->x), x1 = static_cast<int>(rect->x + rect->width * 0.44f);
    // The same area, without the panel's top fifth, serves both the colour count and the
    // before-and-after comparison.
    const int y0 = static_cast<int>(rect->y + rect->height * 0.2f),
              y1 = static_cast<int>(rect->y + rect->height);
    const Picture before = Capture();
    Keep("fortune_wheel");
    // Its segments' red, blue and violet, none of which the menu's backdrop has.
    for (const auto& [r, g, b] :
         {std::tuple{214, 60, 50}, std::tuple{50, 110, 200}, std::tuple{150, 70, 170}})
        EXPECT_GT(before.CountNear(x0, y0, x1, y1, r, g, b, 24), 80) << r << "," << g << "," << b;

    ClickOn("FreeTurnButton");
    ASSERT_TRUE(services::FortuneWheel::instance->IsSpinning());
    Frames(30);
    const Picture turning = Capture();
    int changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* a = before.At(x, y);
            const unsigned char* c = turning.At(x, y);
            // Adds one for each pixel whose three channel differences sum to more than 60. Red
            // giving way to blue, (214, 60, 50) to (50, 110, 200), differs by 364, while slight
            // shading changes stay under the limit.
            changed += std::abs(a[0] - c[0]) + std::abs(a[1] - c[1]) + std::abs(a[2] - c[2]) > 60;
        }
    EXPECT_GT(changed, 500) << "the wheel turns";
}

// Where an animal's body shows in the window, as a box in window pixels (y down).
front::ScreenRect OnScreen(const GameObject& animal, float width, float height) {
    const Camera& camera = *Camera::Main();
    // The field of view is vertical, so only x is also divided by the aspect ratio. A point on the
    // view's right edge comes out at x = width, one on the top edge at y = 0.
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Collider* collider : animal.GetComponentsInChildren<Collider>()) {
        const Vec3 centre = collider->BoundsCenter();
        const float r = collider->BoundsRadius();
        for (const Vec3& corner : {centre + Vec3(r, r, 0), centre - Vec3(r, r, 0)}) {
            const Vec3 local = camera.transform().InverseTransformPoint(corner);
            // Points behind the camera or almost at it would flip or blow up in the division by
            // depth.
            if (local.z <= 0.1f) continue;
            const float x = (local.x / (local.z * tanHalf * camera.Aspect()) + 1.0f) * 0.5f * width;
            const float y = (1.0f - (local.y / (local.z * tanHalf) + 1.0f) * 0.5f) * height;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
            maxY = std::max(maxY, y);
        }
    }
    // If every corner was skipped, x is still 1e9 and the width negative, so Overlap finds no
    // button that it meets.
    return {minX, minY, maxX - minX, maxY - minY};
}

bool Overlap(const front::ScreenRect& a, const front::ScreenRect& b) {
    // The comparisons are strict: boxes that merely share an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(PanelsWindowTest, TheMenuAnimalsGrazeInTheOpenMiddleNeverBehindAButton) {
    CloseThePromotion();
    int w = 0, h = 0;
    SDL_GetWindowSize(frontEnd->Window().Sdl(), &w, &h);
    std::vector<Button*> buttons;
    for (const char* panel : {"MainPanel1", "MainPanel2"})
        for (Button* button : TestSceneParts::Object(panel)->GetComponentsInChildren<Button>())
            buttons.push_back(button);
    ASSERT_GT(buttons.size(), 8u);
    // Two minutes of grazing, quickly.
    Time::SetTimeScale(8.0f);
    int looks = 0;
    // 900 frames at eightfold speed make 7200 frames' worth of grazing, looked at 60 times.
    for (int frame = 0; frame < 900; frame += 15) {
        Frames(15);
        for (const kit::NpcAi* brain : runtime->FindComponents<kit::NpcAi>()) {
            const front::ScreenRect body =
                OnScreen(brain->gameObject(), static_cast<float>(w), static_cast<float>(h));
            ++looks;
            for (Button* button : buttons) {
                const auto rect = frontEnd->Ui().DrawnRect(button->gameObject());
                // A button that was not drawn has no rectangle and cannot hide an animal.
                if (!rect) continue;
                EXPECT_FALSE(Overlap(body, *rect)) << brain->gameObject().name << " behind "
                                                   << button->gameObject().name << " at frame " << frame;
            }
        }
        // One bad look is enough, as the next ones would mostly repeat it. Leaving by break still
        // reaches the line that restores the time scale.
        if (HasFailure()) break;
    }
    Time::SetTimeScale(1.0f);
    // Sixty looks at two animals make 120; fewer would mean too little was examined. After an
    // early break this may fail too.
    EXPECT_GE(looks, 6 * 20);
}

TEST_F(PanelsWindowTest, ALinkWithoutADesktopOpenerSaysSoOnScreen) {
    CloseThePromotion();
    // No opener anywhere on the search path.
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "ws_no_opener";
    std::filesystem::create_directories(empty);
    RememberPath();
    setenv("PATH", empty.c_str(), 1);
    // Taken before the click, to show that the amber counted later comes from the notice.
    const Picture before = Capture();
    ClickOn("MoreGamesButton");
    Frames(2);
    Keep("link_notice");
    const Picture after = Capture();
    const int top = static_cast<int>(static_cast<float>(after.height) * 0.12f);
    // The notice's amber frame and text, between the title and the right-hand buttons,
    // where nothing amber was before.
    const int x0 = after.width * 41 / 100, x1 = after.width * 70 / 100;
    // In a 1280 by 720 window the strip spans x 524 to 896 and y 86 to 146.
    EXPECT_EQ(before.CountNear(x0, top, x1, top + 60, 250, 195, 50, 30), 0);
    EXPECT_GT(after.CountNear(x0, top, x1, top + 60, 250, 195, 50, 30), 100);
    // The pixels show that a notice was drawn; the text shows that it names the missing opener.
    EXPECT_NE(runtime->Application().LinkNotice().find("xdg-open"), std::string::npos);
}

}  // namespace
}  // namespace ws::test
