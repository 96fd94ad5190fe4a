// A hunting level in the window as a player finds the car, the target markers
// and the advertising banner: the car's view shows the world, distance labels
// never cover one another, the scope marks the animal under its reticle, and no
// part of the interface lies under the banner at any window size.
#include <SDL.h>

#include <string>
#include <vector>

#include "FrontFixture.h"
#include "front/Sprites.h"
#include "game/ads/AdsManager.h"
#include "game/hunting/GameplayControl.h"
#include "kit/PlayerController.h"
#include "scenes/Scenes.h"
#include "services/ads/AdServiceSimulator.h"
#include "services/minimap/TargetMarker.h"

namespace ws::test {
namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: one from x 0
// with width 10 and one from x 10 fail at 10 < 0 + 10. A banner of no size at the origin would
// overlap nothing inside the window, so callers must first make sure that the banner has a width.
bool Overlap(const front::ScreenRect& a, const front::ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const front::ScreenRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// The ad simulator is a single shared instance that outlives a test, so the fixture resets it both
// before the level loads and on the way out. Otherwise one test's ads would leak into the next.
class CarMarkersBannerTest : public FrontTest {
  protected:
    // SetUp calls this once the window is open, in place of loading the small test scene. The
    // level number goes into the store before the load, so the level finds it there from its first
    // frame.
    void LoadFirstScene() override {
        services::AdServiceSimulator::Instance().Reset();
        scenes::RegisterAllScenes(*runtime);
        runtime->Store().SetInt("LevelCount", 2);
        runtime->LoadSceneNow(scenes::kHuntingScene);
        SDL_RaiseWindow(frontEnd->Window().Sdl());
        SDL_SetWindowInputFocus(frontEnd->Window().Sdl());
    }
    void TearDown() override {
        services::AdServiceSimulator::Instance().Reset();
        FrontTest::TearDown();
    }
    // Past the loading bar and "GET READY", with the camera wait over.
    void PlayUntilReady() {
        // The limit is 900 frames of 1/60 s, 15 seconds of game time. The panel also counts as
        // inactive before it has first been shown, so the first 31 frames are never accepted as
        // ready, whatever its state.
        for (int frames = 0; frames < 900; ++frames) {
            Frames(1);
            const GameObject* ready = TestSceneParts::Object("StartLoadingPanel");
            if (frames > 30 && ready && !ready->activeInHierarchy() && control().mainCamera) return;
        }
        // A fatal failure leaves only this helper, not the test that called it, so the calling
        // test goes on and may report further failures after this one.
        FAIL() << "the level never got ready";
    }
    // Press and release are queued as separate SDL events with a frame after each, so the game
    // sees the key go down in one frame and come up in the next. Both frames have already run when
    // this returns.
    void PressKey(SDL_Keycode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = key;
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.windowID = SDL_GetWindowID(frontEnd->Window().Sdl());
            SDL_PushEvent(&event);
            Frames(1);
        }
    }
    game::GameplayControl& control() { return *game::GameplayControl::instance; }
    Camera& PlayerCamera() { return *kit::PlayerController::instance->playerCamera; }
    // An animal that carries a target marker, its feet at the point.
    GameObject& Animal(const Vec3& at) {
        GameObject& animal = runtime->CreateObject("TestDeer");
        animal.transform.SetPosition(at);
        animal.AddComponent<MeshRenderer>().mesh = "deer";
        animal.AddComponent<services::TargetMarker>();
        return animal;
    }
    // A point on the ground along the camera's view, this far ahead and across.
    Vec3 Ahead(float distance, float across = 0.0f) {
        // Both directions are flattened before they are normalized, so a tilted camera does not
        // shorten the distance. With the eye at (0, 1.7, 0) looking along +z and a little down,
        // Ahead(40) is still (0, 0, 40). A view straight down would leave nothing to normalize.
        const Transform& eye = PlayerCamera().transform();
        Vec3 forward = eye.Forward(), right = eye.Right();
        forward.y = right.y = 0.0f;
        const Vec3 at = eye.Position() + glm::normalize(forward) * distance + glm::normalize(right) * across;
        return Vec3(at.x, 0.0f, at.z);
    }
    const front::MiniMapDrawer& Markers() { return frontEnd->MiniMap(); }
};

TEST_F(CarMarkersBannerTest, TheCarsViewShowsTheWorldFromBehindTheCar) {
    PlayUntilReady();
    // The key gets the player in only at the parked car.
    PressKey(SDLK_e);
    // Controls is 1 on foot and 2 in the car. The player is still away from the car here, so the
    // key must change nothing.
    ASSERT_EQ(control().Controls, 1);
    GameObject& parked = *TestSceneParts::Object("ParkedCar");
    ASSERT_TRUE(parked.activeInHierarchy());
    GameObject& body = kit::PlayerController::instance->gameObject();
    // Minus the car's right is its left side, two units out. Only x and z are taken from there:
    // the body keeps its own height, so the move neither sinks nor lifts the player.
    const Vec3 door = parked.transform.Position() - parked.transform.Right() * 2.0f;
    body.transform.SetPosition(Vec3(door.x, body.transform.Position().y, door.z));
    Frames(6);
    ASSERT_TRUE(TestSceneParts::Object("SwitchControlsButton")->activeInHierarchy())
        << "the button at the car";
    Keep("at-the-car");
    PressKey(SDLK_e);
    ASSERT_EQ(control().Controls, 2);
    Frames(2);
    const Picture picture = Capture();
    Keep("car-view");
    // Exactly one camera may draw: the car's view replaces the player's and is not laid over it.
    EXPECT_EQ(frontEnd->LastWorld().camerasDrawn, 1);
    EXPECT_GE(frontEnd->LastWorld().objectsDrawn, 3);  // the ground, the car, animals
    EXPECT_GT(picture.DistinctColours(0, 0, picture.width, picture.height), 500);
    // Sky above, grass below, and the red car in the lower middle.
    const unsigned char* sky = picture.At(picture.width / 2, picture.height / 6);
    EXPECT_GT(sky[2], sky[0]);
    const unsigned char* grass = picture.At(picture.width / 8, picture.height * 7 / 8);
    EXPECT_GT(grass[1], grass[2]);
    // With a tolerance of 45 the car's paint may range over red 145 to 235, green 25 to 115 and
    // blue 10 to 100. At 1280 x 720 the searched box is 256 x 180, 46080 pixels, so the car must
    // fill a little over 4 percent of it.
    EXPECT_GT(picture.CountNear(picture.width * 2 / 5, picture.height / 2, picture.width * 3 / 5,
                                picture.height * 3 / 4, 190, 70, 55, 45),
              2000);
    // A view that was left undrawn would be largely black, so near-black pixels must stay under a
    // twentieth of the picture.
    const int blackPixels = picture.CountNear(0, 0, picture.width, picture.height, 0, 0, 0, 8);
    EXPECT_LT(blackPixels, picture.width * picture.height / 20);

    PressKey(SDLK_e);
    EXPECT_EQ(control().Controls, 1);
}

// The herd is a grid of six rows and five columns: i % 6 picks the row, 25 to 60 ahead in steps of
// 7, and i / 6 - 2 the column, -3.2 to 3.2 across. For i = 8 that is row 2 at 39 and column -1 at
// -1.6.
TEST_F(CarMarkersBannerTest, DistanceLabelsInADenseHerdNeverCoverOneAnother) {
    PlayUntilReady();
    // Thirty animals crowded at 25 to 60 metres, straight ahead.
    for (int i = 0; i < 30; ++i)
        Animal(Ahead(25.0f + static_cast<float>(i % 6) * 7.0f, static_cast<float>(i / 6 - 2) * 1.6f));
    Frames(2);
    Keep("dense-herd-labels");
    const auto& labels = Markers().Labels();
    // At least thirty, not exactly, because the level may have marked animals of its own in view.
    // Markers are not limited the way labels are.
    EXPECT_GE(Markers().MarkersDrawn(), 30);
    ASSERT_GE(labels.size(), 2u);
    EXPECT_LE(labels.size(), static_cast<std::size_t>(front::MiniMapDrawer::kLabelledTargets));
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(Overlap(labels[i].rect, labels[j].rect))
                << labels[i].text << " at " << Describe(labels[i].rect) << " and " << labels[j].text << " at "
                << Describe(labels[j].rect);
    // The nearest animals carry the labels: the first reads the nearest row.
    EXPECT_LT(std::stoi(labels.front().text), 32) << labels.front().text;
}

TEST_F(CarMarkersBannerTest, TheScopeMarksTheAnimalUnderTheReticle) {
    PlayUntilReady();
    // The aimed-at animal floats so that its body sits on the line of sight.
    const float eye = PlayerCamera().transform().Position().y;
    // The feet are raised to 0.8 below the eye, which brings the body to eye height: with the eye
    // at 1.7 they hang at 0.9. This relies on a level view, since Ahead drops the camera's tilt.
    GameObject& aimed = Animal(Ahead(40.0f) + Vec3(0.0f, eye - 0.8f, 0.0f));
    // A second animal, nearer but about 22 degrees off the aim (12 across at 30 ahead), shows that
    // the scope goes by the reticle and not by distance.
    Animal(Ahead(30.0f, 12.0f));
    kit::PlayerController::instance->SetScoped(true);
    Frames(3);
    Keep("scope-marker");
    ASSERT_TRUE(frontEnd->LastWorld().scoped);
    EXPECT_FALSE(TestSceneParts::Object("Crosshair")->activeInHierarchy()) << "the reticle marks the aim";
    EXPECT_EQ(Markers().MarkedUnderReticle(), &aimed);
    EXPECT_EQ(Markers().MarkersDrawn(), 1);
    ASSERT_EQ(Markers().Labels().size(), 1u);
    const int metres = std::stoi(Markers().Labels().front().text);
    EXPECT_NEAR(metres, 40, 1);

    // Aimed away from every animal, the scope marks none.
    aimed.transform.SetPosition(Ahead(40.0f, 15.0f));
    // The aimed animal now stands on the ground some 20 degrees to the side, so neither test
    // animal is under the reticle.
    Frames(2);
    EXPECT_EQ(Markers().MarkedUnderReticle(), nullptr);
    EXPECT_EQ(Markers().MarkersDrawn(), 0);
}

// Widgets of the level's interface drawn now, but not the full-window backgrounds
// and containers the banner is meant to lie over.
std::vector<std::pair<std::string, front::ScreenRect>> DrawnWidgets(Runtime& runtime,
                                                                    const front::UiDrawer& ui,
                                                                    const GameObject& canvas, float width,
                                                                    float height) {
    std::vector<std::pair<std::string, front::ScreenRect>> out;
    for (const auto& object : runtime.Objects()) {
        if (!object->activeInHierarchy() || object->GetComponentInParent<Canvas>() == nullptr) continue;
        if (&object->GetComponentInParent<Canvas>()->gameObject() != &canvas) continue;
        const std::optional<front::ScreenRect> rect = ui.DrawnRect(*object);
        // Both sides must reach the window's size, less one point for rounding, before a widget is
        // left out. In a 1280 x 720 window a 1280 x 720 backdrop is skipped, but a 1280 x 100 bar
        // stays in and is checked.
        if (!rect || (rect->width >= width - 1.0f && rect->height >= height - 1.0f)) continue;
        out.emplace_back(object->name, *rect);
    }
    return out;
}

TEST_F(CarMarkersBannerTest, NoWidgetOfTheLevelLiesUnderTheBannerAtAnyWindowSize) {
    PlayUntilReady();
    ASSERT_TRUE(game::AdsManager::Instance);
    game::AdsManager::Instance->ShowSmallBanner();
    // The banner does not come at once, so up to 120 frames are allowed, and the wait ends as soon
    // as it has a width.
    for (int i = 0; i < 120 && frontEnd->Ads().BannerRect().width <= 0.0f; ++i) Frames(1);
    ASSERT_GT(frontEnd->Ads().BannerRect().width, 0.0f) << "the banner never showed";
    GameObject& canvas = *control().Hud().gameplayCanvas;

    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1280, 720}, Size{1920, 1080}, Size{1024, 768}, Size{1600, 900}}) {
        SDL_SetWindowSize(frontEnd->Window().Sdl(), size.width, size.height);
        Frames(2);
        const float w = static_cast<float>(frontEnd->Window().PointWidth());
        const float h = static_cast<float>(frontEnd->Window().PointHeight());
        // If the display refuses the new size, the test stops here instead of checking the old
        // layout under the wrong name.
        ASSERT_EQ(static_cast<int>(w), size.width);
        const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
        struct Screen {
            const char* name;
            Handle<GameObject> panel;
        };
        // The first entry has an empty handle, so TryGet gives null and nothing is switched on:
        // that pass checks plain play.
        const Screen screens[] = {{"playing", {}},
                                  {"paused", control().Panels().pausePanel},
                                  {"cleared", control().Panels().winPanel},
                                  {"failed", control().Panels().losePanel}};
        for (const Screen& screen : screens) {
            if (GameObject* panel = screen.panel.TryGet()) panel->SetActive(true);
            Frames(1);
            // The banner is read again for each screen, because a new window size or an opened
            // panel may change where it lies.
            const front::ScreenRect banner = frontEnd->Ads().BannerRect();
            ASSERT_GT(banner.width, 0.0f) << where;
            Keep("banner-" + where + "-" + screen.name);
            const auto widgets = DrawnWidgets(*runtime, frontEnd->Ui(), canvas, w, h);
            // Without a minimum number of widgets the loop below would pass on an empty list.
            EXPECT_GT(widgets.size(), 3u) << where << " " << screen.name;
            for (const auto& [name, rect] : widgets)
                EXPECT_FALSE(Overlap(rect, banner))
                    << where << " " << screen.name << ": " << name << " at " << Describe(rect)
                    << " under the banner at " << Describe(banner);
            // The panel is switched off again so that the next screen is checked alone.
            if (GameObject* panel = screen.panel.TryGet()) panel->SetActive(false);
        }

        // The scope's glass starts below the banner.
        kit::PlayerController::instance->SetScoped(true);
        Frames(2);
        ASSERT_TRUE(frontEnd->LastWorld().scoped);
        const ViewportRect& view = frontEnd->LastWorld().scopeViewport;
        // The viewport is in fractions of the window and counts y from the bottom, while the
        // banner counts from the top. With h = 720, y = 0 and height = 0.9, top is 0.1 * 720 = 72.
        // The round glass is centred in the viewport, so its upper edge is the centre less the
        // radius.
        const float top = (1.0f - view.y - view.height) * h;
        const float glassTop =
            top + view.height * h * 0.5f - front::Sprites::ScopeRadius(view.width * w, view.height * h);
        const front::ScreenRect banner = frontEnd->Ads().BannerRect();
        EXPECT_GE(glassTop, banner.y + banner.height) << where;
        Keep("banner-" + where + "-scoped");
        kit::PlayerController::instance->SetScoped(false);
        Frames(1);
    }
}

}  // namespace
}  // namespace ws::test
